/*
 * Finds features by URI and maps the wrapper's URIs to integers through the host's map feature.
 * The atom readers compare types and keys against these fields.
 */
#include "Lv2Uris.h"

#include "Lv2PluginIdentity.h"

#include <lv2/atom/atom.h>
#include <lv2/midi/midi.h>
#include <lv2/time/time.h>

#include <cstring>

// Walks the null-terminated array. The first feature whose URI matches wins, and entries without a
// URI are skipped.
const void* findLv2Feature(const LV2_Feature* const* features, const char* uri)
{
    if (!features)
        return nullptr;
    for (; *features; ++features) {
        if ((*features)->URI && std::strcmp((*features)->URI, uri) == 0)
            return (*features)->data;
    }
    return nullptr;
}

bool Lv2Uris::map(const LV2_Feature* const* features)
{
    const auto* mapper = static_cast<const LV2_URID_Map*>(findLv2Feature(features, LV2_URID__map));
    // Without a usable mapper every field stays 0, and the caller learns this from the false
    // result.
    if (!mapper || !mapper->map)
        return false;
    auto uri = [mapper](const char* text) { return mapper->map(mapper->handle, text); };
    atomBlank = uri(LV2_ATOM__Blank);
    atomDouble = uri(LV2_ATOM__Double);
    atomFloat = uri(LV2_ATOM__Float);
    atomInt = uri(LV2_ATOM__Int);
    atomLong = uri(LV2_ATOM__Long);
    atomObject = uri(LV2_ATOM__Object);
    atomVector = uri(LV2_ATOM__Vector);
    midiEvent = uri(LV2_MIDI__MidiEvent);
    timePosition = uri(LV2_TIME__Position);
    timeBar = uri(LV2_TIME__bar);
    timeBarBeat = uri(LV2_TIME__barBeat);
    timeBeat = uri(LV2_TIME__beat);
    timeBeatUnit = uri(LV2_TIME__beatUnit);
    timeBeatsPerBar = uri(LV2_TIME__beatsPerBar);
    timeBeatsPerMinute = uri(LV2_TIME__beatsPerMinute);
    timeFrame = uri(LV2_TIME__frame);
    timeSpeed = uri(LV2_TIME__speed);
    // The state key, the suite's own URI, is mapped like the standard ones.
    stateParameters = uri(kLv2StateParametersUri);
    return true;
}
