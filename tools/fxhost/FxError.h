// A failure fxhost reports in one line and ends with: exit status 2 for what the user
// asked wrongly (options, parameter names and values, argument files), 1 for what went
// wrong doing it (files that cannot be read or written, a library that is no plug-in).
#pragma once

#include <stdexcept>
#include <string>

class FxError : public std::runtime_error {
public:
    static constexpr int kUsage = 2;
    static constexpr int kFailure = 1;

    FxError(int exitStatus, const std::string& message) : std::runtime_error(message), exitStatus_(exitStatus) {}
    int exitStatus() const { return exitStatus_; }

private:
    int exitStatus_;
};

inline FxError usageError(const std::string& message)
{
    return FxError(FxError::kUsage, message);
}

inline FxError failure(const std::string& message)
{
    return FxError(FxError::kFailure, message);
}
