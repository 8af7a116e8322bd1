// The visual style: carried, missing or broken.

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Exceptions.h"
#include "form/DarkPalette.h"
#include "qt/KestrinFixture.h"
#include "qt/StyleFile.h"
#include "qt/StyleManager.h"

namespace ui_test {
namespace {

// Follows the visual style from its file to the drawn pixels and to the exit code of a run. The
// parser and the style manager are tested on their own with good and damaged input, while the
// fixture tests start the real window and inspect palettes, grabbed images and the dialogs seen on
// the way. Contrast is measured on rendered fields through luminance helpers, so style sheet and
// palette are judged together. The look belongs to the whole application, so tests that change it
// outside the usual start have to reset it before the next one.
constexpr char kStyle[] = "Windows11 Modern Dark";

// Lightness runs from 0 to 255, so dark means the lowest quarter: #202020 has 32 and passes.
bool IsDark(const QColor& colour) {
  return colour.lightness() < 64;
}

// A box without an owner window stands in the middle of the screen, to the pixel.
void ExpectCentred(const SeenDialog& box) {
  // An empty area has no useful centre to compare with. The tolerance of one pixel absorbs the
  // rounding of integer centres when a size is even.
  ASSERT_FALSE(box.area.isEmpty());
  EXPECT_LE((box.geometry.center() - box.area.center()).manhattanLength(), 1)
      << box.geometry.x() << "," << box.geometry.y() << " " << box.geometry.width() << "x"
      << box.geometry.height();
}

class StyleTest : public KestrinFixture {};

// WCAG's relative luminance of a drawn pixel.
double Luminance(QRgb pixel) {
  // Scales a channel to the range 0 to 1 and undoes the sRGB curve, since luminance adds up in
  // linear light. The three weights sum to 1, so black gives 0 and white gives 1.
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
         0.0722 * linear(qBlue(pixel));
}

// The order of the arguments doesn't matter, and the result is never below 1. White on black gives
// 1.05 / 0.05 = 21; the added 0.05 also keeps black from dividing by zero.
double ContrastRatio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// An entry field as it is drawn: the fill in its middle, the brightest pixel of its edge (the
// outer two pixels) and the brightest pixel inside it (its text, if any).
struct FieldLook {
  double fill = 0;
  double edge = 0;
  double inside = 0;
};

// Renders the widget into an image, which works for a field that was never shown, and sorts each
// pixel into edge or inside. Because it keeps the brightest pixel, it finds text and edges only
// where they are lighter than the fill, as in a dark style.
FieldLook Look(QLineEdit* field) {
  const QImage image = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The image is in device pixels, so the two-pixel edge grows with the screen's ratio and is
  // rounded up: 2 at 1.0, 3 at 1.25 and 4 at 2.0.
  const int ring = static_cast<int>(std::ceil(2 * field->devicePixelRatioF()));
  FieldLook look;
  // Sampled at half height but near the right end, just inside the edge, where a short
  // left-aligned text doesn't reach.
  look.fill = Luminance(image.pixel(image.width() - 2 * ring, image.height() / 2));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool onEdge =
          x < ring || y < ring || x >= image.width() - ring || y >= image.height() - ring;
      double& brightest = onEdge ? look.edge : look.inside;
      // The fill counts as inside too, so an empty field reports about its fill here and not zero.
      brightest = std::max(brightest, Luminance(image.pixel(x, y)));
    }
  }
  return look;
}

TEST_F(StyleTest, TheCarriedStyleIsAppliedBeforeTheWindowExists) {
  Start();
  EXPECT_TRUE(dialogs_.Seen().empty());
  // An empty list of dialogs alone wouldn't prove that the style was applied, so its name, the
  // style sheet and the palette are checked as well.
  EXPECT_EQ(kestrin_->Styles().ActiveStyleName(), QString::fromLatin1(kStyle));
  EXPECT_FALSE(qApp->styleSheet().isEmpty());
  EXPECT_TRUE(IsDark(Window().palette().color(QPalette::Window)));
  EXPECT_TRUE(IsDark(Form().VoltEdt->palette().color(QPalette::Base)));
  EXPECT_FALSE(IsDark(Form().VoltEdt->palette().color(QPalette::Text)));
  // The first frame is already dark.
  const QImage frame = Window().grab().toImage();
  EXPECT_TRUE(IsDark(frame.pixelColor(2, 2)));
}

// The eye goes to the fields that take input: a disabled one recedes (no lighter fill, a dimmed
// edge and text) and still differs visibly from an enabled one.
TEST_F(StyleTest, ADisabledFieldRecedesBehindAnEnabledOne) {
  Start();
  QLineEdit* const ampere = Form().AmpereEdt;
  ASSERT_TRUE(ampere->isEnabled());
  // A focused field may be drawn with a different edge, which would spoil the comparison.
  ASSERT_FALSE(ampere->hasFocus());
  // Measured before any value is typed, because the second value disables this very field.
  const FieldLook enabled = Look(ampere);
  // Two given values leave the other two fields disabled, empty as they were.
  Type(Form().VoltEdt, QStringLiteral("12"));
  Type(Form().OhmEdt, QStringLiteral("4"));
  ASSERT_FALSE(ampere->isEnabled());
  ASSERT_TRUE(ampere->text().isEmpty());
  const FieldLook disabled = Look(ampere);
  const double window = Luminance(Window().palette().color(QPalette::Window).rgb());

  // Together these two bounds place the disabled fill between the window's background and the
  // enabled fill.
  EXPECT_LE(disabled.fill, enabled.fill) << "the disabled field is drawn lighter";
  EXPECT_GE(disabled.fill, window);
  EXPECT_LT(disabled.edge, enabled.edge);
  EXPECT_GE(ContrastRatio(enabled.edge, disabled.edge), 3.0)
      << "enabled edge " << enabled.edge << ", disabled edge " << disabled.edge;

  // Text: the same digits in an enabled and a disabled field under the applied style.
  QLineEdit on(QStringLiteral("88"));
  QLineEdit off(QStringLiteral("88"));
  off.setEnabled(false);
  for (QLineEdit* field : {&on, &off}) {
    field->resize(ampere->size());
  }
  const FieldLook onLook = Look(&on);
  const FieldLook offLook = Look(&off);
  EXPECT_LT(offLook.inside, onLook.inside);
  // Dimmed, yet legible on its fill.
  EXPECT_GE(ContrastRatio(offLook.inside, offLook.fill), 3.0)
      << "text " << offLook.inside << " on " << offLook.fill;
}

TEST_F(StyleTest, WithoutTheStyleAnErrorBoxThenTheSystemLookAndAWorkingCalculator) {
  // Has to be read before Start, which may replace the application's palette.
  const QColor systemWindow = QApplication::palette().color(QPalette::Window);
  // The box appears while Start is still running, so it must be expected beforehand.
  dialogs_.Expect();
  Start(kNoStyles);
  ASSERT_EQ(dialogs_.Seen().size(), 1u);
  const SeenDialog& box = dialogs_.Seen()[0];
  EXPECT_EQ(box.title, QStringLiteral("Error"));
  EXPECT_EQ(box.text, QStringLiteral("Style 'Windows11 Modern Dark' not found"));
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttons, QStringList({"&Close"}));
  EXPECT_TRUE(box.modal);
  ExpectCentred(box);

  EXPECT_EQ(kestrin_->Styles().ActiveStyleName(), QString());
  EXPECT_EQ(Window().palette().color(QPalette::Window), systemWindow);
  Type(Form().VoltEdt, QStringLiteral("12"));
  Type(Form().OhmEdt, QStringLiteral("4"));
  Click(Form().CalculateBtn);
  // The calculator has to work without the style as well: 12 squared divided by 4 is 36.
  EXPECT_EQ(Form().ResultGrid->model()->index(0, 1).data().toString(), QStringLiteral("36"));
}

struct BrokenCase {
  const char* name;
  QString directory;
  QString message;
};

TEST(StyleManagerTest, AStyleFileThatCannotBeLoadedFailsWithItsResourceNames) {
  // One failing style is reported in the singular and in quotation marks, several in the plural,
  // separated by commas and without quotation marks.
  const BrokenCase cases[] = {
      {"no style file at all", ":/kestrin-test/broken-styles",
       "Unable to load style 'WINDOWSMODERNDARK'"},
      {"a malformed colour", ":/kestrin-test/unloadable-styles",
       "Unable to load style 'WINDOWSMODERNDARK'"},
      {"a name taken, a name missing", ":/kestrin-test/several-broken-styles",
       "Unable to load styles: WINDOWSPOLARLIGHT2, WINDOWSWHITESMOKE"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    qtui::StyleManager styles(c.directory);
    try {
      styles.TrySetStyle(QString::fromLatin1(kStyle), false);
      // Records the failure without leaving the test, so the reset below and the remaining cases
      // still run.
      ADD_FAILURE() << "no exception";
    } catch (const rtl::EStyleEngineException& e) {
      EXPECT_EQ(QString::fromStdU16String(e.Message()), c.message);
    }
    // This test has no fixture to restore the look, and what one case leaves behind could reach
    // the next.
    ResetApplicationLook();
  }
}

TEST(StyleManagerTest, StylesRegisterByTheirStoredNameAndMatchIgnoringCase) {
  qtui::StyleManager styles(kBuiltInStyles);
  EXPECT_EQ(styles.StyleNames(), QStringList({kStyle}));
  // The name is matched in any case, but the active name keeps its stored spelling. An unknown
  // name returns false instead of throwing and leaves the active style in place.
  EXPECT_TRUE(styles.TrySetStyle(QStringLiteral("WINDOWS11 modern dark"), false));
  EXPECT_EQ(styles.ActiveStyleName(), QString::fromLatin1(kStyle));
  EXPECT_FALSE(styles.TrySetStyle(QStringLiteral("Windows10 Blue Whale"), false));
  EXPECT_EQ(styles.ActiveStyleName(), QString::fromLatin1(kStyle));  // unchanged
  ResetApplicationLook();
}

// A file can register and still fail to load, since reading the name doesn't check the rest. No
// case here loads without registering.
struct StyleFileCase {
  const char* name;
  QByteArray data;
  bool registers;  // signature and name are fine
  bool loads;      // the whole file is fine
};

TEST(StyleFileTest, OnlyAWellFormedFileLoads) {
  // Signature and name are valid here, so a case built on this head can fail only through the
  // lines after it.
  const QByteArray head = "KESTRIN-STYLE 1\nName: Night\n";
  // The checks below the loop pick cases 0 and 8 by position, so a new case belongs at the end.
  const StyleFileCase cases[] = {
      {"complete",
       head + "Engine: Fusion\nWindow: #202020\nDisabled.Text: #787878\n"
              "[StyleSheet]\nQLineEdit { border: 0; }\n",
       true, true},
      {"another signature", "VCL_STYLE 2.0\nName: Night\nEngine: Fusion\n", false, false},
      {"no name", "KESTRIN-STYLE 1\nEngine: Fusion\n", false, false},
      {"empty name", "KESTRIN-STYLE 1\nName:\nEngine: Fusion\n", false, false},
      {"no engine", head + "Window: #202020\n", true, false},
      {"unknown colour role", head + "Engine: Fusion\nWallpaper: #202020\n", true, false},
      {"malformed colour", head + "Engine: Fusion\nWindow: dark\n", true, false},
      {"line without a colon", head + "Engine: Fusion\nWindow #202020\n", true, false},
      {"palette names",
       head + "Engine: Fusion\nWindow: $Window\nDisabled.Text: $DisabledText\n"
              "[StyleSheet]\nQLineEdit { color: $Text; border: 1px solid $DisabledFrame; }\n",
       true, true},
      {"a colour not in the palette", head + "Engine: Fusion\nWindow: $Wallpaper\n", true, false},
      {"a style sheet colour not in the palette",
       head + "Engine: Fusion\n[StyleSheet]\nQLineEdit { color: $Grey; }\n", true, false},
      {"empty", "", false, false},
  };
  for (const StyleFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qtui::ReadStyleName(c.data).has_value(), c.registers);
    EXPECT_EQ(qtui::ParseStyleFile(c.data).has_value(), c.loads);
  }
  const auto style = qtui::ParseStyleFile(cases[0].data);
  ASSERT_TRUE(style.has_value());
  EXPECT_EQ(style->name, QStringLiteral("Night"));
  EXPECT_EQ(style->engine, QStringLiteral("Fusion"));
  // A bare role must reach the active group, while the prefix "Disabled." addresses the disabled
  // one.
  EXPECT_EQ(style->palette.color(QPalette::Active, QPalette::Window), QColor(0x20, 0x20, 0x20));
  EXPECT_EQ(style->palette.color(QPalette::Disabled, QPalette::Text), QColor(0x78, 0x78, 0x78));
  EXPECT_EQ(style->styleSheet, QStringLiteral("QLineEdit { border: 0; }\n"));

  // Case 8 names its colours with a dollar sign. The names are resolved in the palette lines and
  // inside the style sheet alike, where $Text becomes #ffffff and $DisabledFrame becomes #303030.
  const auto named = qtui::ParseStyleFile(cases[8].data);
  ASSERT_TRUE(named.has_value());
  EXPECT_EQ(named->palette.color(QPalette::Active, QPalette::Window), QColor(0x20, 0x20, 0x20));
  EXPECT_EQ(named->palette.color(QPalette::Disabled, QPalette::Text), QColor(0x78, 0x78, 0x78));
  EXPECT_EQ(named->styleSheet,
            QStringLiteral("QLineEdit { color: #ffffff; border: 1px solid #303030; }\n"));
}

// The carried style takes every colour from the palette that other platforms' windows share.
TEST(StyleFileTest, TheCarriedStyleNamesEveryColourFromTheSharedPalette) {
  QFile file(kBuiltInStyles + QStringLiteral("/WINDOWSMODERNDARK"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray data = file.readAll();
  // Finds a colour written out as # with three to eight hexadecimal digits, such as #fff or
  // #202020. One match is enough to fail, and the message shows it.
  const QRegularExpressionMatch literal =
      QRegularExpression(QStringLiteral("#[0-9A-Fa-f]{3,8}\\b")).match(QString::fromUtf8(data));
  EXPECT_FALSE(literal.hasMatch()) << literal.captured().toStdString();
  const auto style = qtui::ParseStyleFile(data);
  ASSERT_TRUE(style.has_value());
  for (const auto& [role, name] :
       {std::pair{QPalette::Window, "Window"}, std::pair{QPalette::Base, "Field"},
        std::pair{QPalette::Text, "Text"}}) {
    // The result is dereferenced at once, so each name listed above must exist in the shared
    // palette. The names needn't equal Qt's roles: Base takes its colour from "Field".
    const form::Rgb rgb = *form::DarkColour(name);
    EXPECT_EQ(style->palette.color(QPalette::Active, role), QColor(rgb.red, rgb.green, rgb.blue))
        << name;
  }
}

TEST_F(StyleTest, ABrokenStyleEndsStartUpWithTheApplicationErrorReportAndExitCodeOne) {
  dialogs_.Expect();
  // Calls Run directly because the exit code is what matters here. The exception must not escape
  // it, but turn into one box and the code 1.
  const int code = qtui::Run({QStringLiteral(":/kestrin-test/broken-styles"), kExecutable});
  EXPECT_EQ(code, 1);
  ASSERT_EQ(dialogs_.Seen().size(), 1u);
  const SeenDialog& box = dialogs_.Seen()[0];
  EXPECT_EQ(box.title, QStringLiteral("Application Error"));
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  ExpectCentred(box);
  const QStringList lines = box.text.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2);
  // The address differs between runs, so only its form is checked: upper-case hexadecimal digits,
  // then a full stop.
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^Exception EStyleEngineException in module Kestrin at "
                                        "[0-9A-F]+\\.$"))
          .match(lines[0])
          .hasMatch())
      << lines[0].toStdString();
  // Ends in a quotation mark already, so the full stop rule adds nothing.
  EXPECT_EQ(lines[1], QStringLiteral("Unable to load style 'WINDOWSMODERNDARK'"));
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
              std::none_of(QApplication::topLevelWidgets().begin(),
                           QApplication::topLevelWidgets().end(),
                           [](const QWidget* w) { return w->objectName() == "Form1"; }));
  ResetApplicationLook();
}

TEST_F(StyleTest, ClosingTheWindowEndsTheRunWithExitCodeZero) {
  // Run doesn't return until the application ends, so the closing is queued first and takes place
  // once the event loop turns.
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QStringLiteral("Form1")) {
        widget->close();
      }
    }
  });
  // The setting is shared by all tests in the process, so it is put back after the run. It has to
  // be on meanwhile, or closing the last window wouldn't end the event loop.
  const bool quitOnClose = QApplication::quitOnLastWindowClosed();
  QApplication::setQuitOnLastWindowClosed(true);
  const int code = qtui::Run({kBuiltInStyles, kExecutable});
  QApplication::setQuitOnLastWindowClosed(quitOnClose);
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace ui_test
