// What every plug-in of the suite answers alike: its identity (name, product, vendor,
// version, unique ID), the channel set-up, and the fixed answers to category, can-do,
// pin and indexed-program requests. The plug-ins derive from it.
#pragma once

#include "EffectExtended.h"

#include <cstdint>

class SuiteEffect : public EffectExtended {
public:
    static constexpr int kTextBytes = 24;
    // hostWantEvents' filter for every MIDI message.
    static constexpr std::int32_t kWantAllMidi = 1;

    float vuLevel() override;
    bool programNameAt(std::int32_t category, std::int32_t index, char* text) override;
    bool outputPinProperties(std::int32_t index, VstPinProperties* properties) override;
    std::int32_t plugCategory() override;
    bool effectNameText(char* text) override;
    bool vendorText(char* text) override;
    bool productText(char* text) override;
    std::int32_t vendorVersionNumber() override;
    std::int32_t answerCanDo(char* text) override;

protected:
    // name is both the effect name and the product string.
    SuiteEffect(audioMasterCallback host, std::int32_t programCount, std::int32_t parameterCount, const char* name,
                std::int32_t uniqueId, std::int32_t vendorVersion);

    // Asks the host to send MIDI: every plug-in of the suite takes it.
    void askForMidi() { hostWantEvents(kWantAllMidi); }

private:
    float vu_ = 0.0f;  // never raised: the plug-ins show no meters
    std::int32_t vendorVersion_;
    char effectName_[kTextBytes] = {};
    char productName_[kTextBytes] = {};
    char vendorName_[kTextBytes] = {};
};
