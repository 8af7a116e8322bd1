#pragma once
// The colours of the dark style "Windows11 Modern Dark" as the Linux build's style file gives
// them (resources/styles/WINDOWSMODERNDARK), written 0xRRGGBB. The Win32 window draws with these
// wherever Windows would draw its light look. Plain C++, so that a test on any platform can
// check them against the style file.

#include <cstdint>

namespace win32ui::palette {

inline constexpr std::uint32_t kWindow = 0x202020;           // Window
inline constexpr std::uint32_t kWindowText = 0xFFFFFF;       // WindowText
inline constexpr std::uint32_t kBase = 0x2B2B2B;             // Base: fields and grid
inline constexpr std::uint32_t kText = 0xFFFFFF;             // Text
inline constexpr std::uint32_t kButton = 0x2D2D2D;           // Button
inline constexpr std::uint32_t kButtonText = 0xFFFFFF;       // ButtonText
inline constexpr std::uint32_t kFrame = 0x3D3D3D;            // Mid: frames and grid lines
inline constexpr std::uint32_t kFieldUnderline = 0x9D9D9D;   // PlaceholderText
inline constexpr std::uint32_t kHighlight = 0x0067C0;        // Highlight: selection, default
inline constexpr std::uint32_t kHighlightedText = 0xFFFFFF;  // HighlightedText
inline constexpr std::uint32_t kAccent = 0x60CDFF;           // Link: the focus mark
inline constexpr std::uint32_t kDisabledText = 0x787878;     // Disabled.Text
inline constexpr std::uint32_t kDisabledBase = 0x535353;     // Disabled.Base
inline constexpr std::uint32_t kDisabledButton = 0x262626;   // Disabled.Button
// From the style sheet's rules: a disabled field's text, a disabled button's frame, a pressed
// button.
inline constexpr std::uint32_t kDisabledFieldText = 0xB4B4B4;
inline constexpr std::uint32_t kDisabledButtonFrame = 0x303030;
inline constexpr std::uint32_t kPressedButton = 0x272727;
inline constexpr std::uint32_t kPressedButtonText = 0xCECECE;
inline constexpr std::uint32_t kScrollThumb = 0x3D3D3D;  // Mid, as the frames

// Windows' COLORREF layout: red in the low byte.
constexpr std::uint32_t ToColorRef(std::uint32_t rgb) {
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

}  // namespace win32ui::palette
