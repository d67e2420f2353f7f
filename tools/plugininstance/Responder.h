// What a host answers to the requests of one plug-in instance. The answer reaches the
// plug-in as the callback's result; it is called on whatever thread the plug-in calls from.
#pragma once

#include "HostCall.h"

class Responder {
public:
    virtual ~Responder() = default;
    virtual VstIntPtr respond(const HostCall& call) = 0;
};
