/*
 * Checks how a decimal separator string becomes format settings, passing literal strings to
 * FormatSettingsFor so that the results don't depend on the machine's regional settings.
 */
#include "winsys/UserFormatSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SeparatorCase {
  std::u16string fromWindows;
  char16_t expected;
};

class UserFormatSettingsCases : public testing::TestWithParam<SeparatorCase> {};

// Only a single unit that is not a surrogate is taken: a comma alone is kept, while a comma and a
// point make two units and give the point.
TEST_P(UserFormatSettingsCases, TakesOneUtf16UnitOrKeepsThePoint) {
  EXPECT_EQ(winsys::FormatSettingsFor(GetParam().fromWindows).DecimalSeparator,
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Separators, UserFormatSettingsCases,
                         testing::Values(SeparatorCase{u",", u','}, SeparatorCase{u".", u'.'},
                                         SeparatorCase{u"\u066B", u'\u066B'},  // Arabic
                                         SeparatorCase{u"", u'.'},             // none set
                                         SeparatorCase{u",.", u'.'},           // more than one
                                         SeparatorCase{u"\xD800", u'.'},       // a lone surrogate
                                         SeparatorCase{u"\xDFFF", u'.'}));

}  // namespace
