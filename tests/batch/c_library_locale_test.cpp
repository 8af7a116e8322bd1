/*
 * Checks which decimal separator batch::CLibraryDecimalSeparator derives from the locale
 * environment variables. The fixture replaces the machine: temporary folders hold the installed
 * locales, a map stands for the environment, and a small table gives the separator of each locale.
 * A test first installs locale folders, then asks Separator for the result under one environment.
 * A locale has to be both installed and in the table for its separator to come out; otherwise the
 * point stays.
 */
#include "batch/CLibraryLocale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// A machine of its own: locale folders in a temporary LOCPATH or system folder, and a table.
class CLibraryLocaleTest : public testing::Test {
 protected:
  void SetUp() override {
    // The fixture's address goes into the name, so two fixtures alive at once in one process get
    // different folders.
    root_ = fs::temp_directory_path() /
            ("kestrin-locales-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::create_directories(root_ / "locpath");
    fs::create_directories(root_ / "system");
    // Nothing creates this path, so a locale can come from the folders alone.
    places_.archive = (root_ / "no-archive").string();
    places_.folder = (root_ / "system").string();
  }
  void TearDown() override { fs::remove_all(root_); }

  // The LC_NUMERIC file is left empty, so an expected separator such as u"," has to come from
  // kTable, not from the file.
  void Install(const std::string& folder, const std::string& name) {
    fs::create_directories(root_ / folder / name);
    std::ofstream(root_ / folder / name / "LC_NUMERIC") << "";
  }

  std::u16string Separator(std::map<std::string, std::string> env) {
    // The pointers handed out point into env, which lives until the call below has returned. An
    // unset name gives null, while one set to "" gives an empty string, so the two cases stay
    // distinct.
    const auto getenv = [&env](const char* name) -> const char* {
      const auto found = env.find(name);
      return found != env.end() ? found->second.c_str() : nullptr;
    };
    return batch::CLibraryDecimalSeparator(getenv, kTable, places_);
  }

  std::string Folder(const std::string& name) const { return (root_ / name).string(); }

  // The names carry no codeset: "sr_RS.UTF-8@latin" has to lose ".UTF-8" but keep "@latin" to find
  // its row.
  static constexpr batch::LocaleSeparator kTable[] = {
      {"C", u"."}, {"de_DE", u","}, {"ps_AF", u"\u066b"}, {"sr_RS@latin", u","}};
  fs::path root_;
  batch::CLibraryPlaces places_;
};

// The folders are spelled "utf8" while most environments say "UTF-8", so the lookup must also try
// the normalized codeset. In the last case LC_NUMERIC names an installed locale, yet the point
// stays: as with setlocale for LC_ALL, one category whose locale is missing makes the whole
// setting fail.
TEST_F(CLibraryLocaleTest, TheLocaleNamedFirstGivesItsPointWhenTheMachineHasIt) {
  Install("system", "de_DE.utf8");
  Install("system", "ps_AF.utf8");
  Install("system", "sr_RS.utf8@latin");
  const struct {
    const char* name;
    std::map<std::string, std::string> env;
    std::u16string separator;
  } cases[] = {
      {"LC_ALL first", {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "C"}}, u","},
      {"the codeset as glibc writes it", {{"LC_ALL", "de_DE.utf8"}}, u","},
      {"LANG alone", {{"LANG", "de_DE.UTF-8"}}, u","},
      {"LC_NUMERIC over LANG", {{"LANG", "C"}, {"LC_NUMERIC", "de_DE.UTF-8"}}, u","},
      {"an empty LC_ALL is unset", {{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}}, u","},
      {"a point outside ASCII", {{"LC_ALL", "ps_AF.UTF-8"}}, u"\u066b"},
      {"a modifier", {{"LC_ALL", "sr_RS.UTF-8@latin"}}, u","},
      {"nothing set", {}, u"."},
      {"the C locale", {{"LC_ALL", "C"}}, u"."},
      {"not on the machine", {{"LC_ALL", "fr_CH.UTF-8"}}, u"."},
      {"another category's locale missing",
       {{"LANG", "fr_CH.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}},
       u"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Separator(c.env), c.separator);
  }
}

TEST_F(CLibraryLocaleTest, LocpathTakesThePlaceOfTheArchiveNotOfTheFolder) {
  Install("locpath", "de_DE.UTF-8");
  EXPECT_EQ(Separator({{"LC_ALL", "de_DE.UTF-8"}, {"LOCPATH", Folder("locpath")}}), u",");
  // A folder under the name as given, not as the codeset is written elsewhere.
  EXPECT_EQ(Separator({{"LC_ALL", "de_DE.utf8"}, {"LOCPATH", Folder("locpath")}}), u".");
  EXPECT_EQ(Separator({{"LC_ALL", "de_DE.UTF-8"}}), u".");
  // Installed this late on purpose: with this folder present, the two expectations of u"." above
  // would find it and get u",". The next line then shows that the system folder is still searched
  // when LOCPATH leads nowhere.
  Install("system", "de_DE.utf8");
  EXPECT_EQ(Separator({{"LC_ALL", "de_DE.UTF-8"}, {"LOCPATH", Folder("locpath-none")}}), u",");
}

// The folder is installed so that the missing table row is what decides here, not a missing
// locale.
TEST_F(CLibraryLocaleTest, ALocaleOutsideTheTableKeepsThePoint) {
  Install("system", "xx_YY.utf8");
  EXPECT_EQ(Separator({{"LC_ALL", "xx_YY.UTF-8"}}), u".");
}

}  // namespace
