// An index path: a section and an item (the row of a table).
#pragma once

#include <cstdint>

struct NSIndexPath {
    std::int64_t section = 0;
    std::int64_t item = 0;  // also the row of a table
    std::int64_t row() const { return item; }
    bool operator==(const NSIndexPath&) const = default;
};
