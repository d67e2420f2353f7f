// main and the descriptor record, through the probe plug-in library as a host loads it.
#include "ProbeEffect.h"
#include "TestHost.h"

#include "host/EffectOpcodes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr std::int32_t kProbeId = fourCharCode("PrbE");

// Loads the probe library, runs its entry through the host and checks the returned record field by
// field: counts of programs, parameters and channels, the exact flag set, zeroed reserved fields,
// a ratio of 1.0, an object but no user pointer, and each of the five callbacks set.
TEST(Entry, RecordAfterMain)
{
    TestHost host("PROBE");
    ASSERT_TRUE(host.libraryLoaded()) << host.loadError();
    // The identifier the probe's record must carry; it is compared with uniqueID below, and its
    // first character is checked again from the top byte.
    AEffect* effect = host.start();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->magic, fourCharCode("VstP"));
    EXPECT_EQ(effect->numPrograms, 2);
    EXPECT_EQ(effect->numParams, 3);
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_EQ(effect->flags, effFlagsHasEditor | effFlagsCanMono | effFlagsCanReplacing);
    EXPECT_EQ(effect->resvd1, 0);
    EXPECT_EQ(effect->resvd2, 0);
    EXPECT_EQ(effect->initialDelay, 0);
    EXPECT_EQ(effect->realQualities, 0);
    EXPECT_EQ(effect->offQualities, 0);
    EXPECT_FLOAT_EQ(effect->ioRatio, 1.0f);
    EXPECT_NE(effect->object, nullptr);
    EXPECT_EQ(effect->user, nullptr);
    EXPECT_EQ(effect->uniqueID, kProbeId);
    EXPECT_EQ(effect->version, 1);
    // Each byte of the record's reserved tail must be zero.
    for (char byte : effect->future)
        EXPECT_EQ(byte, 0);
    EXPECT_NE(effect->dispatcher, nullptr);
    EXPECT_NE(effect->process, nullptr);
    EXPECT_NE(effect->processReplacing, nullptr);
    EXPECT_NE(effect->setParameter, nullptr);
    EXPECT_NE(effect->getParameter, nullptr);
    // The four-character code keeps its first character in the top byte.
    EXPECT_EQ(static_cast<std::uint32_t>(effect->uniqueID) >> 24, static_cast<std::uint32_t>('P'));
}

// The first host call the entry makes is the version query, and it carries a null effect pointer.
TEST(Entry, MainAsksTheHostVersionFirst)
{
    TestHost host("PROBE");
    ASSERT_NE(host.start(), nullptr);
    const auto calls = host.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().opcode, audioMasterVersion);
    EXPECT_EQ(calls.front().effect, nullptr);
}

TEST(Entry, LoadRoutineRecordsTheModuleHandle)
{
    TestHost host("PROBE");
    ASSERT_NE(host.start(), nullptr);
    // The probe answers this vendor query with 1 when its load routine stored the module handle.
    EXPECT_EQ(host.dispatch(effVendorSpecific, ProbeQuery::moduleInstanceSet), 1);
}

// A host that answers 0 to the version query is refused: start yields null, and that query is the
// only call recorded.
TEST(Entry, RefusesAHostThatAnswersZeroToVersion)
{
    TestHost host("PROBE");
    host.answer(audioMasterVersion, 0);
    EXPECT_EQ(host.start(), nullptr);
    EXPECT_EQ(host.calls().size(), 1u);
}

TEST(Entry, RefusesANullCallback)
{
    TestHost host("PROBE");
    // Calls the exported entry directly with a null host callback instead of going through start;
    // the entry must return null.
    auto entry = reinterpret_cast<PluginEntryFunction>(host.exported("main"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(nullptr), nullptr);
}

// Two hosts load the same library; each gets its own record and object, and a parameter set
// through one leaves the other's at 1.0.
TEST(Entry, TwoInstancesAreIndependent)
{
    TestHost first("PROBE");
    TestHost second("PROBE");
    AEffect* a = first.startAndResume();
    AEffect* b = second.startAndResume();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a->object, b->object);
    first.setParameter(0, 0.25f);
    EXPECT_FLOAT_EQ(first.parameter(0), 0.25f);
    EXPECT_FLOAT_EQ(second.parameter(0), 1.0f);
}

TEST(Entry, CloseRunsOnCloseAndAnswersOne)
{
    TestHost host("PROBE");
    AEffect* effect = host.start();
    ASSERT_NE(effect, nullptr);
    // Before close the probe has counted no closes; after close the host holds no effect.
    EXPECT_EQ(host.dispatch(effVendorSpecific, ProbeQuery::counter, ProbeEffect::closes), 0);
    // The dispatcher itself answers 0 for effClose; the trampoline answers 1.
    EXPECT_EQ(host.close(), 1);
    EXPECT_EQ(host.effect(), nullptr);
}

// With the PROBE_NOEDIT library the load succeeds, yet each of three starts in a row returns null,
// so a refusal is not cleared by trying again.
TEST(Entry, OutOfMemoryRefusesThisAndEveryLaterMain)
{
    TestHost host("PROBE_NOEDIT");
    ASSERT_TRUE(host.libraryLoaded()) << host.loadError();
    EXPECT_EQ(host.start(), nullptr);
    EXPECT_EQ(host.start(), nullptr);
    EXPECT_EQ(host.start(), nullptr);
    // Each refused main still asked the host first.
    EXPECT_EQ(host.countOf(audioMasterVersion), 3u);
}

// Outside Windows both main and VSTPluginMain must be exported while the internal names are
// hidden; on Windows only main is checked to be exported and pluginMain to be hidden.
TEST(Entry, ExportsTheEntryUnderItsNames)
{
    TestHost host("PROBE");
    EXPECT_NE(host.exported("main"), nullptr);
#if !defined(_WIN32)
    EXPECT_NE(host.exported("VSTPluginMain"), nullptr);
    // Everything else stays inside the library.
    EXPECT_EQ(host.exported("pluginMain"), nullptr);
    EXPECT_EQ(host.exported("createEffectInstance"), nullptr);
    EXPECT_EQ(host.exported("moduleInstance"), nullptr);
#else
    EXPECT_EQ(host.exported("pluginMain"), nullptr);
#endif
}

}  // namespace
