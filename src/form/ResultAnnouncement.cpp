#include "form/ResultAnnouncement.h"

#include <array>
#include <string_view>

namespace form {
namespace {

struct UnitName {
  std::u16string_view one;
  std::u16string_view many;
};

// Quantity order: the result list's columns 0 to 3.
constexpr std::array<UnitName, 4> kUnitNames{{
    {u"volt", u"volts"},
    {u"watt", u"watts"},
    {u"ohm", u"ohms"},
    {u"ampere", u"amperes"},
}};

}  // namespace

std::u16string ResultAnnouncement(const controls::StringGrid& grid, int row) {
  std::u16string spoken;
  for (std::size_t col = 0; col < kUnitNames.size(); ++col) {
    const std::u16string text = grid.Cell(static_cast<int>(col), row);
    if (text.empty()) {
      continue;
    }
    if (!spoken.empty()) {
      spoken += u", ";
    }
    spoken += text;
    spoken += u' ';
    // The number text is spoken as it stands, so only a plain "1" takes the singular.
    spoken += text == u"1" ? kUnitNames[col].one : kUnitNames[col].many;
  }
  return spoken;
}

}  // namespace form
