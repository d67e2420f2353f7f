// A plug-in that crashes in its first processing call, as a faulty one does: the probe
// effect writing through a null pointer.
#include "ProbeEffect.h"

#include "host/PluginFactory.h"

#include <new>

namespace {

class CrashingEffect : public ProbeEffect {
public:
    using ProbeEffect::ProbeEffect;

    // Unchecked in sanitizer builds too, whose null check would end the program first.
    __attribute__((no_sanitize("undefined"))) void processOverwriting(float**, float**, std::int32_t) override
    {
        // Read at run time, so that the compiler cannot replace the fault with a trap.
        static float* volatile nowhere = nullptr;
        *nowhere = 1.0f;
    }
};

}  // namespace

EffectCore* createEffectInstance(audioMasterCallback host)
{
    return new (std::nothrow) CrashingEffect(host, true);
}
