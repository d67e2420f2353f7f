// Parameters stay within 0..1 whatever MIDI a host sends: data bytes of 0x80 and more
// (no valid MIDI) keep their low 7 bits, in every plug-in.
#include "TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MidiRange : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_NE(host.startAndResume(44100.0f, 64), nullptr) << host.loadError(); }
    TestHost host{GetParam()};
};

TEST_P(MidiRange, EveryControllerWithAnInvalidValueByteKeepsParametersInRange)
{
    for (int status : {0xB0, 0xBF}) {
        for (int controller = 0; controller < 256; ++controller) {
            for (int value : {0x80, 0xC8, 0xFF}) {
                host.sendEvents({midi::message(static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(controller),
                                               static_cast<std::uint8_t>(value))});
                for (std::int32_t i = 0; i < host.effect()->numParams; ++i) {
                    const float v = host.parameter(i);
                    ASSERT_TRUE(v >= 0.0f && v <= 1.0f)
                        << "controller " << controller << " value " << value << ": parameter " << i << " = " << v;
                }
            }
        }
    }
}

TEST_P(MidiRange, AValueByteKeepsItsLowSevenBits)
{
    // Controller 7 is the level of three plug-ins; the varispeed's level is controller 1.
    const bool varispeed = std::string(GetParam()) == "WIBBO";
    const int controller = varispeed ? 1 : 7;
    const std::int32_t level = varispeed ? 4 : (std::string(GetParam()) == "KZM" ? 0 : 5);
    host.sendEvents({midi::controlChange(controller, 0x80 + 127)});
    EXPECT_EQ(host.parameter(level), 1.0f);
    host.sendEvents({midi::controlChange(controller, 0x80)});
    EXPECT_EQ(host.parameter(level), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Plugins, MidiRange, ::testing::Values("VORTREM", "VORPAN", "KZM", "WIBBO"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
