#pragma once
// The colours of the dark look, for every platform's window: the Qt style file refers to them by
// name ($Field, $DisabledText, ...), a window drawn by the program itself paints with them. They
// follow the modern Windows dark theme; a disabled control is dimmer than an enabled one, never
// lighter, so the eye goes to the fields that take input.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace form {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;

  // 0x00BBGGRR: red in the low byte, as the form's colours (and a Win32 COLORREF) hold it.
  constexpr std::uint32_t Packed() const {
    return red | (static_cast<std::uint32_t>(green) << 8U) |
           (static_cast<std::uint32_t>(blue) << 16U);
  }
  constexpr bool operator==(const Rgb&) const = default;
};

struct NamedColour {
  std::string_view name;
  Rgb rgb;
};

// Every colour of the look with the name a style file gives it.
inline constexpr std::array<NamedColour, 22> kDarkPalette{{
    {"Window", {0x20, 0x20, 0x20}},
    {"Text", {0xff, 0xff, 0xff}},
    {"SecondaryText", {0x9d, 0x9d, 0x9d}},  // placeholders; an enabled field's bottom edge
    {"Field", {0x2b, 0x2b, 0x2b}},          // entry fields, the grid, tool tips
    {"AlternateField", {0x32, 0x32, 0x32}},
    {"Frame", {0x3d, 0x3d, 0x3d}},  // edges of fields, buttons, group boxes; grid lines
    {"Light", {0x45, 0x45, 0x45}},
    {"Midlight", {0x38, 0x38, 0x38}},
    {"Dark", {0x1a, 0x1a, 0x1a}},
    {"Shadow", {0x00, 0x00, 0x00}},
    {"Button", {0x2d, 0x2d, 0x2d}},
    {"ButtonHover", {0x32, 0x32, 0x32}},
    {"ButtonPressed", {0x27, 0x27, 0x27}},
    {"ButtonPressedText", {0xce, 0xce, 0xce}},
    {"Accent", {0x00, 0x67, 0xc0}},  // selection, the default button
    {"AccentHover", {0x19, 0x75, 0xc5}},
    {"AccentLight", {0x60, 0xcd, 0xff}},  // focus edges, links
    {"AccentLightVisited", {0x99, 0xeb, 0xff}},
    // Disabled: darker than the enabled field and no light bottom edge; text and frame dimmed.
    {"DisabledField", {0x26, 0x26, 0x26}},
    {"DisabledFrame", {0x30, 0x30, 0x30}},
    {"DisabledText", {0x78, 0x78, 0x78}},
    {"DisabledHighlight", {0x3d, 0x3d, 0x3d}},
}};

constexpr std::optional<Rgb> DarkColour(std::string_view name) {
  for (const NamedColour& colour : kDarkPalette) {
    if (colour.name == name) {
      return colour.rgb;
    }
  }
  return std::nullopt;
}

}  // namespace form
