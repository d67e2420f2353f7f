#include "CrashingEffect.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Volatile, so that the compiler emits the store rather than a trap of its own.
float* volatile nowhere = nullptr;

}  // namespace

void CrashingEffect::processAdding(float** inputs, float** outputs, std::int32_t frames)
{
    processFault();
    ProbeEffect::processAdding(inputs, outputs, frames);
}

void CrashingEffect::processOverwriting(float** inputs, float** outputs, std::int32_t frames)
{
    processFault();
    ProbeEffect::processOverwriting(inputs, outputs, frames);
}

void CrashingEffect::onOpen()
{
    if (fault_ == Fault::abortInOpen)
        std::abort();
    ProbeEffect::onOpen();
}

// Unchecked in sanitizer builds too, whose null check would end the program first.
__attribute__((no_sanitize("undefined"))) void CrashingEffect::processFault()
{
    if (fault_ == Fault::segfaultInProcess)
        *nowhere = 1.0f;
    // Asleep rather than spinning: the machine stays usable until the host gives up.
    while (fault_ == Fault::hangInProcess)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}
