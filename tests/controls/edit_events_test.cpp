// The field event handling every toolkit's field shares: program writes, user changes through
// the boundary, typed units through OnKeyPress, what a paste puts in, and the focused control.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "controls/EditEvents.h"
#include "controls/FocusedControl.h"

namespace {

// Counts dispatches and, like the application's boundary, stops what escapes a handler.
class CatchingBoundary final : public controls::EventBoundary {
 public:
  void Dispatch(const std::function<void()>& action) override {
    ++dispatches;
    try {
      action();
    } catch (const std::exception&) {
      ++caught;
    }
  }
  int dispatches = 0;
  int caught = 0;
};

// A field whose toolkit setter is the test's: it can send the toolkit's change notification.
class FakeEdit final : public controls::Edit {
 public:
  const std::u16string& Text() const override { return text; }
  void SetText(std::u16string_view value) override { text = value; }
  bool Enabled() const override { return true; }
  void SetEnabled(bool /*value*/) override {}
  void SetFocus() override {}
  bool Focused() const override { return focused; }

  std::u16string text;
  bool focused = false;
};

class EditEventsTest : public testing::Test {
 protected:
  EditEventsTest() {
    edit_.OnChange = [this] { ++changes_; };
  }
  // The toolkit's setter: it stores the text and notifies, as QLineEdit and EDIT do.
  std::function<void()> ToolkitWrite(const std::u16string& value) {
    return [this, value] {
      edit_.text = value;
      events_.TextChanged();
    };
  }

  FakeEdit edit_;
  CatchingBoundary boundary_;
  controls::EditEvents events_{edit_, boundary_};
  int changes_ = 0;
};

TEST_F(EditEventsTest, AProgramWriteRunsOnChangeOnceDirectlyAndIgnoresTheToolkitsNotice) {
  events_.ProgramWrite(u"12", ToolkitWrite(u"12"));
  EXPECT_EQ(edit_.text, u"12");
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(boundary_.dispatches, 0);
  // The same text again: no write and no change.
  bool wrote = false;
  events_.ProgramWrite(u"12", [&wrote] { wrote = true; });
  EXPECT_FALSE(wrote);
  EXPECT_EQ(changes_, 1);
}

TEST_F(EditEventsTest, AnExceptionOfOnChangeReachesTheWriter) {
  edit_.OnChange = [] { throw std::runtime_error("handler"); };
  EXPECT_THROW(events_.ProgramWrite(u"1", ToolkitWrite(u"1")), std::runtime_error);
  EXPECT_EQ(boundary_.caught, 0);
}

TEST_F(EditEventsTest, AWriteThatFailsLeavesUserChangesReported) {
  EXPECT_THROW(events_.ProgramWrite(u"1", [] { throw std::runtime_error("toolkit"); }),
               std::runtime_error);
  events_.TextChanged();
  EXPECT_EQ(boundary_.dispatches, 1);
  EXPECT_EQ(changes_, 1);
}

TEST_F(EditEventsTest, TheUsersChangeRunsOnChangeThroughTheBoundary) {
  edit_.OnChange = [this] {
    ++changes_;
    throw std::runtime_error("handler");
  };
  events_.TextChanged();
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(boundary_.dispatches, 1);
  EXPECT_EQ(boundary_.caught, 1);
}

TEST_F(EditEventsTest, TypedUnitsPassOnKeyPressOneAtATime) {
  std::u16string seen;
  edit_.OnKeyPress = [&seen](char16_t& key) {
    seen.push_back(key);
    if (key == u'x') {
      key = u'\0';  // refused
    } else if (key == u',') {
      key = u'.';  // replaced
    } else if (key == u'!') {
      throw std::runtime_error("handler");
    }
  };
  EXPECT_EQ(events_.Typed(u"1x,!2"), u"1.2");
  EXPECT_EQ(seen, u"1x,!2");
  EXPECT_EQ(boundary_.dispatches, 5);
  EXPECT_EQ(boundary_.caught, 1);
  // A surrogate pair is two units, each filtered.
  EXPECT_EQ(events_.Typed(u"\U0001F600"), u"\U0001F600");
  EXPECT_EQ(boundary_.dispatches, 7);
}

TEST_F(EditEventsTest, WithoutAHandlerEveryTypedUnitPasses) {
  EXPECT_EQ(events_.Typed(u"a\b"), u"a\b");
  EXPECT_EQ(boundary_.dispatches, 0);
}

TEST(PasteReplacement, KeepsTheFirstLineAndAnEmptyOneOnlyOverASelection) {
  const struct {
    std::u16string_view text;
    bool selection;
    std::optional<std::u16string_view> put;
  } cases[] = {
      {u"12\r\n34", false, u"12"},    {u"12", true, u"12"},       {u"\n34", true, u""},
      {u"\n34", false, std::nullopt}, {u"", false, std::nullopt}, {u"", true, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text.size() << " units, selection " << c.selection);
    EXPECT_EQ(controls::PasteReplacement(c.text, c.selection), c.put);
  }
}

TEST(FocusedControl, IsTheFirstThatHoldsTheFocusOrNone) {
  FakeEdit a;
  FakeEdit b;
  EXPECT_EQ(controls::FocusedControl({&a, nullptr, &b}), nullptr);
  b.focused = true;
  EXPECT_EQ(controls::FocusedControl({&a, nullptr, &b}), &b);
}

}  // namespace
