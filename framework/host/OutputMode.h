// How a process call leaves its result in the output buffers: added to what they hold
// (process) or in place of it (processReplacing). Effects take one of these as a
// template argument, so that both paths share one loop with no branch per sample.
#pragma once

struct AddToOutput {
    static void put(float& out, float value) { out += value; }
};

struct ReplaceOutput {
    static void put(float& out, float value) { out = value; }
};
