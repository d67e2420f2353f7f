// What a host reads of each of the four plug-ins before it processes anything: the
// record, the identity texts and numbers, and the fixed answers every one of them
// gives alike.
#include "TestHost.h"

#include "host/ERect.h"
#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

struct Identity {
    const char* library;
    const char* name;  // effect name and product string
    std::int32_t uniqueId;
    std::int32_t programs;
    std::int32_t parameters;
    std::int32_t vendorVersion;
    std::int32_t flags;  // 24 without an editor (hosts show their generic view), 25 with one
    std::int32_t editorWidth;
    std::int32_t editorHeight;
};

void PrintTo(const Identity& p, std::ostream* os)
{
    *os << p.library;
}

class PluginIdentity : public ::testing::TestWithParam<Identity> {
protected:
    void SetUp() override { ASSERT_NE(host.startAndResume(44100.0f, 256), nullptr) << host.loadError(); }

    TestHost host{GetParam().library};
};

TEST_P(PluginIdentity, Record)
{
    const AEffect* effect = host.effect();
    EXPECT_EQ(effect->magic, fourCharCode("VstP"));
    EXPECT_EQ(effect->uniqueID, GetParam().uniqueId);
    EXPECT_EQ(effect->numPrograms, GetParam().programs);
    EXPECT_EQ(effect->numParams, GetParam().parameters);
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_EQ(effect->flags & (effFlagsCanMono | effFlagsCanReplacing), effFlagsCanMono | effFlagsCanReplacing);
    EXPECT_EQ(effect->flags, GetParam().flags);
    EXPECT_EQ(effect->version, 1);
    EXPECT_EQ(effect->initialDelay, 0);
    EXPECT_EQ(effect->ioRatio, 1.0f);
}

TEST_P(PluginIdentity, NamesAndVersions)
{
    EXPECT_EQ(host.text(effGetEffectName), GetParam().name);
    EXPECT_EQ(host.text(effGetProductString), GetParam().name);
    EXPECT_EQ(host.text(effGetVendorString), "Vorlakware");
    EXPECT_EQ(host.dispatch(effGetVendorVersion), GetParam().vendorVersion);
    EXPECT_EQ(host.dispatch(effGetVstVersion), 2300);
    EXPECT_EQ(host.dispatch(effGetPlugCategory), kPlugCategEffect);
}

TEST_P(PluginIdentity, FixedAnswers)
{
    // "No" to every capability.
    for (const char* question : {"receiveVstMidiEvent", "receiveVstTimeInfo", "bypass", ""})
        EXPECT_EQ(host.dispatch(effCanDo, 0, 0, const_cast<char*>(question)), -1) << question;
    EXPECT_EQ(host.dispatch(effKeysRequired), 1);  // 1: keys are not needed
    EXPECT_EQ(host.dispatch(effGetVu), 0);
    EXPECT_EQ(host.dispatch(effGetNumProgramCategories), 1);
    EXPECT_EQ(host.dispatch(effString2Parameter, 0, 0, const_cast<char*>("0.5")), 0);
    // Requests answered 0 leave the host's buffer as it was.
    char buffer[64] = "untouched";
    EXPECT_EQ(host.dispatch(effGetProgramNameIndexed, 0, 0, buffer), 0);
    EXPECT_EQ(host.dispatch(effGetOutputProperties, 0, 0, buffer), 0);
    EXPECT_STREQ(buffer, "untouched");
    // No chunks: hosts save the parameter values and the program name.
    void* pointer = nullptr;
    EXPECT_EQ(host.dispatch(effGetChunk, 0, 0, &pointer), 0);
    EXPECT_EQ(pointer, nullptr);
    // A rectangle only from a plug-in with an editor.
    const bool hasEditor = (GetParam().flags & effFlagsHasEditor) != 0;
    EXPECT_EQ(host.dispatch(effEditGetRect, 0, 0, &pointer), hasEditor ? 1 : 0);
    ASSERT_EQ(pointer != nullptr, hasEditor);
    if (!hasEditor)
        return;
    const ERect* rect = static_cast<const ERect*>(pointer);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->right - rect->left, GetParam().editorWidth);
    EXPECT_EQ(rect->bottom - rect->top, GetParam().editorHeight);
}

INSTANTIATE_TEST_SUITE_P(Libraries, PluginIdentity,
                         ::testing::Values(Identity{"VORTREM", "vorTrem", fourCharCode("VORT"), 2, 6, 100, 25, 300, 200},
                                           Identity{"VORPAN", "vorPan", fourCharCode("VORP"), 2, 6, 100, 25, 300, 200},
                                           Identity{"KZM", "KZM", fourCharCode("KZM1"), 1, 34, 101, 25, 600, 250},
                                           Identity{"WIBBO", "Wibbo", fourCharCode("WBO1"), 1, 6, 100, 25, 300, 240}),
                         [](const ::testing::TestParamInfo<Identity>& info) { return std::string(info.param.library); });

}  // namespace
