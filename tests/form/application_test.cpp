// The application object: its title and the default display of errors that leave a handler.

#include <new>
#include <stdexcept>

#include "core/StrToFloat.h"
#include "form/ApplicationTitle.h"
#include "form/FormFixture.h"

namespace form_test {
namespace {

TEST(ApplicationTitle, IsTheFileNameUpToItsFirstFullStopInInitialCapitals) {
  const struct {
    const char16_t* path;
    const char16_t* title;
  } cases[] = {
      {u"/usr/bin/Kestrin", u"Kestrin"},
      {u"C:\\Program Files\\Kestrin\\Kestrin.exe", u"Kestrin"},
      {u"C:\\Tools\\KESTRIN.OLD.EXE", u"Kestrin"},
      {u"/home/u/bin\\mixed/kESTRIN.v2", u"kestrin"},
      {u"Kestrin", u"Kestrin"},
      {u"./build/app/.hidden", u""},
      {u"/opt/\u00c9LAN\u00c0.bin", u"\u00c9lan\u00e0"},
      {u"/opt/\u0420\u0410\u0421\u0427\u0401\u0422", u"\u0420\u0430\u0441\u0447\u0451\u0442"},
      {u"/opt/dir.d/Kestrin", u"Kestrin"},
      {u"/trailing/", u""},
      // Every script lowers by Unicode's simple mappings.
      {u"/opt/\u017B\u00D3\u0141W", u"\u017B\u00F3\u0142w"},
      {u"/opt/\u0531\u0532\u0533", u"\u0531\u0562\u0563"},
      {u"/opt/\u1C99\u1C94\u1CA1\u1CA2\u1CA0\u1C98\u1C9C\u1C98.bin",
       u"\u1C99\u10D4\u10E1\u10E2\u10E0\u10D8\u10DC\u10D8"},
      {u"/opt/\u13E3\u13B3\u13A9", u"\u13E3\uAB83\uAB79"},
      {u"/opt/\u0130STANBUL", u"\u0130stanbul"},
      {u"/opt/\u01C4ORE", u"\u01C4ore"},
      {u"/opt/KELVIN\u212A", u"Kelvink"},
      // A Greek word ends in the final sigma.
      {u"/opt/\u039F\u0394\u039F\u03A3.exe", u"\u039F\u03B4\u03BF\u03C2"},
      {u"/opt/\u03A3\u03A3", u"\u03A3\u03C2"},
      // A first character beyond the BMP keeps its case as a whole.
      {u"/opt/\U00010400\U00010400", u"\U00010400\U00010428"},
      // Whatever would break a caption's line, drive a terminal or reorder it is shown.
      {u"/tmp/A\nb", u"A\\x0Ab"},
      {u"/tmp/A\x1B]0;x\x07"
       u"b",
       u"A\\x1B]0;x\\x07b"},
      {u"/tmp/\u202EKESTRIN\u009B2J", u"\\u202Ekestrin\\u009B2j"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(form::ApplicationTitleFromPath(c.path), c.title) << rtl::ToUtf8(c.path);
  }
}

struct ShownError {
  const char* name;
  std::function<void()> raise;
  std::u16string shown;
};

TEST(Application, ShowsWhateverLeavesAHandlerWithTheFullStopRule) {
  const ShownError cases[] = {
      {"run-time error", [] { throw rtl::EZeroDivide(rtl::kZeroDivideMessage); },
       u"Floating point division by zero."},
      {"message ending in a full stop", [] { throw rtl::EConvertError(u"Bad."); }, u"Bad."},
      {"quoted input", [] { rtl::StrToFloat(u"\u202E12 volts is fine"); },
       u"'\u202E12 volts is fine' is not a valid floating point value."},
      {"message ending in a quote", [] { throw rtl::EConvertError(u"'x'"); }, u"'x'"},
      {"empty message", [] { throw rtl::Exception(u""); }, u""},
      {"out of memory", [] { throw std::bad_alloc(); }, u"Out of memory."},
      {"standard exception", [] { throw std::runtime_error("disk \xc3\xa9tat"); },
       u"disk \u00e9tat."},
      {"anything else", [] { throw 42; }, u"Unknown error."},
  };
  for (const ShownError& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDialogs dialogs;
    form::Application application(u"/usr/bin/Kestrin", dialogs);
    EXPECT_EQ(application.Title(), u"Kestrin");
    application.Dispatch(c.raise);
    EXPECT_EQ(dialogs.shown, (std::vector<RecordingDialogs::Shown>{{c.shown, -1, -1, true}}));
  }
}

// Dialogs that tell the quoted part of an error apart.
class QuoteRecordingDialogs final : public form::MessageDialogs {
 public:
  void ShowMessagePos(const std::u16string&, int, int) override {}
  void ShowError(const std::u16string& text) override { plain.push_back(text); }
  void ShowQuotingError(std::u16string text, rtl::QuotedPart quoted) override {
    quoting.push_back(text.substr(quoted.begin, quoted.length));
  }
  std::vector<std::u16string> plain;
  std::vector<std::u16string> quoting;
};

TEST(Application, HandsTheQuotedInputToTheDialogsApartFromTheMessage) {
  QuoteRecordingDialogs dialogs;
  form::Application application(u"/usr/bin/Kestrin", dialogs);
  application.Dispatch([] { rtl::StrToFloat(u"\u202E12'x"); });
  application.Dispatch([] { rtl::StrToFloat(u""); });
  EXPECT_EQ(dialogs.quoting, (std::vector<std::u16string>{u"\u202E12'x", u""}));
  // An error that quotes nothing, or comes from outside the run-time library, quotes nothing.
  application.Dispatch([] { throw rtl::EZeroDivide(rtl::kZeroDivideMessage); });
  application.Dispatch([] { throw std::runtime_error("x"); });
  EXPECT_EQ(dialogs.quoting.size(), 3U);
  EXPECT_EQ(dialogs.quoting.back(), u"");
  EXPECT_EQ(dialogs.plain, (std::vector<std::u16string>{u"x."}));
}

TEST(Application, AHandlerThatRaisesNothingShowsNothing) {
  RecordingDialogs dialogs;
  form::Application application(u"Kestrin", dialogs);
  int runs = 0;
  application.Dispatch([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FormTest, TheWindowGoesOnInTheStateTheFailingHandlerReached) {
  // A failure inside a typed character's change handling, after part of it ran.
  Volt().TypeText(u"12");
  Ohm().OnChange = [handler = Ohm().OnChange] {
    handler();
    throw rtl::EInvalidOperation(rtl::kCannotFocusMessage);
  };
  EXPECT_TRUE(Ohm().TypeChar(u'4'));
  ASSERT_EQ(Dialogs().shown.size(), 1u);
  EXPECT_EQ(Dialogs().shown[0].text, u"Cannot focus a disabled or invisible window.");
  EXPECT_EQ(Ohm().Text(), u"4");
  EXPECT_EQ(EditFlags(), "1010");
  EXPECT_TRUE(CalculateBtn().Enabled());
  // And goes on taking input.
  EXPECT_TRUE(CalculateBtn().Click());
  EXPECT_EQ(Row(1)[1], u"36");
}

}  // namespace
}  // namespace form_test
