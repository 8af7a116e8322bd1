#include "core/FormatSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets LC_ALL for one test and restores it after. Only locale names every C library has are used,
// so the test does not depend on the locales installed on a machine.
class ScopedLcAll {
 public:
  explicit ScopedLcAll(const char* value) {
    if (const char* old = std::getenv("LC_ALL")) {
      saved_ = old;
    }
    setenv("LC_ALL", value, 1);
  }
  ~ScopedLcAll() {
    if (saved_) {
      setenv("LC_ALL", saved_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }

 private:
  std::optional<std::string> saved_;
};

TEST(FormatSettings, TheCLocaleGivesThePoint) {
  const ScopedLcAll locale("C");
  EXPECT_EQ(rtl::TFormatSettings::FromUserLocale().DecimalSeparator, u'.');
}

TEST(FormatSettings, AnUnknownLocaleNameKeepsThePoint) {
  const ScopedLcAll locale("xx_NOWHERE.UTF-8");
  EXPECT_EQ(rtl::TFormatSettings::FromUserLocale().DecimalSeparator, u'.');
}

}  // namespace
