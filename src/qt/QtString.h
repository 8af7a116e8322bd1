#pragma once
// The one conversion between Qt's strings and the UTF-16 text of the layers below. Both hold
// UTF-16 code units, so the text passes unchanged, unpaired surrogates included.

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace qtui {

inline QString ToQString(std::u16string_view text) {
  return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

inline std::u16string ToU16(const QString& text) {
  return text.toStdU16String();
}

// The text without a copy, valid while `text` lives unchanged.
inline std::u16string_view ToU16View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace qtui
