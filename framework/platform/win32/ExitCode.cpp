/*
 * Classifies a Windows exit code as a ChildEnd: Ctrl+C interruption, the time-limit code, a listed
 * exception code, any other error-severity code, or else a plain exit status. The checks run in
 * that order, so the time-limit code, though of error severity, reports as timedOut rather than
 * crashed.
 */
#include "ExitCode.h"

#include <cstdio>

namespace {

constexpr unsigned long kControlCExit = 0xC000013Aul;  // STATUS_CONTROL_C_EXIT

struct ExceptionName {
    unsigned long code;
    const char* meaning;
};

// Error-severity entries would also be caught by the test below; the table adds their names. Only
// the table catches the warning-severity entries and the abort code, since 0x40000015 & 0xC0000000
// is 0x40000000.
constexpr ExceptionName kExceptions[] = {
    {0xC0000005ul, "access violation"},
    {0xC0000006ul, "in-page error"},
    {0xC000001Dul, "illegal instruction"},
    {0xC0000025ul, "non-continuable exception"},
    {0xC000008Cul, "array bounds exceeded"},
    {0xC000008Eul, "floating-point division by zero"},
    {0xC0000090ul, "floating-point invalid operation"},
    {0xC0000094ul, "integer division by zero"},
    {0xC0000095ul, "integer overflow"},
    {0xC0000096ul, "privileged instruction"},
    {0xC00000FDul, "stack overflow"},
    {0xC0000374ul, "heap corruption"},
    {0xC0000409ul, "fail-fast exception"},
    {0x80000002ul, "datatype misalignment"},
    {0x80000003ul, "breakpoint"},
    {0xE06D7363ul, "unhandled C++ exception"},
    {kAbortExitCode, "abort"},
};

// For 0xC0000005 with its name this gives "exception 0xC0000005, access violation". The 32-byte
// buffer holds the 20 characters that "exception 0x" and eight hex digits need.
std::string exceptionText(unsigned long code, const char* meaning)
{
    char text[32];
    std::snprintf(text, sizeof text, "exception 0x%08lX", code);
    return meaning ? std::string(text) + ", " + meaning : std::string(text);
}

}  // namespace

ChildEnd childEndOfExitCode(unsigned long code)
{
    ChildEnd end;
    end.code = static_cast<int>(code);
    if (code == kControlCExit) {
        end.way = ChildEnd::Way::interrupted;
        end.cause = "interrupted (Ctrl+C)";
        return end;
    }
    if (code == kTimeLimitExitCode) {
        end.way = ChildEnd::Way::timedOut;
        end.cause = "time limit";
        return end;
    }
    for (const ExceptionName& known : kExceptions) {
        if (known.code == code) {
            end.way = ChildEnd::Way::crashed;
            end.cause = exceptionText(code, known.meaning);
            return end;
        }
    }
    // Any other code of error severity is an exception too.
    if ((code & 0xC0000000ul) == 0xC0000000ul) {
        end.way = ChildEnd::Way::crashed;
        end.cause = exceptionText(code, nullptr);
        return end;
    }
    end.exitStatus = static_cast<int>(code);
    return end;
}
