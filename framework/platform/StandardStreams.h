// Standard input and output as byte streams, for programs that pass binary data
// through them.
#pragma once

// Stops the C library from translating line endings on stdin and stdout (Windows does).
void useBinaryStandardStreams();

// While it lives, whatever this process writes to standard output goes to standard
// error instead: for a program whose standard output is its report, hosting code (a
// plug-in) that may print there.
class StandardOutputDiversion {
public:
    StandardOutputDiversion();
    // Standard output is the one it was again.
    ~StandardOutputDiversion();
    StandardOutputDiversion(const StandardOutputDiversion&) = delete;
    StandardOutputDiversion& operator=(const StandardOutputDiversion&) = delete;

private:
    int saved_ = -1;           // the original standard output's descriptor, duplicated
    [[maybe_unused]] void* savedHandle_ = nullptr;  // Windows: the original standard output handle
};
