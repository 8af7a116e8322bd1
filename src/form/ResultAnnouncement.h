#pragma once
// What a screen reader says of a recorded result: its four texts with their quantity names.

#include <string>

#include "controls/StringGrid.h"

namespace form {

// "12 volts, 36 watts, 4 ohms, 3 amperes" for the row 12 | 36 | 4 | 3 of the result list: each
// cell's text as recorded, in quantity order, then the quantity's unit name ("1 volt" for the
// text "1"). Cells that hold no text are left out.
std::u16string ResultAnnouncement(const controls::StringGrid& grid, int row);

}  // namespace form
