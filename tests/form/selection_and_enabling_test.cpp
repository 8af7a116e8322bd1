// Which fields are filled, and how the fields and "Calculate" follow from that.

#include "form/FormFixture.h"

namespace form_test {
namespace {

struct SelectionCase {
  const char* name;
  std::u16string texts[4];
  std::uint8_t selected;
  std::uint8_t notSelected;
  bool two;
};

TEST_F(FormTest, SelectionMasksFollowTheFilledRule) {
  const SelectionCase cases[] = {
      {"none", {u"", u"", u"", u""}, 0, 15, false},
      {"voltage", {u"12", u"", u"", u""}, 1, 14, false},
      {"voltage, resistance", {u"12", u"", u"4", u""}, 5, 10, true},
      {"power, current", {u"", u"36", u"", u"3"}, 10, 5, true},
      {"voltage, power", {u"1", u"2", u"", u""}, 3, 12, true},
      {"voltage, power, current", {u"1", u"2", u"", u"3"}, 11, 4, false},
      {"all four", {u"1", u"2", u"3", u"4"}, 15, 0, false},
      {"a blank is filled", {u" ", u"", u"4", u""}, 5, 10, true},
      {"a lone separator is filled", {u"", u".", u"", u"x"}, 10, 5, true},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 4; ++i) {
      Edit(i).SetText(c.texts[i]);
    }
    EXPECT_EQ(Peer().WhatIsSelected(), c.selected);
    EXPECT_EQ(Peer().WhatIsNotSelected(), c.notSelected);
    EXPECT_EQ(Peer().TwoSelected(), c.two);
  }
}

TEST_F(FormTest, SelectionMasksAreComplementaryForEveryCombination) {
  for (int filled = 0; filled < 16; ++filled) {
    for (int i = 0; i < 4; ++i) {
      Edit(i).SetText((filled >> i) & 1 ? u"7" : u"");
    }
    EXPECT_EQ(Peer().WhatIsSelected(), filled);
    EXPECT_EQ(Peer().WhatIsNotSelected(), 15 - filled);
  }
}

TEST_F(FormTest, StartsWithAllFieldsEnabledAndBothButtonsDisabled) {
  EXPECT_EQ(EditFlags(), "1111");
  EXPECT_FALSE(CalculateBtn().Enabled());
  EXPECT_FALSE(CopyBtn().Enabled());
  EXPECT_EQ(Peer().SelectedValues(), 0);
  EXPECT_EQ(Focus(), &Volt());
}

struct EnablingCase {
  const char* name;
  std::u16string texts[4];
  std::string flags;
  bool calculate;
  std::uint8_t selectedValues;  // after SelectedValues was 3 from an earlier two-filled run
};

TEST_F(FormTest, EveryTextChangeAppliesTheRowForTheNumberOfFilledFields) {
  const EnablingCase cases[] = {
      {"none filled", {u"", u"", u"", u""}, "1111", false, 3},
      {"one filled", {u"", u"", u"4", u""}, "1111", false, 3},
      {"voltage and resistance", {u"12", u"", u"4", u""}, "1010", true, 5},
      {"power and current", {u"", u"36", u"", u"3"}, "0101", true, 10},
      {"three filled", {u"12", u"36", u"4", u""}, "1111", false, 3},
      {"four filled", {u"12", u"36", u"4", u"3"}, "1111", false, 3},
  };
  for (const EnablingCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 4; ++i) {
      Edit(i).SetText(u"");
    }
    Volt().SetText(u"1");
    Watt().SetText(u"2");  // two filled: SelectedValues 3
    Volt().SetText(u"");
    Watt().SetText(u"");
    // Program writes also reach disabled fields and run the change handling there.
    for (int i = 0; i < 4; ++i) {
      Edit(i).SetText(c.texts[i]);
    }
    EXPECT_EQ(EditFlags(), c.flags);
    EXPECT_EQ(CalculateBtn().Enabled(), c.calculate);
    EXPECT_EQ(Peer().SelectedValues(), c.selectedValues);
    EXPECT_FALSE(CopyBtn().Enabled());  // the rules never touch it
  }
}

TEST_F(FormTest, TypingIntoTwoFieldsLocksTheOthersAndEmptyingOneUnlocksThem) {
  Volt().TypeText(u"12");
  EXPECT_EQ(EditFlags(), "1111");
  EXPECT_FALSE(CalculateBtn().Enabled());

  Ohm().TypeChar(u'4');
  EXPECT_EQ(EditFlags(), "1010");
  EXPECT_TRUE(CalculateBtn().Enabled());
  EXPECT_EQ(Peer().SelectedValues(), 5);
  EXPECT_FALSE(Watt().TypeChar(u'1'));  // a disabled field takes no typing

  Ohm().TypeChar(u'0');  // both keep some text: the same row again
  Volt().TypeChar(u'\b');
  EXPECT_EQ(EditFlags(), "1010");
  EXPECT_TRUE(CalculateBtn().Enabled());

  Ohm().TypeText(u"\b\b");
  EXPECT_EQ(Ohm().Text(), u"");
  EXPECT_EQ(EditFlags(), "1111");
  EXPECT_FALSE(CalculateBtn().Enabled());
  EXPECT_EQ(Peer().SelectedValues(), 5);  // left as the last two-filled run stored it
  EXPECT_EQ(Focus(), &Ohm());
}

TEST_F(FormTest, WritingTheTextAFieldAlreadyHoldsRunsNoChangeHandling) {
  Volt().SetText(u"12");
  Ohm().SetText(u"4");
  ASSERT_TRUE(CalculateBtn().Enabled());
  // Put the flags out of step; a run of the change handling would set them right again.
  CalculateBtn().SetEnabled(false);
  Watt().SetEnabled(true);
  Volt().SetText(u"12");
  Watt().SetText(u"");
  EXPECT_FALSE(CalculateBtn().Enabled());
  EXPECT_TRUE(Watt().Enabled());
}

TEST_F(FormTest, EmptyingTheFocusedFieldDownToTwoLeavesTheFocusOnTheWindow) {
  // Three filled fields, as a cycle that failed at its second derivation leaves them.
  Volt().SetText(u"5");
  Ampere().SetText(u"0");
  Watt().SetText(u"0");
  ASSERT_EQ(EditFlags(), "1111");
  Volt().SelectAll();
  Volt().TypeChar(u'\b');
  EXPECT_EQ(EditFlags(), "0101");
  EXPECT_TRUE(CalculateBtn().Enabled());
  EXPECT_EQ(Peer().SelectedValues(), 10);
  EXPECT_EQ(Focus(), nullptr);
}

}  // namespace
}  // namespace form_test
