// The control ports as the user interface sees them: what the user does in the editor
// goes to the plug-in's control inputs through the host's write function, edit gestures
// to the host's touch feature, and the host's port events come back as parameter values
// for the editor's own effect. While the user drags a control, the plug-in's control
// output for it is not followed: its value lags the drag and would pull the control back.
#pragma once

#include <lv2/ui/ui.h>

#include <cstdint>
#include <optional>
#include <vector>

struct Lv2ParameterChange {
    std::int32_t index;
    float value;
};

class Lv2UiControlPorts {
public:
    // write and touch may be null: nothing is then written, or touched.
    Lv2UiControlPorts(std::int32_t parameterCount, LV2UI_Write_Function write, LV2UI_Controller controller,
                      const LV2UI_Touch* touch);

    // The user set a parameter: its value is written to the parameter's control input.
    void automate(std::int32_t index, float value) const;
    // The user grabs and lets go of a parameter's control.
    void beginEdit(std::int32_t index);
    void endEdit(std::int32_t index);
    bool editing(std::int32_t index) const;

    // The parameter value a port event of the host carries: a float on a control input,
    // or on a control output whose control the user is not dragging. None for any other
    // port, format or size, or without a buffer.
    std::optional<Lv2ParameterChange> change(std::uint32_t port, std::uint32_t size, std::uint32_t format,
                                             const void* buffer) const;

private:
    bool isParameter(std::int32_t index) const;

    std::int32_t parameterCount_;
    LV2UI_Write_Function write_;
    LV2UI_Controller controller_;
    const LV2UI_Touch* touch_;
    std::vector<bool> editing_;
};
