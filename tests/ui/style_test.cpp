// The visual style: carried, missing or broken.

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "core/Exceptions.h"
#include "qt/StyleFile.h"
#include "qt/StyleManager.h"
#include "ui/KestrinFixture.h"

namespace ui_test {
namespace {

// The name stored inside the style file, which differs from the resource name WINDOWSMODERNDARK
// that the load errors quote.
constexpr char kStyle[] = "Windows11 Modern Dark";

// Lightness runs from 0 to 255, so dark means the lowest quarter: #202020 has lightness 32 and
// passes.
bool IsDark(const QColor& colour) {
  return colour.lightness() < 64;
}

// A box without an owner window stands in the middle of the screen, to the pixel.
void ExpectCentred(const SeenDialog& box) {
  // A fatal assertion leaves only this helper; the calling test carries on with its next line.
  ASSERT_FALSE(box.area.isEmpty());
  // QRect::center() works in whole pixels, so an odd size inside an even one can be off by one. A
  // Manhattan length of 1 allows that in x or in y, not in both.
  EXPECT_LE((box.geometry.center() - box.area.center()).manhattanLength(), 1)
      << box.geometry.x() << "," << box.geometry.y() << " " << box.geometry.width() << "x"
      << box.geometry.height();
}

// Adds no SetUp, so each test brings the program up its own way: Start() with the carried style,
// Start(kNoStyles), or qtui::Run for the exit code.
class StyleTest : public KestrinFixture {};

// WCAG's relative luminance of the widget's mean colour, as it is drawn.
double MeanLuminance(QWidget* widget) {
  // The widget must have a size: with no pixels the mean below would divide by zero.
  const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  double sum[3] = {0, 0, 0};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      sum[0] += qRed(pixel);
      sum[1] += qGreen(pixel);
      sum[2] += qBlue(pixel);
    }
  }
  const double pixels = static_cast<double>(image.width()) * image.height();
  const auto linear = [pixels](double channelSum) {
    // The mean is taken over the encoded channel values and made linear afterwards. A mean of 32
    // gives c = 0.125, above the threshold, and so about 0.0144.
    const double c = channelSum / pixels / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so black gives 0 and white gives 1.
  return 0.2126 * linear(sum[0]) + 0.7152 * linear(sum[1]) + 0.0722 * linear(sum[2]);
}

// The order of the arguments does not matter and the result is at least 1; black against white
// gives 1.05 / 0.05 = 21. It cannot tell which of the two is lighter.
double ContrastRatio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST_F(StyleTest, TheCarriedStyleIsAppliedBeforeTheWindowExists) {
  Start();
  // A style that could not be found would have opened an error box during the start.
  EXPECT_TRUE(dialogs_.Seen().empty());
  EXPECT_EQ(kestrin_->Styles().ActiveStyleName(), QString::fromLatin1(kStyle));
  EXPECT_FALSE(qApp->styleSheet().isEmpty());
  EXPECT_TRUE(IsDark(Window().palette().color(QPalette::Window)));
  EXPECT_TRUE(IsDark(Form().VoltEdt->palette().color(QPalette::Base)));
  EXPECT_FALSE(IsDark(Form().VoltEdt->palette().color(QPalette::Text)));
  // The first frame is already dark.
  const QImage frame = Window().grab().toImage();
  EXPECT_TRUE(IsDark(frame.pixelColor(2, 2)));
}

TEST_F(StyleTest, ADisabledFieldStandsClearlyApartFromAnEnabledOne) {
  Start();
  QLineEdit* const ampere = Form().AmpereEdt;
  ASSERT_TRUE(ampere->isEnabled());
  // A focused field may be drawn differently, so both measurements are taken without the focus and
  // differ only in the enabled state.
  ASSERT_FALSE(ampere->hasFocus());
  const double enabled = MeanLuminance(ampere);
  // Two given values leave the other two fields disabled, empty as they were.
  Type(Form().VoltEdt, QStringLiteral("12"));
  // The second value is what disables the field, so the enabled look has to be measured before
  // this.
  Type(Form().OhmEdt, QStringLiteral("4"));
  ASSERT_FALSE(ampere->isEnabled());
  // With no text in the field, no glyphs shift the mean colour.
  ASSERT_TRUE(ampere->text().isEmpty());
  const double disabled = MeanLuminance(ampere);
  // If the enabled field had luminance 0.0144, the disabled one would need at least 1.5 * 0.0644 -
  // 0.05, about 0.047.
  EXPECT_GE(ContrastRatio(enabled, disabled), 1.5)
      << "enabled " << enabled << ", disabled " << disabled;
  // Lighter, as the dark look greys out what is unavailable; the window stays dark around it.
  EXPECT_GT(disabled, enabled);
  EXPECT_TRUE(IsDark(Window().palette().color(QPalette::Window)));
}

TEST_F(StyleTest, WithoutTheStyleAnErrorBoxThenTheSystemLookAndAWorkingCalculator) {
  // Read before the start, as the palette to compare with once the style has failed to apply.
  const QColor systemWindow = QApplication::palette().color(QPalette::Window);
  // The box opens while Start() is still running, so it has to be announced first.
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
  // 12 * 12 / 4 = 36: the calculation works without the style.
  EXPECT_EQ(Form().ResultGrid->model()->index(0, 1).data().toString(), QStringLiteral("36"));
}

struct BrokenCase {
  const char* name;
  QString directory;
  QString message;
};

TEST(StyleManagerTest, AStyleFileThatCannotBeLoadedFailsWithItsResourceNames) {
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
    // Built outside the try block: a broken directory must not make the constructor throw, only
    // the request for a style.
    qtui::StyleManager styles(c.directory);
    try {
      styles.TrySetStyle(QString::fromLatin1(kStyle), false);
      // Records the failure without leaving the test, so the look is still reset below.
      ADD_FAILURE() << "no exception";
    } catch (const rtl::EStyleEngineException& e) {
      EXPECT_EQ(QString::fromStdU16String(e.Message()), c.message);
    }
    // Style and palette belong to the whole application, so a case must not leave its own to the
    // next one.
    ResetApplicationLook();
  }
}

TEST(StyleManagerTest, StylesRegisterByTheirStoredNameAndMatchIgnoringCase) {
  qtui::StyleManager styles(kBuiltInStyles);
  EXPECT_EQ(styles.StyleNames(), QStringList({kStyle}));
  EXPECT_TRUE(styles.TrySetStyle(QStringLiteral("WINDOWS11 modern dark"), false));
  EXPECT_EQ(styles.ActiveStyleName(), QString::fromLatin1(kStyle));
  // An unknown name is reported by the return value, whereas a file that cannot be loaded throws.
  EXPECT_FALSE(styles.TrySetStyle(QStringLiteral("Windows10 Blue Whale"), false));
  EXPECT_EQ(styles.ActiveStyleName(), QString::fromLatin1(kStyle));  // unchanged
  ResetApplicationLook();
}

struct StyleFileCase {
  const char* name;
  QByteArray data;
  // A file can register and still fail to load, as the "no engine" case does; no case loads
  // without registering.
  bool registers;  // signature and name are fine
  bool loads;      // the whole file is fine
};

TEST(StyleFileTest, OnlyAWellFormedFileLoads) {
  const QByteArray head = "KESTRIN-STYLE 1\nName: Night\n";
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
      {"empty", "", false, false},
  };
  for (const StyleFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qtui::ReadStyleName(c.data).has_value(), c.registers);
    EXPECT_EQ(qtui::ParseStyleFile(c.data).has_value(), c.loads);
  }
  // Relies on the complete file staying the first case.
  const auto style = qtui::ParseStyleFile(cases[0].data);
  ASSERT_TRUE(style.has_value());
  EXPECT_EQ(style->name, QStringLiteral("Night"));
  EXPECT_EQ(style->engine, QStringLiteral("Fusion"));
  EXPECT_EQ(style->palette.color(QPalette::Active, QPalette::Window), QColor(0x20, 0x20, 0x20));
  // The "Disabled." prefix sends the colour to the disabled group; "Window" without a prefix is
  // checked in the active group above.
  EXPECT_EQ(style->palette.color(QPalette::Disabled, QPalette::Text), QColor(0x78, 0x78, 0x78));
  // Everything after the [StyleSheet] line is kept as written, including the last line break.
  EXPECT_EQ(style->styleSheet, QStringLiteral("QLineEdit { border: 0; }\n"));
}

TEST_F(StyleTest, ABrokenStyleEndsStartUpWithTheApplicationErrorReportAndExitCodeOne) {
  dialogs_.Expect();
  // Called directly instead of through Start(), because the exit code is the result under test.
  const int code = qtui::Run({QStringLiteral(":/kestrin-test/broken-styles"), kExecutable});
  EXPECT_EQ(code, 1);
  ASSERT_EQ(dialogs_.Seen().size(), 1u);
  const SeenDialog& box = dialogs_.Seen()[0];
  EXPECT_EQ(box.title, QStringLiteral("Application Error"));
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  ExpectCentred(box);
  const QStringList lines = box.text.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2);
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
  // Queued before Run, which returns only when the program ends; the timer fires once events are
  // processed, when the window can be found and closed.
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QStringLiteral("Form1"))
        widget->close();
    }
  });
  const bool quitOnClose = QApplication::quitOnLastWindowClosed();
  // Closing the window ends the run only with this setting on. It is application-wide, so the
  // earlier value is put back afterwards for the other tests.
  QApplication::setQuitOnLastWindowClosed(true);
  const int code = qtui::Run({kBuiltInStyles, kExecutable});
  QApplication::setQuitOnLastWindowClosed(quitOnClose);
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace ui_test
