/*
 * Makes the headless window system the GUI platform for the screen's lifetime, with windows drawn
 * on blank raster surfaces and bitmaps loaded at their ID shifted by the offset. To draw, the
 * editor's size is asked for and the editor is opened as a host would. The window the platform
 * made last is then painted, its about area clicked open on request, and its canvas copied. The
 * editor is closed before returning or throwing, so the plug-in is never left with an open editor.
 */
#include "EditorScreen.h"

#include "FxError.h"
#include "HostedPlugin.h"

#include "gui/ButtonState.h"
#include "gui/EditorBase.h"
#include "gui/EditorFrame.h"
#include "gui/GuiPlatform.h"
#include "gui/SplashArea.h"
#include "host/EffectCore.h"
#include "host/EffectExtended.h"
#include "host/EffectOpcodes.h"
#include "host/ERect.h"
#include "platform/raster/EmbeddedBitmaps.h"
#include "platform/raster/RasterSurface.h"

#include <memory>

namespace {

// The editor behind a linked plug-in's record.
EditorBase* editorOf(const AEffect& record)
{
    // The record's object holds the plug-in's EffectCore; either cast yields null for a plug-in
    // not built on EffectExtended or EditorBase.
    auto* effect = dynamic_cast<EffectExtended*>(static_cast<EffectCore*>(record.object));
    return effect ? dynamic_cast<EditorBase*>(effect->editorObject()) : nullptr;
}

SplashArea* aboutArea(const EditorBase& editor)
{
    EditorFrame* frame = editor.frame();
    // A missing frame ends the search at once with null; otherwise the first SplashArea among the
    // frame's children is taken.
    for (std::int32_t i = 0; frame && i < frame->childCount(); ++i) {
        if (auto* splash = dynamic_cast<SplashArea*>(frame->childAt(i)))
            return splash;
    }
    return nullptr;
}

}  // namespace

EditorScreen::EditorScreen(std::int32_t bitmapIdOffset)
    : bitmapIdOffset_(bitmapIdOffset),
      platform_([](std::int32_t width,
                   std::int32_t height) { return std::make_unique<RasterSurface>(Canvas::blank(width, height)); },
                [this](std::int32_t id) { return loadEmbeddedBitmap(id + bitmapIdOffset_); })
{
    setGuiPlatform(&platform_);
}

EditorScreen::~EditorScreen()
{
    setGuiPlatform(nullptr);
}

Canvas EditorScreen::draw(HostedPlugin& plugin, bool withAbout)
{
    PluginInstance& instance = plugin.instance();
    ERect* rect = nullptr;
    if ((plugin.record().flags & effFlagsHasEditor) == 0 || instance.dispatch(effEditGetRect, 0, 0, &rect) == 0 ||
        !rect)
        throw failure("'" + plugin.path() + "' has no editor");
    // The host's window: any address the headless windows can take as their parent.
    int hostWindow = 0;
    // The window the editor created while handling effEditOpen is the platform's last one; without
    // it there is nothing to paint.
    if (instance.dispatch(effEditOpen, 0, 0, &hostWindow) == 0 || !platform_.lastWindow())
        throw failure("the editor of '" + plugin.path() + "' did not open");
    HeadlessWindow& window = *platform_.lastWindow();
    window.paint();
    if (withAbout) {
        const EditorBase* editor = editorOf(plugin.record());
        SplashArea* about = editor ? aboutArea(*editor) : nullptr;
        if (!about) {
            instance.dispatch(effEditClose);
            throw failure("the editor of '" + plugin.path() + "' has no about picture");
        }
        // A left click in the middle of its spot: the press reads the button once.
        const ViewRect& spot = about->bounds();
        platform_.script({});
        // The press lands on the centre of the spot: bounds 100..140 by 20..60 give the point 120,
        // 40.
        window.press({(spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2}, LeftButton);
        // Buttons are reported as released again after the press.
        platform_.setButtons(0);
    }
    // The pixels are copied out before effEditClose.
    Canvas picture = static_cast<RasterSurface&>(window.pixels()).canvas();
    instance.dispatch(effEditClose);
    return picture;
}
