// What a host's --cycles run reports of the X server's resources ("resources <when>
// <clients> <windows> <pixmaps> <gcs> <all>" before, with the first editor open, with the
// last one open, and after), held to what editors opened and closed again and again must
// show: the editor seen while open (its own connection, its window besides the host's),
// the last opening holding what the first did, and nothing left once it is closed.
#pragma once

#include <string>

void expectCyclesLeaveNothing(const std::string& hostOutput);
