/*
 * Both functions put the separator through rtl::FormatSettingsWith and, when it yields settings,
 * replace the global rtl::FormatSettings as a whole. On a refusal the settings stay untouched: the
 * start-up function throws, while the follower hands back a message for its caller to show.
 */
#include "form/UserSeparator.h"

#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "core/SeparatorRule.h"
#include "core/Utf.h"

namespace form {

void UseUserSeparator(std::u16string_view separator, std::u16string_view origin) {
  if (const std::optional<rtl::TFormatSettings> settings = rtl::FormatSettingsWith(separator)) {
    rtl::FormatSettings = *settings;
    return;
  }
  throw rtl::Exception(u"The decimal separator of " + std::u16string(origin) +
                       u" cannot be used: " + rtl::FromUtf8Lossy(rtl::SeparatorProblem(separator)) +
                       u". Choose another one there and start the program again.");
}

std::u16string UserSeparatorFollower::Follow(std::u16string_view separator) {
  if (const std::optional<rtl::TFormatSettings> settings = rtl::FormatSettingsWith(separator)) {
    rtl::FormatSettings = *settings;
    // Forgetting the refusal here means the same separator is reported again if it comes back
    // after a usable one.
    refused_.reset();
    return {};
  }
  if (refused_ == separator) {
    return {};
  }
  refused_ = std::u16string(separator);
  return u"The new decimal separator of " + origin_ + u" cannot be used: " +
         rtl::FromUtf8Lossy(rtl::SeparatorProblem(separator)) +
         u". Numbers are still read and written with '" +
         std::u16string(1, rtl::FormatSettings.DecimalSeparator) + u"'.";
}

}  // namespace form
