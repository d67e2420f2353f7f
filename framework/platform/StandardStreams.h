// Standard input and output as byte streams, for programs that pass binary data
// through them.
#pragma once

// Stops the C library from translating line endings on stdin and stdout (Windows does).
void useBinaryStandardStreams();
