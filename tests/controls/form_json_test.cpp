/*
 * Checks the JSON text made from the form definition, first the escaping of single strings and
 * then the whole form. The form test searches the text for fragments built from the same table, so
 * it follows changes to the table. It also builds the expected caption with JsonString, and so
 * leans on the string test.
 */
#include "controls/FormJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonString, EscapesQuotesBackslashesAndControlCharactersAndKeepsTheRestAsUtf8) {
  const struct {
    std::u16string text;
    std::string json;
  } cases[] = {
      {u"", "\"\""},
      {u" Result ", "\" Result \""},
      {u"a\"b\\c", "\"a\\\"b\\\\c\""},
      {u"tab\there\nnew", "\"tab\\u0009here\\u000anew\""},
      {u"\u00b0\U0001F600", "\"\xc2\xb0\xf0\x9f\x98\x80\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(controls::JsonString(c.text), c.json);
  }
}

TEST(FormJson, HoldsEveryControlInDefinitionOrderWithItsValues) {
  const std::string json = controls::FormJson(controls::kForm1);
  std::size_t at = 0;
  for (const controls::ControlDefinition& control : controls::kForm1.controls) {
    SCOPED_TRACE(std::string(control.name));
    // Each search starts at the control found before, so a control written out of order is not
    // found.
    const std::size_t found = json.find("{\"name\": \"" + std::string(control.name) + "\"", at);
    ASSERT_NE(found, std::string::npos);
    at = found;
    const controls::LayoutRect& r = control.rect;
    // Both searches start at this control's name, and equal positions mean that the first
    // rectangle after it holds this control's numbers, not a later control's.
    EXPECT_EQ(json.find("\"rect\": [" + std::to_string(r.left) + ", " + std::to_string(r.top) +
                            ", " + std::to_string(r.width) + ", " + std::to_string(r.height) + "]",
                        found),
              json.find("\"rect\"", found));
  }
  EXPECT_NE(json.find("\"caption\": " + controls::JsonString(controls::kForm1.window.caption)),
            std::string::npos);
  std::string sequence;
  for (const controls::ControlId id : controls::TabSequence(controls::kForm1)) {
    sequence +=
        (sequence.empty() ? "\"" : ", \"") + std::string(controls::kForm1.Control(id).name) + "\"";
  }
  EXPECT_NE(json.find("\"tabSequence\": [" + sequence + "]"), std::string::npos);
}

}  // namespace
