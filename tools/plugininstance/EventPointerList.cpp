/*
 * Lays out a VstEvents list in a byte vector: the header fields, then one pointer per event, then
 * two trailing slots. assign zero-fills the whole buffer, which leaves those slots null. point
 * fills the slots with addresses of the caller's events.
 */
#include "EventPointerList.h"

#include <cstdint>

VstEvents* EventPointerList::reset(std::size_t count)
{
    // Room for count pointers plus two, all zeroed, so slots count and count + 1 stay null.
    bytes_.assign(offsetof(VstEvents, events) + (count + 2) * sizeof(VstEvent*), 0);
    // The assign on the line above reallocates only when the list grows, so a shorter list reuses
    // the bytes already held.
    list()->numEvents = static_cast<std::int32_t>(count);
    return list();
}

VstEvent** EventPointerList::slots()
{
    return reinterpret_cast<VstEvent**>(bytes_.data() + offsetof(VstEvents, events));
}

void EventPointerList::set(std::size_t slot, VstEvent* event)
{
    slots()[slot] = event;
}

VstEvents* EventPointerList::point(const VstMidiEvent* events, std::size_t count)
{
    reset(count);
    // The interface hands events as writable records; the plug-in only reads them.
    for (std::size_t i = 0; i < count; ++i)
        set(i, reinterpret_cast<VstEvent*>(const_cast<VstMidiEvent*>(&events[i])));
    return list();
}
