// The effect's editor as an X11 user interface of the plug-in. The interface runs an
// instance of the library's effect of its own, driven through its descriptor record as
// a host would: it opens the effect's editor in the host's window, idles it when the
// host idles the interface, and follows the host's port events with the effect's
// parameters. What the user does in the editor reaches the plug-in's control inputs
// through the host (see Lv2UiControlPorts).
#pragma once

#include "Lv2UiControlPorts.h"

#include "host/AEffect.h"

#include <lv2/ui/ui.h>

#include <cstdint>

class EffectCore;

class Lv2EffectUi {
public:
    // Null without a parent window, or when the effect or its editor cannot be made;
    // widget, when given, gets the editor's own window.
    static Lv2EffectUi* create(LV2UI_Write_Function write, LV2UI_Controller controller, LV2UI_Widget* widget,
                               const LV2_Feature* const* features);
    // Closes the editor and the effect.
    ~Lv2EffectUi();
    Lv2EffectUi(const Lv2EffectUi&) = delete;
    Lv2EffectUi& operator=(const Lv2EffectUi&) = delete;

    void portEvent(std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer);
    void idle();

    // The descriptor of the library's interface.
    static const LV2UI_Descriptor* descriptor();

private:
    Lv2EffectUi(EffectCore* core, LV2UI_Write_Function write, LV2UI_Controller controller, const LV2UI_Touch* touch);
    static VstIntPtr VST_CALL hostCallback(AEffect* effect, std::int32_t opcode, std::int32_t index, VstIntPtr value,
                                           void* ptr, float opt);
    VstIntPtr answer(std::int32_t opcode, std::int32_t index, float opt);
    VstIntPtr dispatch(std::int32_t opcode, std::int32_t index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f);

    AEffect* effect_;
    Lv2UiControlPorts ports_;
    bool editorOpen_ = false;
};
