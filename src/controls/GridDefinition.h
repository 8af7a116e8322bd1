#pragma once
// The result grid as the form definition creates it, before the window's set-up: four columns
// of the default width and 100 rows. The control model and the real widgets both start here.

namespace controls {

inline constexpr int kGridColCount = 4;
inline constexpr int kGridRowCount = 100;
inline constexpr int kGridDefaultColWidth = 75;

}  // namespace controls
