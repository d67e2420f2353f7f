// Checks a Standard MIDI File completely and rewrites it as the plain subset that
// libsmf reads reliably: a format 1 header, then per track only channel messages (each
// with its status byte) and tempo changes, ending with End Of Track; times are kept.
//
// libsmf itself aborts on assertions, reads past its buffer and leaks on damaged
// files, misreads meta events of 128 bytes or more, system-exclusive continuation
// packets and running status after a meta event. It never sees any of these.
#pragma once

#include <string>
#include <vector>

// False with the reason ("is truncated in track 2", ...) for anything that is not a
// sound Standard MIDI File of format 0 or 1 with a ticks-per-quarter-note division.
bool midiSubset(const std::vector<unsigned char>& file, std::vector<unsigned char>& subset, std::string& reason);
