/*
 * Checks how a decimal separator given as text either becomes the one in the global
 * rtl::FormatSettings or is turned down with a message. UseUserSeparator throws on a refused one,
 * while a follower's Follow returns the message, or an empty string when there is nothing to tell.
 * Both write the same global, so the fixture sets a known '.' before each test and puts the
 * earlier settings back afterwards.
 */
#include "form/UserSeparator.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Exceptions.h"
#include "core/FormatSettings.h"

namespace {

// The settings in force restored after each test.
class UserSeparatorTest : public testing::Test {
 protected:
  UserSeparatorTest() { rtl::FormatSettings.DecimalSeparator = u'.'; }
  ~UserSeparatorTest() override { rtl::FormatSettings = saved_; }

 private:
  // Initialised before the constructor body runs, so it holds the settings as they were before '.'
  // was written.
  rtl::TFormatSettings saved_ = rtl::FormatSettings;
};

TEST_F(UserSeparatorTest, AtStartAUsableOneIsPutInForceARefusedOneStopsTheStart) {
  form::UseUserSeparator(u",", u"the regional settings");
  EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, u',');
  try {
    form::UseUserSeparator(u"\t", u"the regional settings");
    ADD_FAILURE() << "a TAB was accepted";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(),
              u"The decimal separator of the regional settings cannot be used: the decimal "
              u"separator must not be a control character. Choose another one there and start "
              u"the program again.");
  }
  EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, u',');
}

TEST_F(UserSeparatorTest, AChangeToARefusedOneKeepsTheLastUsableAndIsToldOnce) {
  form::UserSeparatorFollower follower(u"the regional settings");
  EXPECT_EQ(follower.Follow(u","), u"");
  EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, u',');

  EXPECT_EQ(follower.Follow(u"E"),
            u"The new decimal separator of the regional settings cannot be used: the decimal "
            u"separator must not be a digit, a sign, 'e', 'E' or a blank, not 'E'. Numbers are "
            u"still read and written with ','.");
  EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, u',');
  EXPECT_EQ(follower.Follow(u"E"), u"") << "one change announced twice: told once";
  EXPECT_NE(follower.Follow(u",,"), u"") << "another refused one is told";

  // U+066B fits in one char16_t, so a separator outside ASCII is accepted like ','.
  EXPECT_EQ(follower.Follow(u"\u066B"), u"");
  EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, u'\u066B');
  EXPECT_NE(follower.Follow(u"E"), u"") << "refused again after a usable one: told again";
  // The refusal keeps the last accepted separator, not the '.' the test began with.
  EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, u'\u066B');
}

}  // namespace
