#include "platform/StandardStreams.h"

void useBinaryStandardStreams()
{
    // POSIX streams never translate.
}
