#pragma once
// Where the window and its controls stand, in pixels at 96 DPI, as the form definition places
// them: the one table every front end builds its window from. Positions are relative to the
// control's parent; the result grid and "Copy to Clipboard" sit inside the group box.

namespace controls {

struct LayoutRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

// The resolution the definition is designed for, the base of all scaling.
inline constexpr int kDesignDpi = 96;

inline constexpr int kClientWidth = 476;
inline constexpr int kClientHeight = 562;
// The window's outer top-left corner on the screen; never scaled.
inline constexpr int kWindowLeft = 551;
inline constexpr int kWindowTop = 312;
// The font's character height, and the grid's default row height.
inline constexpr int kFontHeight = 12;
inline constexpr int kGridDefaultRowHeight = 24;

inline constexpr LayoutRect kLabel1{171, 19, 25, 15};
inline constexpr LayoutRect kLabel2{171, 59, 30, 15};
inline constexpr LayoutRect kLabel3{171, 99, 32, 15};
inline constexpr LayoutRect kLabel4{171, 139, 47, 15};
inline constexpr LayoutRect kVoltEdt{19, 16, 121, 23};
inline constexpr LayoutRect kWattEdt{19, 56, 121, 23};
inline constexpr LayoutRect kOhmEdt{19, 96, 121, 23};
inline constexpr LayoutRect kAmpereEdt{19, 136, 121, 23};
inline constexpr LayoutRect kCalculateBtn{259, 79, 97, 25};
inline constexpr LayoutRect kGroupBox1{8, 192, 441, 362};
inline constexpr LayoutRect kResultGrid{24, 32, 393, 281};  // in GroupBox1
inline constexpr LayoutRect kCopyBtn{156, 319, 129, 25};    // in GroupBox1

// value * to / from, rounded to the nearest integer, halves away from zero.
int ScaleLength(int value, int to, int from);

// Scales the four edges and takes width and height as the differences of the scaled edges, so
// that neighbouring controls stay neighbours.
LayoutRect ScaleRect(const LayoutRect& rect, int to, int from);

}  // namespace controls
