/*
 * Turns the bytes of a style file into a name, an engine, a palette and a style sheet. Split cuts
 * the data at the marker line; ReadStyleName checks the two fixed first lines, and ParseStyleFile
 * relies on that check before it walks the remaining header lines. Names of the dark palette are
 * resolved both in header values and inside the style sheet. A file is taken whole or refused: an
 * unknown role, a bad colour or a missing engine gives nullopt, not a partly filled style.
 */
#include "qt/StyleFile.h"

#include <QColor>
#include <QList>
#include <QRegularExpression>
#include <array>
#include <utility>

#include "form/DarkPalette.h"

namespace qtui {

namespace {

constexpr char kSignature[] = "KESTRIN-STYLE 1";
constexpr char kStyleSheetMarker[] = "[StyleSheet]";

// The header keys accepted as colour roles, matched with case; a key missing here makes the file
// malformed, unless it is Engine.
const std::array<std::pair<const char*, QPalette::ColorRole>, 20> kRoles{{
    {"Window", QPalette::Window},
    {"WindowText", QPalette::WindowText},
    {"Base", QPalette::Base},
    {"AlternateBase", QPalette::AlternateBase},
    {"ToolTipBase", QPalette::ToolTipBase},
    {"ToolTipText", QPalette::ToolTipText},
    {"PlaceholderText", QPalette::PlaceholderText},
    {"Text", QPalette::Text},
    {"Button", QPalette::Button},
    {"ButtonText", QPalette::ButtonText},
    {"BrightText", QPalette::BrightText},
    {"Light", QPalette::Light},
    {"Midlight", QPalette::Midlight},
    {"Dark", QPalette::Dark},
    {"Mid", QPalette::Mid},
    {"Shadow", QPalette::Shadow},
    {"Highlight", QPalette::Highlight},
    {"HighlightedText", QPalette::HighlightedText},
    {"Link", QPalette::Link},
    {"LinkVisited", QPalette::LinkVisited},
}};

std::optional<QPalette::ColorRole> RoleNamed(const QString& name) {
  for (const auto& [roleName, role] : kRoles) {
    if (name == QLatin1String(roleName)) {
      return role;
    }
  }
  return std::nullopt;
}

// An unknown name gives an invalid QColor, which callers detect with isValid().
QColor FromPalette(const QString& name) {
  const std::optional<form::Rgb> rgb = form::DarkColour(name.toStdString());
  return rgb ? QColor(rgb->red, rgb->green, rgb->blue) : QColor();
}

// "#rrggbb", or "$Name" for a colour of the dark palette; invalid when it is neither.
QColor ColourValue(const QString& value) {
  return value.startsWith(QLatin1Char('$')) ? FromPalette(value.mid(1)) : QColor::fromString(value);
}

// The style sheet with each $Name replaced by its colour; nullopt when a name is not in the
// palette.
std::optional<QString> ResolvePaletteNames(const QString& styleSheet) {
  // A name is the run of letters after the $, so a digit or punctuation ends it; a $ with no
  // letter after it stays in the text.
  static const QRegularExpression reference(QStringLiteral("\\$([A-Za-z]+)"));
  QString resolved;
  qsizetype copied = 0;
  for (const QRegularExpressionMatch& match : reference.globalMatch(styleSheet)) {
    const QColor colour = FromPalette(match.captured(1));
    if (!colour.isValid()) {
      return std::nullopt;
    }
    // copied is where the unread source begins. If Text is in the palette, "color: $Text;" yields
    // "color: " and the colour as #rrggbb, and copied moves from 0 to 12, which leaves ";" for the
    // tail.
    resolved += QStringView(styleSheet).mid(copied, match.capturedStart() - copied);
    resolved += colour.name();
    copied = match.capturedEnd();
  }
  resolved += QStringView(styleSheet).mid(copied);
  return resolved;
}

// The header lines up to the style sheet marker, and the style sheet after it.
struct Sections {
  QList<QByteArray> header;
  QByteArray styleSheet;
};

// Without a marker line, every line counts as header and the style sheet stays empty.
std::optional<Sections> Split(const QByteArray& data) {
  Sections sections;
  qsizetype start = 0;
  while (start < data.size()) {
    qsizetype end = data.indexOf('\n', start);
    if (end < 0) {
      end = data.size();
    }
    // Trimming drops the carriage return of a CRLF file, so the signature and marker still match.
    const QByteArray line = data.mid(start, end - start).trimmed();
    start = end + 1;
    if (line == kStyleSheetMarker) {
      sections.styleSheet = data.mid(start);
      return sections;
    }
    sections.header.append(line);
  }
  return sections;
}

std::optional<std::pair<QString, QString>> KeyValue(const QByteArray& line) {
  const qsizetype colon = line.indexOf(':');
  // Refuses a line with no colon or with nothing before it. The first colon splits, so a value may
  // contain others.
  if (colon <= 0) {
    return std::nullopt;
  }
  return std::pair{QString::fromUtf8(line.left(colon).trimmed()),
                   QString::fromUtf8(line.mid(colon + 1).trimmed())};
}

}  // namespace

std::optional<QString> ReadStyleName(const QByteArray& data) {
  // The name stands on the second line, so the start of the data is enough and a long style sheet
  // is not split for it.
  const std::optional<Sections> sections = Split(data.left(4096));
  if (!sections || sections->header.size() < 2 || sections->header[0] != kSignature) {
    return std::nullopt;
  }
  const auto entry = KeyValue(sections->header[1]);
  if (!entry || entry->first != QLatin1String("Name") || entry->second.isEmpty()) {
    return std::nullopt;
  }
  return entry->second;
}

std::optional<StyleFile> ParseStyleFile(const QByteArray& data) {
  const std::optional<QString> name = ReadStyleName(data);
  const std::optional<Sections> sections = Split(data);
  if (!name || !sections) {
    return std::nullopt;
  }
  const std::optional<QString> styleSheet =
      ResolvePaletteNames(QString::fromUtf8(sections->styleSheet));
  if (!styleSheet) {
    return std::nullopt;
  }
  StyleFile style{*name, {}, QPalette(), *styleSheet};
  // Held back until the loop ends: setColor without a group also writes the disabled group, so a
  // "Text" line would undo an earlier "Disabled.Text".
  QList<std::pair<QPalette::ColorRole, QColor>> disabledColours;
  for (qsizetype i = 2; i < sections->header.size(); ++i) {
    const QByteArray& line = sections->header[i];
    if (line.isEmpty() || line.startsWith('#')) {
      continue;
    }
    const auto entry = KeyValue(line);
    if (!entry) {
      return std::nullopt;
    }
    const auto& [key, value] = *entry;
    if (key == QLatin1String("Engine")) {
      style.engine = value;
      continue;
    }
    const bool disabled = key.startsWith(QLatin1String("Disabled."));
    // 9 is the length of "Disabled.", so "Disabled.Text" looks up "Text".
    const std::optional<QPalette::ColorRole> role = RoleNamed(disabled ? key.mid(9) : key);
    const QColor colour = ColourValue(value);
    if (!role || !colour.isValid()) {
      return std::nullopt;
    }
    if (disabled) {
      disabledColours.append({*role, colour});
    } else {
      style.palette.setColor(*role, colour);  // every colour group
    }
  }
  // Disabled colours override, wherever they stand in the file.
  for (const auto& [role, colour] : disabledColours) {
    style.palette.setColor(QPalette::Disabled, role, colour);
  }
  if (style.engine.isEmpty()) {
    return std::nullopt;
  }
  return style;
}

}  // namespace qtui
