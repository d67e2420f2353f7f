/*
 * Turns each parameter name into a symbol by lower-casing letters and digits, spelling '#' as
 * "sharp" and folding any other run of characters into one underscore. portSymbols then appends a
 * name's index to a symbol already taken, so that a clash gets a different symbol.
 */
#include "PortSymbol.h"

#include <cctype>
#include <set>

namespace {

std::string symbolFor(const std::string& name)
{
    std::string symbol;
    // Adds at most one underscore between words and none at the start: "A - B" gives "a", then
    // "a_" at the space, nothing more at the dash or the second space, then "a_b".
    auto separate = [&symbol] {
        if (!symbol.empty() && symbol.back() != '_')
            symbol += '_';
    };
    for (const char c : name) {
        const auto letter = static_cast<unsigned char>(c);
        if (std::isalnum(letter)) {
            symbol += static_cast<char>(std::tolower(letter));
        } else if (c == '#') {
            separate();
            symbol += "sharp";
        } else {
            separate();
        }
    }
    while (!symbol.empty() && symbol.back() == '_')
        symbol.pop_back();
    // A name with nothing usable, or one starting with a digit, gets "p_" in front: "2nd" becomes
    // "p_2nd" and "!!" becomes "p_".
    if (symbol.empty() || std::isdigit(static_cast<unsigned char>(symbol.front())))
        symbol = "p_" + symbol;
    return symbol;
}

}  // namespace

std::vector<std::string> portSymbols(const std::vector<std::string>& names)
{
    std::vector<std::string> symbols;
    std::set<std::string> taken;
    for (std::size_t index = 0; index < names.size(); ++index) {
        std::string symbol = symbolFor(names[index]);
        // A clash takes the name's position: a second "Gain" at index 3 becomes "gain_3".
        if (taken.count(symbol))
            symbol += "_" + std::to_string(index);
        taken.insert(symbol);
        symbols.push_back(symbol);
    }
    return symbols;
}
