/*
 * Builds the plug-in's user interface around a separate instance of the wrapped effect. create
 * reads the host's features, makes the effect with hostCallback as its host, opens the effect's
 * editor in the host's parent window and gives the host the editor's window. Calls from the effect
 * find this object through the record's user pointer, which the constructor sets. answer sends
 * them to the control ports object, while port events from the host reach setParameter through
 * portEvent. The anonymous-namespace entries map the descriptor's C functions onto these members,
 * and cleanup deletes the object, whose destructor closes the editor and then the effect.
 */
#include "Lv2EffectUi.h"

#include "Lv2PluginIdentity.h"
#include "Lv2UiFeatures.h"

#include "host/ERect.h"
#include "host/EffectCore.h"
#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"
#include "host/PluginFactory.h"

#include <cstring>

namespace {

// Answered to audioMasterVersion even while no instance is known yet.
constexpr std::int32_t kHostVersion = 2400;

}  // namespace

Lv2EffectUi* Lv2EffectUi::create(LV2UI_Write_Function write, LV2UI_Controller controller, LV2UI_Widget* widget,
                                 const LV2_Feature* const* features)
{
    const Lv2UiFeatures host = Lv2UiFeatures::read(features);
    // A missing parent is refused before any effect exists, so there is nothing to undo.
    if (!host.parent)
        return nullptr;
    EffectCore* core = nullptr;
    // Exceptions must not cross into the host's C calls, so any of them becomes a null interface.
    try {
        core = createEffectInstance(&Lv2EffectUi::hostCallback);
    } catch (...) {
        return nullptr;
    }
    if (!core)
        return nullptr;
    Lv2EffectUi* ui = nullptr;
    try {
        // Until the object exists nothing owns the core, so a failed allocation hands it to
        // EffectCore::destroy.
        ui = new Lv2EffectUi(core, write, controller, host.touch);
    } catch (...) {
        EffectCore::destroy(core);
        return nullptr;
    }
    // effOpen comes before the rectangle is asked for and before the editor is opened.
    ui->dispatch(effOpen);
    ERect* rect = nullptr;
    // rect stays null if the effect fills in nothing, and then no resize is sent.
    ui->dispatch(effEditGetRect, 0, 0, &rect);
    // editorOpen_ is set before any delete, so the destructor sends effEditClose only for an
    // editor that opened.
    ui->editorOpen_ = ui->dispatch(effEditOpen, 0, 0, host.parent) != 0;
    void* window = ui->editorOpen_ ? core->editorWindow() : nullptr;
    if (!window) {
        // No display, or a parent that is no window: the host gets no interface.
        delete ui;
        return nullptr;
    }
    if (widget)
        *widget = window;
    // The host is told the size only when the rectangle has positive width and height: left 0,
    // right 400, top 0, bottom 300 gives ui_resize(handle, 400, 300).
    if (host.resize && rect && rect->right > rect->left && rect->bottom > rect->top)
        host.resize->ui_resize(host.resize->handle, rect->right - rect->left, rect->bottom - rect->top);
    return ui;
}

Lv2EffectUi::Lv2EffectUi(EffectCore* core, LV2UI_Write_Function write, LV2UI_Controller controller,
                         const LV2UI_Touch* touch)
    : effect_(core->record()), ports_(effect_->numParams, write, controller, touch)
{
    // From here on hostCallback reaches this object. Calls made earlier see a null user and get 0,
    // except the version.
    effect_->user = this;
}

// effClose is sent last because it destroys the effect, and effect_ must not be used after it.
Lv2EffectUi::~Lv2EffectUi()
{
    if (editorOpen_)
        dispatch(effEditClose);
    // effClose destroys the effect.
    dispatch(effClose);
}

VstIntPtr Lv2EffectUi::dispatch(std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt)
{
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

VstIntPtr VST_CALL Lv2EffectUi::hostCallback(AEffect* effect, std::int32_t opcode, std::int32_t index, VstIntPtr,
                                             void*, float opt)
{
    // While the effect's constructor runs, the record does not know its instance yet.
    auto* ui = effect ? static_cast<Lv2EffectUi*>(effect->user) : nullptr;
    if (opcode == audioMasterVersion)
        return kHostVersion;
    // All opcodes except the version need an instance and get 0 without one.
    return ui ? ui->answer(opcode, index, opt) : 0;
}

// Begin and end of an edit answer 1, automation and any other opcode 0.
VstIntPtr Lv2EffectUi::answer(std::int32_t opcode, std::int32_t index, float opt)
{
    switch (opcode) {
    case audioMasterAutomate:
        ports_.automate(index, opt);
        return 0;
    case audioMasterBeginEdit:
        ports_.beginEdit(index);
        return 1;
    case audioMasterEndEdit:
        ports_.endEdit(index);
        return 1;
    default:
        return 0;
    }
}

// Events that change rejects (other ports, formats or sizes, or a control being dragged) leave the
// effect alone.
void Lv2EffectUi::portEvent(std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer)
{
    // The editor shows the new value at its next idle.
    if (const auto change = ports_.change(port, size, format, buffer))
        effect_->setParameter(effect_, change->index, change->value);
}

void Lv2EffectUi::idle()
{
    if (editorOpen_)
        dispatch(effEditIdle);
}

namespace {

Lv2EffectUi* uiOf(LV2UI_Handle handle)
{
    return static_cast<Lv2EffectUi*>(handle);
}

LV2UI_Handle instantiateEntry(const LV2UI_Descriptor*, const char*, const char*, LV2UI_Write_Function write,
                              LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features)
{
    return Lv2EffectUi::create(write, controller, widget, features);
}

void cleanupEntry(LV2UI_Handle handle)
{
    delete uiOf(handle);
}

void portEventEntry(LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
{
    if (handle)
        uiOf(handle)->portEvent(port, size, format, buffer);
}

int idleEntry(LV2UI_Handle handle)
{
    if (handle)
        uiOf(handle)->idle();
    return 0;
}

// Only the idle interface is offered. Any other URI, or a null one, gets null.
const void* extensionDataEntry(const char* uri)
{
    static const LV2UI_Idle_Interface idle{idleEntry};
    return uri && std::strcmp(uri, LV2_UI__idleInterface) == 0 ? &idle : nullptr;
}

}  // namespace

const LV2UI_Descriptor* Lv2EffectUi::descriptor()
{
    // One static descriptor serves every instance in the process.
    static const LV2UI_Descriptor ui{kLv2UiUri, instantiateEntry, cleanupEntry, portEventEntry, extensionDataEntry};
    return &ui;
}
