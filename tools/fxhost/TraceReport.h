// --trace: the host requests a plug-in made, counted by opcode, on standard error.
#pragma once

class HostedPlugin;

void printTrace(const HostedPlugin& plugin);
