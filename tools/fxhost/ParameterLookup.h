// Parameters named on the command line or in automation files: by index, or by name
// with surrounding spaces trimmed, in any case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class HostedPlugin;

class ParameterLookup {
public:
    explicit ParameterLookup(HostedPlugin& plugin);

    // The parameter's index; a usage error names the key when there is none.
    std::int32_t resolve(const std::string& key) const;

private:
    std::vector<std::string> names_;  // trimmed, lower case
};

struct ParameterSetting {
    std::int32_t index;
    float value;
};

// "KEY=VALUE" with VALUE in 0..1.
ParameterSetting parseSetting(const std::string& text, const ParameterLookup& lookup);
// A parameter value: a number from 0 to 1, or a usage error naming where it came from.
float parseUnitValue(const std::string& text, const std::string& context);
float checkUnitValue(float value, const std::string& context);

std::string trimmedLower(const std::string& text);
