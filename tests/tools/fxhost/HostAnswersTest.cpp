// What fxhost's host answers a plug-in: asked through LAYOUT_2_2, which relays
// effVendorSpecific to its host (the index is the host opcode) and answers its answer.
#include "HostedPlugin.h"
#include "TestHost.h"
#include "Transport.h"

#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

VstIntPtr ask(HostedPlugin& plugin, std::int32_t opcode, const char* text = nullptr)
{
    return plugin.instance().dispatch(effVendorSpecific, opcode, 0, const_cast<char*>(text));
}

std::unique_ptr<HostedPlugin> openRelay()
{
    auto plugin = std::make_unique<HostedPlugin>(std::filesystem::absolute(TestHost::libraryFile("LAYOUT_2_2")).string());
    plugin->open(44100.0f, 333);
    return plugin;
}

TEST(HostAnswers, SampleRateAndBlockSizeAreTheOnesSet)
{
    const std::unique_ptr<HostedPlugin> plugin = openRelay();
    EXPECT_EQ(ask(*plugin, audioMasterGetSampleRate), 44100);
    EXPECT_EQ(ask(*plugin, audioMasterGetBlockSize), 333);
}

// Yes to what fxhost does, 0 to the rest: plug-ins on the common base class take -1 for a yes.
TEST(HostAnswers, CanDoSaysYesOnlyToWhatTheHostDoes)
{
    Transport transport(120.0, 4, 4, 0.0, 44100.0);
    const std::unique_ptr<HostedPlugin> plugin = openRelay();
    struct Case {
        const char* capability;
        VstIntPtr withoutTransport;
        VstIntPtr withTransport;
    };
    for (const Case& c : {Case{"sendVstEvents", 1, 1}, Case{"sendVstMidiEvent", 1, 1}, Case{"sendVstTimeInfo", 0, 1},
                          Case{"receiveVstEvents", 0, 0}, Case{"receiveVstMidiEvent", 0, 0}, Case{"sizeWindow", 0, 0},
                          Case{"offline", 0, 0}, Case{"openFileSelector", 0, 0}, Case{"acceptIOChanges", 0, 0},
                          Case{"supplyIdle", 0, 0}, Case{"startStopProcess", 0, 0}, Case{"", 0, 0},
                          Case{"SENDVSTEVENTS", 0, 0}}) {
        plugin->setTransport(nullptr);
        EXPECT_EQ(ask(*plugin, audioMasterCanDo, c.capability), c.withoutTransport) << c.capability;
        plugin->setTransport(&transport);
        EXPECT_EQ(ask(*plugin, audioMasterCanDo, c.capability), c.withTransport) << c.capability;
    }
    EXPECT_EQ(ask(*plugin, audioMasterCanDo, nullptr), 0);
}

}  // namespace
