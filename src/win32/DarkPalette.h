#pragma once
// The dark look's colours (form/DarkPalette.h, which the Qt style file also reads) under the
// names the Win32 window draws with, written 0xRRGGBB. The window paints with these wherever
// Windows would draw its light look.

#include <cstdint>
#include <string_view>

#include "form/DarkPalette.h"

namespace win32ui::palette {

// 0xRRGGBB of a colour of the look; a name it lacks does not compile.
consteval std::uint32_t Named(std::string_view name) {
  const form::Rgb rgb = form::DarkColour(name).value();
  return (static_cast<std::uint32_t>(rgb.red) << 16U) |
         (static_cast<std::uint32_t>(rgb.green) << 8U) | rgb.blue;
}

inline constexpr std::uint32_t kWindow = Named("Window");
inline constexpr std::uint32_t kWindowText = Named("Text");
inline constexpr std::uint32_t kBase = Named("Field");  // fields and grid
inline constexpr std::uint32_t kText = Named("Text");
inline constexpr std::uint32_t kButton = Named("Button");
inline constexpr std::uint32_t kButtonText = Named("Text");
inline constexpr std::uint32_t kFrame = Named("Frame");  // frames and grid lines
inline constexpr std::uint32_t kFieldUnderline = Named("SecondaryText");
inline constexpr std::uint32_t kHighlight = Named("Accent");  // selection, the default button
inline constexpr std::uint32_t kHighlightedText = Named("Text");
inline constexpr std::uint32_t kAccent = Named("AccentLight");  // the focus mark
// Disabled controls recede: darker than enabled ones, text and frame dimmed.
inline constexpr std::uint32_t kDisabledText = Named("DisabledText");
inline constexpr std::uint32_t kDisabledBase = Named("DisabledField");
inline constexpr std::uint32_t kDisabledFrame = Named("DisabledFrame");
inline constexpr std::uint32_t kDisabledButton = Named("DisabledField");
inline constexpr std::uint32_t kDisabledFieldText = Named("DisabledText");
inline constexpr std::uint32_t kDisabledButtonFrame = Named("DisabledFrame");
inline constexpr std::uint32_t kPressedButton = Named("ButtonPressed");
inline constexpr std::uint32_t kPressedButtonText = Named("ButtonPressedText");
inline constexpr std::uint32_t kScrollThumb = Named("Frame");

// Windows' COLORREF layout: red in the low byte.
constexpr std::uint32_t ToColorRef(std::uint32_t rgb) {
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

}  // namespace win32ui::palette
