// What an open editor costs the host's GUI thread per idle call: nothing changed, and
// one fader changed (its offscreen composition and copy to the window). The test editor
// runs on the headless window system with the software raster, as Linux draws.
#include "TestEditor.h"
#include "TestEditorEffect.h"

#include "gui/GuiPlatform.h"
#include "host/EffectCore.h"
#include "host/HostOpcodes.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/raster/EmbeddedBitmaps.h"
#include "platform/raster/RasterSurface.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

VstIntPtr VST_CALL quietHost(AEffect*, std::int32_t opcode, std::int32_t, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

class OpenEditor {
public:
    OpenEditor()
    {
        setGuiPlatform(&platform_);
        effect_.reset(new TestEditorEffect(&quietHost));
        effect_->editorObject()->openEditor(&parent_);
        platform_.lastWindow()->paint();
        effect_->editorObject()->idleTick();
    }
    ~OpenEditor()
    {
        effect_.reset();
        setGuiPlatform(nullptr);
    }
    HostEditor& editor() { return *effect_->editorObject(); }
    TestEditorEffect& effect() { return *effect_; }

private:
    HeadlessPlatform platform_{[](std::int32_t width, std::int32_t height) {
                                   return std::make_unique<RasterSurface>(Canvas::blank(width, height));
                               },
                               [](std::int32_t id) { return loadEmbeddedBitmap(id); }};
    int parent_ = 0;
    std::unique_ptr<TestEditorEffect, EffectDeleter> effect_;
};

void idleWithNoChange(benchmark::State& state)
{
    OpenEditor open;
    for (auto _ : state)
        open.editor().idleTick();
}
BENCHMARK(idleWithNoChange);

void idleWithOneFaderChanged(benchmark::State& state)
{
    OpenEditor open;
    float value = 0.0f;
    for (auto _ : state) {
        value = value >= 1.0f ? 0.0f : value + 0.01f;
        open.effect().setParameterValue(TestEditorEffect::kFader, value);
        open.editor().idleTick();
    }
}
BENCHMARK(idleWithOneFaderChanged);

}  // namespace

BENCHMARK_MAIN();
