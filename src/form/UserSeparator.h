#pragma once
// The user's decimal separator, as each platform reads it (the locale, the regional settings),
// held to the separator rule (core/SeparatorRule.h) before it becomes the settings in force: a
// separator that cannot be told apart from a cell, a row or a number's own parts would make
// exports whose cells are not the row.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace form {

// At start-up: makes separator the decimal separator in force (rtl::FormatSettings). Raises
// rtl::Exception with a message for the user when the rule refuses it; the window does not start.
// origin names where the user sets it, such as "the regional settings".
void UseUserSeparator(std::u16string_view separator, std::u16string_view origin);

// Follows changes of the user's settings while the window runs.
class UserSeparatorFollower {
 public:
  explicit UserSeparatorFollower(std::u16string origin) : origin_(std::move(origin)) {}

  // Makes separator the one in force when the rule accepts it and returns an empty text.
  // Otherwise the last usable separator stays in force and the returned message tells the user
  // why, once: the system may announce one change several times.
  std::u16string Follow(std::u16string_view separator);

 private:
  std::u16string origin_;
  std::optional<std::u16string> refused_;  // the separator last told about
};

}  // namespace form
