// The probe effect with one fault, for hosts that must outlive the plug-ins they load.
#pragma once

#include "ProbeEffect.h"

class CrashingEffect : public ProbeEffect {
public:
    enum class Fault {
        segfaultInProcess,  // writes through a null pointer in each audio call
        abortInOpen,        // aborts when the host opens it
        hangInProcess,      // never returns from its first audio call
    };

    CrashingEffect(audioMasterCallback host, Fault fault) : ProbeEffect(host, true), fault_(fault) {}

    void processAdding(float** inputs, float** outputs, std::int32_t frames) override;
    void processOverwriting(float** inputs, float** outputs, std::int32_t frames) override;
    void onOpen() override;

private:
    void processFault();

    Fault fault_;
};
