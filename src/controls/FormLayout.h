#pragma once
// Rectangles of the form's layout and how they follow the DPI: every length is designed in pixels
// at 96 DPI and scaled from one resolution to another by edges, so that neighbours stay
// neighbours.

namespace controls {

struct LayoutRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  constexpr int Right() const { return left + width; }
  constexpr int Bottom() const { return top + height; }
  friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

// The resolution the definition is designed for, the base of all scaling.
inline constexpr int kDesignDpi = 96;

// value * to / from, rounded to the nearest integer, halves away from zero.
int ScaleLength(int value, int to, int from);

// Scales the four edges and takes width and height as the differences of the scaled edges, so
// that neighbouring controls stay neighbours.
LayoutRect ScaleRect(const LayoutRect& rect, int to, int from);

}  // namespace controls
