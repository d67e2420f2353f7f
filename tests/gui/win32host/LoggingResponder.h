// The answers of a plug-in editor host: every request of the plug-in goes to the log,
// which answers it (see EditorHostLog.h).
#pragma once

#include "EditorHostLog.h"
#include "Responder.h"

class LoggingResponder final : public Responder {
public:
    explicit LoggingResponder(EditorHostLog& log) : log_(log) {}
    VstIntPtr respond(const HostCall& call) override { return log_.answer(call.opcode, call.index, call.opt); }

private:
    EditorHostLog& log_;
};
