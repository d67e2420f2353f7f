// A host callback for editor tests of an effect linked into the test: it answers the
// version and writes down the calls that matter to an editor, as lines:
// "automate 0 0.5", "begin 3", "end 3".
#pragma once

#include "host/AEffect.h"
#include "host/HostOpcodes.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct RecordingHost {
    static inline std::vector<std::string> log;

    static std::string automateLine(std::int32_t index, float value)
    {
        char line[64];
        std::snprintf(line, sizeof line, "automate %d %g", index, static_cast<double>(value));
        return line;
    }

    static VstIntPtr VST_CALL callback(AEffect*, std::int32_t opcode, std::int32_t index, VstIntPtr, void*, float opt)
    {
        switch (opcode) {
        case audioMasterVersion:
            return 2400;
        case audioMasterAutomate:
            log.push_back(automateLine(index, opt));
            break;
        case audioMasterBeginEdit:
            log.push_back("begin " + std::to_string(index));
            break;
        case audioMasterEndEdit:
            log.push_back("end " + std::to_string(index));
            break;
        default:
            break;
        }
        return 0;
    }
};
