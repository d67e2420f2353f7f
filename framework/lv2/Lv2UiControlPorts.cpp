/*
 * Translates between the effect's parameter indices and the port numbers of Lv2PortLayout.
 * Automation and touch gestures go out to the host as writes on control inputs, and change maps
 * the host's port events back to indices. beginEdit and endEdit keep one editing flag per
 * parameter, which change reads to ignore a control output during a drag. Each index is checked
 * against the parameter count first, so out-of-range calls do nothing.
 */
#include "Lv2UiControlPorts.h"

#include "Lv2PortLayout.h"

#include <cstring>

// A negative count becomes 0, so then no index is a parameter and editing_ is empty.
Lv2UiControlPorts::Lv2UiControlPorts(std::int32_t parameterCount, LV2UI_Write_Function write,
                                     LV2UI_Controller controller, const LV2UI_Touch* touch)
    : parameterCount_(parameterCount > 0 ? parameterCount : 0),
      write_(write),
      controller_(controller),
      touch_(touch && touch->touch ? touch : nullptr),
      editing_(static_cast<std::size_t>(parameterCount_), false)
{
}

bool Lv2UiControlPorts::isParameter(std::int32_t index) const
{
    return index >= 0 && index < parameterCount_;
}

void Lv2UiControlPorts::automate(std::int32_t index, float value) const
{
    if (!write_ || !isParameter(index))
        return;
    // Format 0 carries a plain float: parameter 2 is written to port 4 + 2 = 6.
    write_(controller_, lv2ports::controlInput(static_cast<std::uint32_t>(index)), sizeof(float), 0, &value);
}

void Lv2UiControlPorts::beginEdit(std::int32_t index)
{
    if (!isParameter(index))
        return;
    // The flag is kept even without a touch feature, because change depends on it.
    editing_[static_cast<std::size_t>(index)] = true;
    if (touch_)
        touch_->touch(touch_->handle, lv2ports::controlInput(static_cast<std::uint32_t>(index)), true);
}

void Lv2UiControlPorts::endEdit(std::int32_t index)
{
    if (!isParameter(index))
        return;
    editing_[static_cast<std::size_t>(index)] = false;
    if (touch_)
        touch_->touch(touch_->handle, lv2ports::controlInput(static_cast<std::uint32_t>(index)), false);
}

bool Lv2UiControlPorts::editing(std::int32_t index) const
{
    return isParameter(index) && editing_[static_cast<std::size_t>(index)];
}

std::optional<Lv2ParameterChange> Lv2UiControlPorts::change(std::uint32_t port, std::uint32_t size,
                                                            std::uint32_t format, const void* buffer) const
{
    // Only format 0 with exactly a float's size is read.
    if (format != 0 || size != sizeof(float) || !buffer)
        return std::nullopt;
    const auto count = static_cast<std::uint32_t>(parameterCount_);
    float value = 0.0f;
    // The value is copied byte by byte, so the buffer need not be aligned for float.
    std::memcpy(&value, buffer, sizeof value);
    // With 3 parameters, the inputs are ports 4 to 6 and the outputs 7 to 9: port 8 gives index 1
    // unless parameter 1 is being dragged.
    if (port >= lv2ports::controlInput(0) && port < lv2ports::controlInput(count))
        return Lv2ParameterChange{static_cast<std::int32_t>(port - lv2ports::controlInput(0)), value};
    if (port >= lv2ports::controlOutput(count, 0) && port < lv2ports::controlOutput(count, count)) {
        const auto index = static_cast<std::int32_t>(port - lv2ports::controlOutput(count, 0));
        if (!editing(index))
            return Lv2ParameterChange{index, value};
    }
    // Audio ports, the event port and ports past the outputs give nothing.
    return std::nullopt;
}
