// What a drop carries, as the frame's client takes it: one text (kind 1, size = its
// storage's bytes) or a list of files (kind 0, size = their count) with shortcuts
// followed to their targets.
#pragma once

#include <ole2.h>

#include <cstdint>
#include <string>
#include <vector>

struct DroppedItems {
    std::vector<std::string> items;
    std::int32_t size = 0;
    std::int32_t kind = 0;
};

// Whether the data object offers a text or a file list.
bool offersDroppableItems(IDataObject* data);
// Reads the text, else the file list; false when it has neither.
bool readDroppedItems(IDataObject* data, HWND window, DroppedItems& dropped);
