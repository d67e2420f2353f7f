// The fuzzing host's URI map: each URI gets the next integer, from 1.
#pragma once

#include <lv2/urid/urid.h>

#include <string>
#include <unordered_map>

// Gives each new URI the next integer and stays alive as long as the LV2_URID_Map it hands out.
class FuzzUridMap {
public:
    FuzzUridMap()
    {
        map_.handle = this;
        // A capture-free lambda, so it converts to the C function pointer the feature needs; the
        // handle leads back to this object.
        map_.map = [](LV2_URID_Map_Handle handle, const char* uri) {
            return static_cast<FuzzUridMap*>(handle)->map(uri);
        };
    }
    FuzzUridMap(const FuzzUridMap&) = delete;
    FuzzUridMap& operator=(const FuzzUridMap&) = delete;

    LV2_URID map(const char* uri)
    {
        if (!uri)
            return 0;
        // A URI already known keeps its first id; the size is taken before insertion, so ids start
        // at 1.
        const auto [entry, added] = ids_.emplace(uri, static_cast<LV2_URID>(ids_.size() + 1));
        (void)added;
        return entry->second;
    }
    LV2_URID_Map* feature() { return &map_; }

private:
    std::unordered_map<std::string, LV2_URID> ids_;
    LV2_URID_Map map_;
};
