// The desktop announces a change of the regional settings while the window is open: number
// conversions follow it, the entry filter keeps the separator it captured.

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "core/Exceptions.h"
#include "core/Utf.h"
#include "qt/Startup.h"

#include "core/FormatSettings.h"
#include "qt/LocaleFollower.h"
#include "qt/KestrinFixture.h"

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
    qtui::LocaleFollower follower([](const std::u16string&) { ADD_FAILURE() << "refused"; },
                                  [] { return std::u16string(u","); });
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

// Locales whose decimal point cannot be told apart from a cell, a row or a number's own parts.
class RefusedLocales {
 public:
  RefusedLocales() {
    for (const auto& [name, point] : {std::pair{"tab", "U0009"}, std::pair{"e", "U0045"},
                                      std::pair{"ls", "U2028"}, std::pair{"bidi", "U202E"}}) {
      const QString source = dir_.filePath(QString::fromLatin1(name) + QStringLiteral(".def"));
      QFile file(source);
      file.open(QIODevice::WriteOnly);
      file.write(QByteArray("LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\nLC_COLLATE\ncopy "
                            "\"POSIX\"\nEND LC_COLLATE\nLC_NUMERIC\ndecimal_point \"<") +
                 point + ">\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n");
      file.close();
      // Warnings for the categories left out make the status 1; the locale is written anyway.
      QProcess localedef;
      localedef.start(QStringLiteral("localedef"),
                      {QStringLiteral("-c"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                       QStringLiteral("-i"), source,
                       dir_.filePath(QString::fromLatin1(name) + QStringLiteral(".UTF-8"))});
      localedef.waitForFinished(60000);
    }
  }
  QString Path() const { return dir_.path(); }
  static constexpr const char* kNames[] = {"tab", "e", "ls", "bidi"};

 private:
  QTemporaryDir dir_;
};

TEST(LocaleSeparator, ARefusedOneStopsTheStartWithAMessage) {
  const RefusedLocales locales;
  const ScopedEnv locpath("LOCPATH", locales.Path());
  const rtl::TFormatSettings saved = rtl::FormatSettings;
  for (const char* name : RefusedLocales::kNames) {
    const ScopedEnv locale("LC_ALL", QString::fromLatin1(name) + QStringLiteral(".UTF-8"));
    ASSERT_NE(rtl::TFormatSettings::UserLocaleSeparator(), u".") << name << ": no locale made";
    try {
      qtui::Kestrin kestrin(qtui::StartupOptions{{}, kExecutable, kDesktopFileName});
      ADD_FAILURE() << name << ": the window started";
    } catch (const rtl::Exception& e) {
      const std::u16string& message = e.Message();
      EXPECT_TRUE(message.starts_with(
          u"The decimal separator of the locale (LC_NUMERIC) cannot be used: the decimal "
          u"separator must not be "))
          << name << ": " << rtl::ToUtf8(message);
      EXPECT_TRUE(message.ends_with(u". Choose another one there and start the program again."));
    }
  }
  rtl::FormatSettings = saved;
}

// The window runs with the point; the user's locale then turns to one whose point is a TAB.
class RefusedLocaleChangeTest : public KestrinFixture {
 protected:
  void SetUp() override {
    saved_ = rtl::FormatSettings;
    Start();
  }
  void TearDown() override {
    KestrinFixture::TearDown();
    rtl::FormatSettings = saved_;
  }

  RefusedLocales locales_;
  ScopedEnv locpath_{"LOCPATH", locales_.Path()};
  ScopedEnv english_{"LC_ALL", QStringLiteral("C.UTF-8")};
  rtl::TFormatSettings saved_;
};

TEST_F(RefusedLocaleChangeTest, KeepsTheLastUsableSeparatorAndTellsTheUserOnce) {
  {
    ScopedEnv tab("LC_ALL", QStringLiteral("tab.UTF-8"));
    dialogs_.Expect();
    AnnounceLocaleChange();
    ASSERT_EQ(dialogs_.Seen().size(), 1u);
    EXPECT_EQ(dialogs_.Seen().front().text,
              QStringLiteral("The new decimal separator of the locale (LC_NUMERIC) cannot be "
                             "used: the decimal separator must not be a control character. "
                             "Numbers are still read and written with '.'."));
    AnnounceLocaleChange();  // the same change announced again: no second box
    EXPECT_EQ(dialogs_.Seen().size(), 1u);
  }
  EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, u'.');

  // Numbers are read and written with the point still.
  Paste(Form().VoltEdt, QStringLiteral("1.5"));
  Type(Form().OhmEdt, QStringLiteral("2"));
  Click(Form().CalculateBtn);
  const QAbstractItemModel& grid = *Form().ResultGrid->model();
  QStringList row;
  for (int column = 0; column < 4; ++column) {
    row.append(grid.index(0, column).data().toString());
  }
  EXPECT_EQ(row, (QStringList{"1.5", "1.125", "2", "0.75"}));
}

}  // namespace
}  // namespace ui_test
