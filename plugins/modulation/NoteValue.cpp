/*
 * Names each note index; indices outside 0..7 get "1", one cycle per beat.
 */
#include "NoteValue.h"

const char* noteNameOf(std::int32_t noteIndex)
{
    static const char* const kNames[8] = {"8", "4", "2", "1", "1/2", "1/4", "1/8", "1/16"};
    return noteIndex >= 0 && noteIndex < 8 ? kNames[noteIndex] : "1";
}
