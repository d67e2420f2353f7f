// The plug-in instance the hosts share, driven with a fake plug-in linked into the test:
// where each request goes, how the record is closed, texts, events and audio calls.
#include "FakePlugin.h"
#include "PluginInstance.h"

#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"
#include "platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// The routing's name in test output.
void PrintTo(PluginInstance::Routing routing, std::ostream* out);

namespace {

using Routing = PluginInstance::Routing;

// Answers every request with its own value and keeps what it was asked.
struct RecordingResponder : Responder {
    // Every call is answered with this same value, so two rigs built with different values show
    // whose responder took a request.
    explicit RecordingResponder(VstIntPtr value) : value(value) {}
    VstIntPtr respond(const HostCall& call) override
    {
        // The two logs grow together, so index i of opcodes and of effects describes the same
        // request.
        opcodes.push_back(call.opcode);
        effects.push_back(call.effect);
        return value;
    }
    VstIntPtr value;
    std::vector<std::int32_t> opcodes;
    std::vector<AEffect*> effects;
};

// Counts one opcode in a log, for example how many effClose dispatches a fake received.
std::size_t countOf(const std::vector<std::int32_t>& opcodes, std::int32_t opcode)
{
    return static_cast<std::size_t>(std::count(opcodes.begin(), opcodes.end(), opcode));
}

// A responder, a fake plug-in and the instance between them.
struct Rig {
    // Members are built in declaration order: responder, then fake, then the instance that takes
    // the responder. They are destroyed in reverse, so the instance's destructor still reaches a
    // live fake.
    explicit Rig(Routing routing = Routing::userWord, VstIntPtr value = 0)
        : responder(value), instance(responder, routing)
    {
    }
    // Starts the instance on the fake as it is set up now.
    AEffect* start()
    {
        // The fake is set up just before start hands its entry to the instance. Tests change the
        // record's fields or the fake's answers before calling this.
        fake.expect();
        return instance.start(&FakePlugin::entry);
    }
    RecordingResponder responder;
    FakePlugin fake;
    PluginInstance instance;
};

// Gives the suffix of each parameterised test's name; any routing other than userWord prints as
// recordTable.
const char* nameOf(Routing routing)
{
    return routing == Routing::userWord ? "userWord" : "recordTable";
}

// Each TEST_P below runs once for every routing listed in the instantiation.
class Routings : public testing::TestWithParam<Routing> {};

// Two instances live at once with answers 11 and 22, so a request routed to the wrong one returns
// the other's value.
TEST_P(Routings, EachRequestReachesTheResponderOfItsOwnInstance)
{
    Rig a(GetParam(), 11);
    Rig b(GetParam(), 22);
    ASSERT_EQ(a.start(), &a.fake.record);
    ASSERT_EQ(b.start(), &b.fake.record);

    // While the entry runs the record is unknown: the starting instance answers.
    EXPECT_EQ(a.fake.versionDuringEntry, 11);
    EXPECT_EQ(b.fake.versionDuringEntry, 22);
    EXPECT_EQ(a.fake.ask(audioMasterIdle, &a.fake.record), 11);
    EXPECT_EQ(b.fake.ask(audioMasterIdle, &b.fake.record), 22);
    EXPECT_EQ(a.fake.ask(audioMasterGetTime, &a.fake.record), 11);
    // a's log holds the version asked during its entry and its two later requests; none of b's
    // requests appear in it.
    EXPECT_EQ(a.responder.opcodes,
              (std::vector<std::int32_t>{audioMasterVersion, audioMasterIdle, audioMasterGetTime}));
    EXPECT_EQ(b.responder.opcodes, (std::vector<std::int32_t>{audioMasterVersion, audioMasterIdle}));
    // The request made while the entry ran carries a null record; the later ones carry the fake's
    // record.
    EXPECT_EQ(a.responder.effects, (std::vector<AEffect*>{nullptr, &a.fake.record, &a.fake.record}));
}

TEST_P(Routings, RequestsFromAnotherThreadFindTheirInstance)
{
    Rig rig(GetParam(), 5);
    ASSERT_NE(rig.start(), nullptr);
    VstIntPtr answered = 0;
    // The thread is joined before the check, so reading answered afterwards sees its write.
    std::thread([&] { answered = rig.fake.ask(audioMasterAutomate, &rig.fake.record); }).join();
    EXPECT_EQ(answered, 5);
}

TEST_P(Routings, RequestsNoInstanceClaimsGetOnlyTheVersion)
{
    Rig rig(GetParam(), 5);
    ASSERT_NE(rig.start(), nullptr);
    const FakePlugin& fake = rig.fake;
    // Once the entry has returned, a request without a record belongs to nobody, on
    // this thread or another.
    EXPECT_EQ(fake.ask(audioMasterVersion, nullptr), PluginInstance::kHostVersion);
    // A record-less request other than the version gets 0, not the responder's value 5.
    EXPECT_EQ(fake.ask(audioMasterGetTime, nullptr), 0);
    VstIntPtr version = 0;
    // Preset to -1 so that reading 0 proves the call on the other thread returned 0.
    VstIntPtr time = -1;
    std::thread([&] {
        version = fake.ask(audioMasterVersion, nullptr);
        time = fake.ask(audioMasterGetTime, nullptr);
    }).join();
    EXPECT_EQ(version, PluginInstance::kHostVersion);
    EXPECT_EQ(time, 0);
    EXPECT_EQ(rig.responder.opcodes.size(), 1u);  // the version asked while the entry ran
}

// The third argument names each instance userWord or recordTable in test output.
INSTANTIATE_TEST_SUITE_P(PluginInstance, Routings, testing::Values(Routing::userWord, Routing::recordTable),
                         [](const testing::TestParamInfo<Routing>& info) { return nameOf(info.param); });

TEST(PluginInstance, OnlyUserWordRoutingWritesTheRecord)
{
    struct Case {
        Routing routing;
        std::int32_t magic;
        bool written;
    };
    // A zero magic marks no valid effect, and then even userWord routing leaves user null.
    const Case cases[] = {
        {Routing::userWord, kEffectMagic, true},
        {Routing::userWord, 0, false},  // no effect: never written to
        {Routing::recordTable, kEffectMagic, false},
    };
    for (const Case& c : cases) {
        Rig rig(c.routing);
        rig.fake.record.magic = c.magic;
        ASSERT_EQ(rig.start(), &rig.fake.record);
        EXPECT_EQ(rig.fake.record.user, c.written ? &rig.instance : nullptr)
            << nameOf(c.routing) << ", magic " << c.magic;
        // Ends each case without an effClose, so the rig's destruction does not close the record.
        rig.instance.abandon();
    }
}

TEST(PluginInstance, TheRecordIsClosedOnceWhicheverWayItEnds)
{
    struct Case {
        const char* name;
        void (*end)(PluginInstance&);
        std::size_t closes;
    };
    // "start again" expects one close while abandon alone gives none, so starting again closes the
    // earlier record.
    const Case cases[] = {
        {"close", [](PluginInstance& p) { p.close(); }, 1},
        {"dispatched effClose", [](PluginInstance& p) { p.dispatch(effClose); }, 1},
        {"close twice", [](PluginInstance& p) { p.close(); p.close(); }, 1},
        {"destructor", [](PluginInstance&) {}, 1},
        {"abandon", [](PluginInstance& p) { p.abandon(); }, 0},
        {"start again", [](PluginInstance& p) { p.start(&FakePlugin::entry); p.abandon(); }, 1},
    };
    // The fake is declared outside the inner block, so its opcode log outlives the instance
    // destroyed at the closing brace.
    for (const Case& c : cases) {
        RecordingResponder responder(0);
        FakePlugin fake;
        {
            PluginInstance instance(responder, Routing::recordTable);
            fake.expect();
            ASSERT_NE(instance.start(&FakePlugin::entry), nullptr);
            c.end(instance);
        }
        EXPECT_EQ(countOf(fake.opcodes, effClose), c.closes) << c.name;
    }
}

TEST(PluginInstance, NothingReachesAClosedRecord)
{
    Rig rig;
    PluginInstance& instance = rig.instance;
    rig.fake.dispatchAnswer = 9;
    ASSERT_NE(rig.start(), nullptr);
    // The effClose itself still reaches the plug-in and returns its answer; only later calls are
    // cut off.
    EXPECT_EQ(instance.dispatch(effClose), 9);
    EXPECT_EQ(instance.effect(), nullptr);
    EXPECT_EQ(instance.dispatch(effGetProgram), 0);
    EXPECT_EQ(instance.text(effGetParamName), "");
    float* channels[2] = {nullptr, nullptr};
    instance.processReplacing(channels, channels, 0);
    instance.processAdding(channels, channels, 0);
    // The fake saw effClose and nothing else: the calls after it returned without reaching the
    // record.
    EXPECT_EQ(rig.fake.opcodes, std::vector<std::int32_t>{effClose});
    EXPECT_EQ(rig.fake.replacingCalls + rig.fake.addingCalls, 0);
}

TEST(PluginInstance, TextsEndWithinTheBufferWhateverThePluginWrites)
{
    struct Case {
        std::string written;  // without a terminating zero; the buffer holds 512 bytes
        std::string read;
    };
    const Case cases[] = {
        {"", ""},
        {"Rate", "Rate"},
        {std::string(64, 'n'), std::string(64, 'n')},    // overruns the nominal length
        {std::string(512, 'x'), std::string(511, 'x')},  // fills the last byte too
    };
    // The buffer is 512 bytes: 512 written bytes read back as 511, leaving room for the
    // terminating zero.
    for (const Case& c : cases) {
        Rig rig;
        rig.fake.text = c.written;
        rig.fake.dispatchAnswer = 1;
        ASSERT_NE(rig.start(), nullptr);
        VstIntPtr result = 0;
        // The fourth argument receives the dispatch's return value alongside the text.
        EXPECT_EQ(rig.instance.text(effGetProgramNameIndexed, 0, -1, &result), c.read) << c.written.size();
        EXPECT_EQ(result, 1);
    }
}

TEST(PluginInstance, EventsArriveAsAListOfPointersToThem)
{
    Rig rig;
    ASSERT_NE(rig.start(), nullptr);
    const FakePlugin& fake = rig.fake;
    VstMidiEvent events[3] = {};
    rig.instance.sendEvents(events, 3);
    EXPECT_EQ(fake.eventCount, 3);
    // Each pointer addresses one of the caller's events, and the slots after the last one read
    // null.
    EXPECT_EQ(fake.eventSlots, (std::vector<VstEvent*>{reinterpret_cast<VstEvent*>(&events[0]),
                                                       reinterpret_cast<VstEvent*>(&events[1]),
                                                       reinterpret_cast<VstEvent*>(&events[2]), nullptr, nullptr}));
    // A second, shorter send replaces the list: the count is 1 and only events[2] is listed.
    rig.instance.sendEvents(events + 2, 1);
    EXPECT_EQ(fake.eventCount, 1);
    EXPECT_EQ(fake.eventSlots, (std::vector<VstEvent*>{reinterpret_cast<VstEvent*>(&events[2]), nullptr, nullptr}));
}

TEST(PluginInstance, EachAudioCallReachesItsOwnFunction)
{
    Rig rig;
    ASSERT_NE(rig.start(), nullptr);
    float* channels[2] = {nullptr, nullptr};
    rig.instance.processReplacing(channels, channels, 0);
    rig.instance.processReplacing(channels, channels, 0);
    rig.instance.processAdding(channels, channels, 0);
    // Replacing and adding calls are counted apart, so neither is routed to the other's function.
    EXPECT_EQ(rig.fake.replacingCalls, 2);
    EXPECT_EQ(rig.fake.addingCalls, 1);
}

TEST(PluginInstance, ALibraryThatIsNotThereHasNoEntry)
{
    Rig rig;
    PluginInstance& instance = rig.instance;
    // Before any load there is no library, so no entry point can be found.
    EXPECT_EQ(instance.entryPoint("main"), nullptr);
    EXPECT_FALSE(instance.load(std::string("NO_SUCH_PLUGIN") + SharedLibrary::fileSuffix()));
    // A failed load still leaves a library object whose error text explains the failure.
    ASSERT_NE(instance.library(), nullptr);
    EXPECT_FALSE(instance.library()->error().empty());
    EXPECT_EQ(instance.entryPoint("main"), nullptr);
    // A null entry function makes start return null.
    EXPECT_EQ(instance.start(nullptr), nullptr);
}

}  // namespace

// Found by googletest for Routing values, so failed assertions print the routing's name instead of
// its bytes.
void PrintTo(PluginInstance::Routing routing, std::ostream* out)
{
    *out << nameOf(routing);
}
