// The locale's decimal separator at start-up, held to the separator rule.

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/Exceptions.h"
#include "core/Utf.h"
#include "qt/Startup.h"

#include "core/FormatSettings.h"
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
      // The terminal's line shows the separator as an escape: no raw TAB, line or direction
      // mark, one line.
      const std::string line =
          qtui::ApplicationErrorLine(qtui::ApplicationErrorText(e, QStringLiteral("Kestrin")));
      for (const std::string_view raw : {"\t", "\xe2\x80\xa8", "\xe2\x80\xae"}) {
        EXPECT_EQ(line.find(raw), std::string::npos) << name << ": " << line;
      }
      EXPECT_EQ(line.find('\n'), line.size() - 1) << name << ": " << line;
    }
  }
  rtl::FormatSettings = saved;
}

}  // namespace
}  // namespace ui_test
