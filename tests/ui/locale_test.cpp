// The desktop announces a change of the regional settings while the window is open: number
// conversions follow it, the entry filter keeps the separator it captured.

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/FormatSettings.h"
#include "qt/LocaleFollower.h"
#include "ui/KestrinFixture.h"

// glibc keeps the search path of LOCPATH for the life of the process; LeakSanitizer would report
// it at exit under `make asan`.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:__argz_add_sep\n";
}

namespace ui_test {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QString& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    setenv(name, value.toLocal8Bit().constData(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

void AnnounceLocaleChange() {
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(qApp, &change);
}

TEST(LocaleFollower, RebuildsTheSettingsWhenTheApplicationHearsOfAChange) {
  const rtl::TFormatSettings saved = rtl::FormatSettings;
  {
    qtui::LocaleFollower follower([] { return rtl::TFormatSettings{u','}; });
    rtl::FormatSettings.DecimalSeparator = u'.';
    QEvent toAWidget(QEvent::LocaleChange);
    QWidget widget;
    QApplication::sendEvent(&widget, &toAWidget);
    EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, u'.') << "only the application's announcement";
    AnnounceLocaleChange();
    EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, u',');
  }
  rtl::FormatSettings.DecimalSeparator = u'.';
  AnnounceLocaleChange();
  EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, u'.') << "a follower that is gone does nothing";
  rtl::FormatSettings = saved;
}

// A window started under a locale with the point, whose user then switches to German.
class LocaleChangeTest : public KestrinFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(locales_.isValid());
    // A German locale of our own, so the test needs no locale installed on the machine.
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), locales_.filePath(QStringLiteral("de_DE.UTF-8"))});
    ASSERT_TRUE(localedef.waitForFinished(60000));
    ASSERT_EQ(localedef.exitCode(), 0) << localedef.readAllStandardError().toStdString();
    saved_ = rtl::FormatSettings;
    Start();
  }
  void TearDown() override {
    KestrinFixture::TearDown();
    rtl::FormatSettings = saved_;
  }

  QTemporaryDir locales_;
  ScopedEnv locpath_{"LOCPATH", locales_.path()};
  ScopedEnv english_{"LC_ALL", QStringLiteral("C.UTF-8")};
  rtl::TFormatSettings saved_;
};

TEST_F(LocaleChangeTest, ConversionsFollowTheNewLocaleWhileTheFilterKeepsItsSeparator) {
  ASSERT_EQ(rtl::FormatSettings.DecimalSeparator, u'.');
  {
    ScopedEnv german("LC_ALL", QStringLiteral("de_DE.UTF-8"));
    AnnounceLocaleChange();
  }
  EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, u',');

  // The filter still admits the point and drops the comma...
  Type(Form().VoltEdt, QStringLiteral("2,.5"));
  EXPECT_EQ(Form().VoltEdt->text(), QStringLiteral("2.5"));
  Type(Form().OhmEdt, QStringLiteral("4"));
  // ...so the typed text no longer reads as a number.
  dialogs_.Expect();
  Click(Form().CalculateBtn);
  ASSERT_EQ(dialogs_.Seen().size(), 1u);
  EXPECT_EQ(dialogs_.Seen().front().text,
            QStringLiteral("'2.5' is not a valid floating point value."));

  // A pasted comma does, and the derived values are written with the comma.
  Paste(Form().VoltEdt, QStringLiteral("2,5"));
  Click(Form().CalculateBtn);
  const QAbstractItemModel& grid = *Form().ResultGrid->model();
  QStringList row;
  for (int column = 0; column < 4; ++column) {
    row.append(grid.index(0, column).data().toString());
  }
  EXPECT_EQ(row, (QStringList{"2,5", "1,5625", "4", "0,625"}));
}

}  // namespace
}  // namespace ui_test
