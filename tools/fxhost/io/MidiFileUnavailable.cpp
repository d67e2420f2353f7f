// readMidiFile() in a build without libsmf.
#include "FileMessages.h"
#include "MidiFile.h"

bool readMidiFile(const std::string& path, std::vector<TimedMidiEvent>&, std::string& error)
{
    error = "cannot read " + filemessages::inQuotes(path) + ": MIDI files need a build with libsmf";
    return false;
}
