// What the interface writes to the host for the user's input, and which port events of
// the host reach the editor's effect: control inputs always, control outputs except while
// the user drags that control, nothing else.
#include "lv2/Lv2PortLayout.h"
#include "lv2/Lv2UiControlPorts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Three parameters give a first, a middle and a last index, and the port layout depends on this
// count.
constexpr std::int32_t kParameters = 3;

// One call the interface made to the host's write function, with the float it carried, or 0 when
// the write was not a float.
struct Written {
    std::uint32_t port;
    std::uint32_t size;
    std::uint32_t format;
    float value;
};

struct Touched {
    std::uint32_t port;
    bool grabbed;
};

// The host's side: what the interface wrote and touched.
struct RecordingHost {
    std::vector<Written> writes;
    std::vector<Touched> touches;
    // Its handle is this recorder, which touchEntry casts back; ControlPorts hands the feature's
    // address to the ports.
    LV2UI_Touch touch{this, &RecordingHost::touchEntry};

    static void writeEntry(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                           const void* buffer)
    {
        float value = 0.0f;
        // Only a float-sized write with a buffer is read, so other writes are still recorded, with
        // value 0.
        if (size == sizeof value && buffer)
            std::memcpy(&value, buffer, sizeof value);
        static_cast<RecordingHost*>(controller)->writes.push_back({port, size, format, value});
    }
    static void touchEntry(LV2UI_Feature_Handle handle, uint32_t port, bool grabbed)
    {
        static_cast<RecordingHost*>(handle)->touches.push_back({port, grabbed});
    }
};

class ControlPorts : public ::testing::Test {
protected:
    RecordingHost host_;
    // Members are built in order, so host_ exists before ports_ takes its address and the address
    // of its touch feature.
    Lv2UiControlPorts ports_{kParameters, &RecordingHost::writeEntry, &host_, &host_.touch};
};

std::optional<Lv2ParameterChange> changeOf(const Lv2UiControlPorts& ports, std::uint32_t port, float value)
{
    // Sends a float-sized event with format 0, the form LV2 uses for a plain control value.
    return ports.change(port, sizeof value, 0, &value);
}

TEST_F(ControlPorts, AutomationIsAFloatWrittenToTheParametersControlInput)
{
    ports_.automate(0, 0.25f);
    ports_.automate(kParameters - 1, 1.0f);
    ASSERT_EQ(host_.writes.size(), 2u);
    EXPECT_EQ(host_.writes[0].port, lv2ports::controlInput(0));
    EXPECT_EQ(host_.writes[0].size, sizeof(float));
    EXPECT_EQ(host_.writes[0].format, 0u);
    EXPECT_EQ(host_.writes[0].value, 0.25f);
    EXPECT_EQ(host_.writes[1].port, lv2ports::controlInput(kParameters - 1));
    EXPECT_EQ(host_.writes[1].value, 1.0f);
}

TEST_F(ControlPorts, AnEditGestureTouchesTheControlInputOnAndOff)
{
    ports_.beginEdit(1);
    EXPECT_TRUE(ports_.editing(1));
    EXPECT_FALSE(ports_.editing(0));
    ports_.endEdit(1);
    EXPECT_FALSE(ports_.editing(1));
    ASSERT_EQ(host_.touches.size(), 2u);
    EXPECT_EQ(host_.touches[0].port, lv2ports::controlInput(1));
    EXPECT_TRUE(host_.touches[0].grabbed);
    EXPECT_EQ(host_.touches[1].port, lv2ports::controlInput(1));
    EXPECT_FALSE(host_.touches[1].grabbed);
}

TEST_F(ControlPorts, IndicesThatAreNoParameterWriteAndTouchNothing)
{
    // Covers an index below the range, one just past it, and both ends of the int32 range.
    for (const std::int32_t index : {-1, kParameters, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max()}) {
        ports_.automate(index, 0.5f);
        ports_.beginEdit(index);
        EXPECT_FALSE(ports_.editing(index));
        ports_.endEdit(index);
    }
    EXPECT_TRUE(host_.writes.empty());
    EXPECT_TRUE(host_.touches.empty());
}

TEST(ControlPortsWithoutHostFunctions, WriteAndTouchNothingButStillTrackTheGesture)
{
    // With no write function, no controller and no touch feature, calls must not crash, and the
    // gesture is still recorded.
    Lv2UiControlPorts ports(kParameters, nullptr, nullptr, nullptr);
    ports.automate(0, 0.5f);
    ports.beginEdit(0);
    EXPECT_TRUE(ports.editing(0));
    ports.endEdit(0);
    // A touch feature without its function is no touch feature.
    const LV2UI_Touch empty{nullptr, nullptr};
    Lv2UiControlPorts halfTouch(kParameters, nullptr, nullptr, &empty);
    halfTouch.beginEdit(0);
    halfTouch.endEdit(0);
    EXPECT_FALSE(halfTouch.editing(0));
}

TEST_F(ControlPorts, PortEventsOfEachPortReachTheParameterTheyCarry)
{
    struct Case {
        std::uint32_t port;
        std::optional<std::int32_t> parameter;
    };
    // Audio ports, the event input, the first port past the layout and the largest port number
    // carry no parameter; control inputs and outputs map back to their index.
    const Case cases[] = {
        {lv2ports::kAudioInLeft, std::nullopt},
        {lv2ports::kAudioOutRight, std::nullopt},
        {lv2ports::controlInput(0), 0},
        {lv2ports::controlInput(kParameters - 1), kParameters - 1},
        {lv2ports::controlOutput(kParameters, 0), 0},
        {lv2ports::controlOutput(kParameters, kParameters - 1), kParameters - 1},
        {lv2ports::eventInput(kParameters), std::nullopt},
        {lv2ports::portCount(kParameters), std::nullopt},
        {0xFFFFFFFFu, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        const auto change = changeOf(ports_, c.port, 0.75f);
        // Presence must match before the value is read, so an unexpected empty change ends this
        // case.
        ASSERT_EQ(change.has_value(), c.parameter.has_value());
        if (change) {
            EXPECT_EQ(change->index, *c.parameter);
            EXPECT_EQ(change->value, 0.75f);
        }
    }
}

TEST_F(ControlPorts, PortEventsOfOtherFormatsOrSizesOrWithoutABufferAreIgnored)
{
    const double wide = 0.5;
    const std::uint32_t port = lv2ports::controlInput(0);
    // Each call breaks one condition: an 8-byte double, sizes 0 and 2, format 1, and a null
    // buffer.
    EXPECT_FALSE(ports_.change(port, sizeof wide, 0, &wide));
    EXPECT_FALSE(ports_.change(port, 0, 0, &wide));
    EXPECT_FALSE(ports_.change(port, 2, 0, &wide));
    EXPECT_FALSE(ports_.change(port, sizeof(float), 1, &wide));
    EXPECT_FALSE(ports_.change(port, sizeof(float), 0, nullptr));
    // Values are passed on as they are: the effect's parameters take any float.
    const auto nan = changeOf(ports_, port, std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(nan->value));
}

TEST_F(ControlPorts, WhileTheUserDragsAControlItsControlOutputIsNotFollowed)
{
    const std::uint32_t output = lv2ports::controlOutput(kParameters, 1);
    ports_.beginEdit(1);
    // The plug-in's late echo of the drag, on this control's output only.
    EXPECT_FALSE(changeOf(ports_, output, 0.1f));
    EXPECT_TRUE(changeOf(ports_, lv2ports::controlOutput(kParameters, 0), 0.1f));
    // The host setting the control input itself still moves it.
    EXPECT_TRUE(changeOf(ports_, lv2ports::controlInput(1), 0.1f));
    // Ending the gesture lets the same output through again, carrying index 1 and the new value.
    ports_.endEdit(1);
    const auto after = changeOf(ports_, output, 0.2f);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->index, 1);
    EXPECT_EQ(after->value, 0.2f);
}

TEST(ControlPortsOfNoParameters, TakeNoPortEvent)
{
    // A count of zero and a negative count both mean no parameters: no port from 0 to 7 maps to
    // one, and index 0 is out of range.
    for (const std::int32_t count : {0, -5}) {
        Lv2UiControlPorts ports(count, nullptr, nullptr, nullptr);
        for (std::uint32_t port = 0; port < 8; ++port)
            EXPECT_FALSE(changeOf(ports, port, 0.5f)) << "port " << port << " of " << count << " parameters";
        // Automate and beginEdit on index 0 then touch no parameter either, so editing stays
        // false.
        ports.automate(0, 0.5f);
        ports.beginEdit(0);
        EXPECT_FALSE(ports.editing(0));
    }
}

}  // namespace
