#pragma once
// What a one-line entry field keeps of a pasted or dropped text: what stands before its first
// line break (CR or LF). A value copied from a spreadsheet cell or a terminal carries one.

#include <QString>

namespace qtui {

QString PastedText(const QString& text);

}  // namespace qtui
