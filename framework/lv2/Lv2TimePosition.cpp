/*
 * Reads a host's time:Position object into optional fields. read accepts only an object or blank
 * atom of that type, then walks its properties. It turns each numeric value into a double with
 * numberIn and stores it under its key. Unknown keys and non-numeric values are skipped, so their
 * fields stay empty.
 */
#include "Lv2TimePosition.h"

#include <lv2/atom/util.h>

namespace {

// Each type needs at least its own size in bytes: an Int of size 4 gives its value as a double,
// while an Int of size 2 gives nothing.
std::optional<double> numberIn(const LV2_Atom* value, const Lv2Uris& uris)
{
    if (!value)
        return std::nullopt;
    const void* body = LV2_ATOM_BODY_CONST(value);
    if (value->type == uris.atomFloat && value->size >= sizeof(float))
        return static_cast<double>(*static_cast<const float*>(body));
    if (value->type == uris.atomDouble && value->size >= sizeof(double))
        return *static_cast<const double*>(body);
    if (value->type == uris.atomInt && value->size >= sizeof(int32_t))
        return static_cast<double>(*static_cast<const int32_t*>(body));
    if (value->type == uris.atomLong && value->size >= sizeof(int64_t))
        return static_cast<double>(*static_cast<const int64_t*>(body));
    return std::nullopt;
}

}  // namespace

std::optional<Lv2TimePosition> Lv2TimePosition::read(const LV2_Atom* atom, const Lv2Uris& uris)
{
    // The size check makes body.otype readable before the cast below.
    if (!atom || (atom->type != uris.atomObject && atom->type != uris.atomBlank) ||
        atom->size < sizeof(LV2_Atom_Object_Body))
        return std::nullopt;
    const auto* object = reinterpret_cast<const LV2_Atom_Object*>(atom);
    if (object->body.otype != uris.timePosition)
        return std::nullopt;
    Lv2TimePosition position;
    LV2_ATOM_OBJECT_FOREACH (object, property) {
        const std::optional<double> number = numberIn(&property->value, uris);
        if (!number)
            continue;
        // A key that comes again later in the object overwrites the earlier value.
        if (property->key == uris.timeFrame)
            position.frame = number;
        else if (property->key == uris.timeSpeed)
            position.speed = number;
        else if (property->key == uris.timeBar)
            position.bar = number;
        else if (property->key == uris.timeBarBeat)
            position.barBeat = number;
        else if (property->key == uris.timeBeat)
            position.beat = number;
        else if (property->key == uris.timeBeatUnit)
            position.beatUnit = number;
        else if (property->key == uris.timeBeatsPerBar)
            position.beatsPerBar = number;
        else if (property->key == uris.timeBeatsPerMinute)
            position.beatsPerMinute = number;
    }
    // An object with no recognised numbers still gives a position, with every field empty.
    return position;
}
