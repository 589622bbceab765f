/*
 * Gives GoogleTest PrintTo overloads, found by argument-dependent lookup in winkvor, so that a
 * failed comparison shows field values. The int{} conversions print small values as numbers, not
 * characters.
 */
#pragma once

#include "start_exit/state_file.h"

#include <ostream>

namespace winkvor {

// Readable failure messages for records and preselections.
inline void PrintTo(const StateRecord& r, std::ostream* os) {
    *os << "{last " << r.last_number << ", style " << r.style_index << ", on top " << int{r.on_top}
        << ", reserved " << int{r.reserved[0]} << ' ' << int{r.reserved[1]} << ' '
        << int{r.reserved[2]} << '}';
}

inline void PrintTo(const Preselection& p, std::ostream* os) {
    *os << "{page " << p.page_index << ", selection " << p.selection << '}';
}

} // namespace winkvor
