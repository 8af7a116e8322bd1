#pragma once
// A visual style as the executable carries it: a small text file that names itself.
//
//   KESTRIN-STYLE 1
//   Name: <the style's name>
//   Engine: <the Qt style the look builds on, e.g. Fusion>
//   <Role>: #rrggbb            palette colours, e.g. Window, Text, Highlight
//   Disabled.<Role>: #rrggbb   colours of disabled controls
//   [StyleSheet]
//   <a Qt style sheet, to the end of the file>
//
// Wherever a colour stands, $Name may stand instead for that colour of the dark palette
// (form/DarkPalette.h), which other platforms' windows share; an unknown name is malformed.

#include <QByteArray>
#include <QPalette>
#include <QString>
#include <optional>

namespace qtui {

struct StyleFile {
  QString name;
  QString engine;
  QPalette palette;
  QString styleSheet;
};

// Reads only the signature and the name, which is all registration needs; nullopt when the data
// is no style file.
std::optional<QString> ReadStyleName(const QByteArray& data);

// Reads the whole style; nullopt when any line is malformed.
std::optional<StyleFile> ParseStyleFile(const QByteArray& data);

}  // namespace qtui
