/*
 * Turns parameter keys and values from the command line and automation files into checked indices
 * and 0..1 values. The lookup copies each parameter name from the plug-in once, trimmed and
 * lower-cased by trimmedLower, so that resolve compares keys the same way. parseSetting splits
 * KEY=VALUE, resolves the key and parses the value. Every refusal is a usage error that names the
 * input it came from.
 */
#include "ParameterLookup.h"

#include "FxError.h"
#include "HostedPlugin.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

std::string trimmedLower(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    std::string result = text.substr(begin, end - begin);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

ParameterLookup::ParameterLookup(HostedPlugin& plugin)
{
    for (std::int32_t i = 0; i < plugin.parameterCount(); ++i)
        names_.push_back(trimmedLower(plugin.instance().parameterName(i)));
}

std::int32_t ParameterLookup::resolve(const std::string& key) const
{
    const std::string wanted = trimmedLower(key);
    // A key made only of digits is always an index, never a name: "0003" is parameter 3 even when
    // some parameter is named "3". Keys longer than nine digits are refused, so an accepted index
    // always fits in int32.
    if (!wanted.empty() && wanted.find_first_not_of("0123456789") == std::string::npos) {
        const long index = std::strtol(wanted.c_str(), nullptr, 10);
        if (wanted.size() <= 9 && index < static_cast<long>(names_.size()))
            return static_cast<std::int32_t>(index);
        throw usageError("no parameter " + key + " (the plug-in has " + std::to_string(names_.size()) + ")");
    }
    // Names are compared after the same trimming and lowering, so " Gain " matches "gain". When
    // names repeat, the first parameter with that name wins.
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == wanted)
            return static_cast<std::int32_t>(i);
    throw usageError("unknown parameter '" + key + "'");
}

float checkUnitValue(float value, const std::string& context)
{
    // The range test is negated so that NaN, which fails every comparison, is refused too.
    if (!(value >= 0.0f && value <= 1.0f))
        throw usageError(context + ": value " + std::to_string(value) + " lies outside 0..1");
    return value;
}

float parseUnitValue(const std::string& text, const std::string& context)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Refuses an empty text, trailing characters such as "0.5x", and the infinities or NaN that
    // strtod accepts.
    if (text.empty() || *end != '\0' || !std::isfinite(value))
        throw usageError(context + ": '" + text + "' is not a number");
    if (value < 0.0 || value > 1.0)
        throw usageError(context + ": value " + text + " lies outside 0..1");
    return static_cast<float>(value);
}

ParameterSetting parseSetting(const std::string& text, const ParameterLookup& lookup)
{
    // The last '=' splits the text, so a key may itself hold '=': "a=b=0.5" sets key "a=b" to 0.5.
    const std::size_t equals = text.rfind('=');
    if (equals == std::string::npos)
        throw usageError("--set takes KEY=VALUE, not '" + text + "'");
    const std::string key = text.substr(0, equals);
    const std::int32_t index = lookup.resolve(key);
    return {index, parseUnitValue(text.substr(equals + 1), "--set " + key)};
}
