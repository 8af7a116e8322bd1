#include "form/TForm1.h"

#include <limits>

#include "controls/FormDefinition.h"
#include "core/CalculateUnit.h"
#include "core/Exceptions.h"
#include "core/FloatToStr.h"
#include "core/FormatSettings.h"
#include "core/StrToFloat.h"
#include "form/ExportText.h"
#include "form/NumericKeyFilter.h"
#include "form/QuantityFlags.h"
#include "form/ResultAnnouncement.h"

namespace form {
namespace {

constexpr char16_t kCopiedMessage[] = u"Result list is copied to Clipboard";

// The window's counters are 32-bit and must not wrap.
std::int32_t CheckedIncrement(std::int32_t value) {
  if (value == std::numeric_limits<std::int32_t>::max()) {
    throw rtl::EIntOverflow(rtl::kIntOverflowMessage);
  }
  return value + 1;
}

}  // namespace

TForm1::TForm1(controls::FormControls& controls, Clipboard& clipboard, MessageDialogs& dialogs)
    : VoltEdt(controls.VoltEdt()),
      WattEdt(controls.WattEdt()),
      OhmEdt(controls.OhmEdt()),
      AmpereEdt(controls.AmpereEdt()),
      CalculateBtn(controls.CalculateBtn()),
      CopyBtn(controls.CopyBtn()),
      ResultGrid(controls.ResultGrid()),
      clipboard_(clipboard),
      dialogs_(dialogs) {
  BindEvents();
  try {
    FormCreate();
  } catch (...) {
    UnbindEvents();
    throw;
  }
}

TForm1::TForm1(controls::FormControls& controls, Clipboard& clipboard, MessageDialogs& dialogs,
               Announcer& announcer)
    : TForm1(controls, clipboard, dialogs) {
  announcer_ = &announcer;
}

TForm1::~TForm1() {
  UnbindEvents();
}

void TForm1::BindEvents() {
  VoltEdt.OnChange = [this] { VoltEdtChange(); };
  WattEdt.OnChange = [this] { WattEdtChange(); };
  OhmEdt.OnChange = [this] { OhmEdtChange(); };
  AmpereEdt.OnChange = [this] { AmpereEdtChange(); };
  VoltEdt.OnKeyPress = [this](char16_t& Key) { VoltEdtKeyPress(Key); };
  WattEdt.OnKeyPress = [this](char16_t& Key) { WattEdtKeyPress(Key); };
  OhmEdt.OnKeyPress = [this](char16_t& Key) { OhmEdtKeyPress(Key); };
  AmpereEdt.OnKeyPress = [this](char16_t& Key) { AmpereEdtKeyPress(Key); };
  CalculateBtn.OnClick = [this] { CalculateBtnClick(); };
  CopyBtn.OnClick = [this] { CopyBtnClick(); };
}

void TForm1::UnbindEvents() {
  for (controls::Edit* edit : {&VoltEdt, &WattEdt, &OhmEdt, &AmpereEdt}) {
    edit->OnChange = nullptr;
    edit->OnKeyPress = nullptr;
  }
  CalculateBtn.OnClick = nullptr;
  CopyBtn.OnClick = nullptr;
}

// --- Set-up ---

void TForm1::FormCreate() {
  // Captured once: the filter keeps this separator even if the locale changes later.
  Separator = rtl::FormatSettings.DecimalSeparator;

  // The titles come from the form definition, which every front end shows them from.
  const auto& titles = controls::kForm1.window.grid.columnTitles;
  for (int col = 0; col < static_cast<int>(titles.size()); ++col) {
    ResultGrid.SetCell(col, 0, std::u16string(titles.at(static_cast<std::size_t>(col))));
  }
  LinesInResultGrid = 0;
  for (int col = 0; col < 4; ++col) {
    ResultGrid.SetColWidth(col, 100);
  }
  ResultGrid.SetRowCount(10);
  ResultGrid.SetColCount(5);
  SetHeaderRowBackgroundColor(ResultGrid, clSkyBlue);
}

void TForm1::SetHeaderRowBackgroundColor(controls::StringGrid& StringGrid, std::uint32_t Color) {
  // Sets the drawing surface's fill colour only; the grid fills every cell itself when drawing.
  for (int col = 0; col < StringGrid.ColCount(); ++col) {
    StringGrid.SetBrushColor(Color);
  }
}

// --- Selection ---

std::uint8_t TForm1::WhatIsSelected() const {
  std::uint8_t SelectedNumber = 0;
  if (!VoltEdt.Text().empty()) {
    SelectedNumber = Volt;
  }
  if (!WattEdt.Text().empty()) {
    SelectedNumber += Watt;
  }
  if (!OhmEdt.Text().empty()) {
    SelectedNumber += Ohm;
  }
  if (!AmpereEdt.Text().empty()) {
    SelectedNumber += Ampere;
  }
  return SelectedNumber;
}

std::uint8_t TForm1::WhatIsNotSelected() const {
  std::uint8_t NotSelectedNumber = 0;
  if (VoltEdt.Text().empty()) {
    NotSelectedNumber = Volt;
  }
  if (WattEdt.Text().empty()) {
    NotSelectedNumber += Watt;
  }
  if (OhmEdt.Text().empty()) {
    NotSelectedNumber += Ohm;
  }
  if (AmpereEdt.Text().empty()) {
    NotSelectedNumber += Ampere;
  }
  return NotSelectedNumber;
}

bool TForm1::TwoSelected() const {
  // Runs on every change of a field: counted without a loop over a temporary list.
  const int SelectedNumber =
      static_cast<int>(!VoltEdt.Text().empty()) + static_cast<int>(!WattEdt.Text().empty()) +
      static_cast<int>(!OhmEdt.Text().empty()) + static_cast<int>(!AmpereEdt.Text().empty());
  return SelectedNumber == 2;
}

// --- Enabling rules ---

void TForm1::VoltEdtChange() {
  CheckInputEdts();
}
void TForm1::WattEdtChange() {
  CheckInputEdts();
}
void TForm1::OhmEdtChange() {
  CheckInputEdts();
}
void TForm1::AmpereEdtChange() {
  CheckInputEdts();
}

void TForm1::CheckInputEdts() {
  if (TwoSelected()) {
    EnableDisableIndputEdt();
    CalculateBtn.SetEnabled(true);
  } else {
    EnableAll();
  }
}

void TForm1::EnableDisableIndputEdt() {
  SelectedValues = WhatIsSelected();
  VoltEdt.SetEnabled(HasFlag(SelectedValues, Volt));
  WattEdt.SetEnabled(HasFlag(SelectedValues, Watt));
  OhmEdt.SetEnabled(HasFlag(SelectedValues, Ohm));
  AmpereEdt.SetEnabled(HasFlag(SelectedValues, Ampere));
}

void TForm1::EnableAll() {
  VoltEdt.SetEnabled(true);
  WattEdt.SetEnabled(true);
  OhmEdt.SetEnabled(true);
  AmpereEdt.SetEnabled(true);
  CalculateBtn.SetEnabled(false);
}

void TForm1::DisableAll() {
  VoltEdt.SetEnabled(false);
  WattEdt.SetEnabled(false);
  OhmEdt.SetEnabled(false);
  AmpereEdt.SetEnabled(false);
  CalculateBtn.SetEnabled(false);
}

// --- Entry filter ---

void TForm1::VoltEdtKeyPress(char16_t& Key) {
  Key = FilterNumericKey(Key, VoltEdt.Text(), Separator);
}
void TForm1::WattEdtKeyPress(char16_t& Key) {
  Key = FilterNumericKey(Key, WattEdt.Text(), Separator);
}
void TForm1::OhmEdtKeyPress(char16_t& Key) {
  Key = FilterNumericKey(Key, OhmEdt.Text(), Separator);
}
void TForm1::AmpereEdtKeyPress(char16_t& Key) {
  Key = FilterNumericKey(Key, AmpereEdt.Text(), Separator);
}

// --- Calculation cycle ---

void TForm1::CalculateBtnClick() {
  Calculate();
}

void TForm1::Calculate() {
  using namespace CalculateUnit;

  // 1. Masks.
  SelectedValues = WhatIsSelected();
  NotSelectedValues = WhatIsNotSelected();

  // 2. Given values, read under the settings in force now.
  if (HasFlag(SelectedValues, form::Volt)) {
    U = rtl::StrToDouble(VoltEdt.Text(), rtl::FormatSettings);
  }
  if (HasFlag(SelectedValues, form::Watt)) {
    P = rtl::StrToDouble(WattEdt.Text(), rtl::FormatSettings);
  }
  if (HasFlag(SelectedValues, form::Ohm)) {
    R = rtl::StrToDouble(OhmEdt.Text(), rtl::FormatSettings);
  }
  if (HasFlag(SelectedValues, form::Ampere)) {
    I = rtl::StrToDouble(AmpereEdt.Text(), rtl::FormatSettings);
  }

  // 3. Missing values; each write runs the change handling inside it.
  if (HasFlag(NotSelectedValues, form::Volt)) {
    CalculateVolt(SelectedValues);
    VoltEdt.SetText(rtl::FloatToText(U, rtl::FormatSettings).View());
  }
  if (HasFlag(NotSelectedValues, form::Watt)) {
    CalculateWatt(SelectedValues);
    WattEdt.SetText(rtl::FloatToText(P, rtl::FormatSettings).View());
  }
  if (HasFlag(NotSelectedValues, form::Ohm)) {
    CalculateOhm(SelectedValues);
    OhmEdt.SetText(rtl::FloatToText(R, rtl::FormatSettings).View());
  }
  if (HasFlag(NotSelectedValues, form::Ampere)) {
    CalculateAmpere(SelectedValues);
    AmpereEdt.SetText(rtl::FloatToText(I, rtl::FormatSettings).View());
  }

  // The counter and the row count are checked before the lock: a list that cannot grow any
  // more fails here, leaving the counter as it was and the fields editable.
  const std::int32_t lines = CheckedIncrement(LinesInResultGrid);
  const std::int32_t rows = CheckedIncrement(lines);

  // 4. Lock.
  DisableAll();

  // 5, 6. Count and grow.
  LinesInResultGrid = lines;
  ResultGrid.SetRowCount(rows);

  // 7. Record the texts as they stand.
  ResultGrid.SetCell(0, LinesInResultGrid, VoltEdt.Text());
  ResultGrid.SetCell(1, LinesInResultGrid, WattEdt.Text());
  ResultGrid.SetCell(2, LinesInResultGrid, OhmEdt.Text());
  ResultGrid.SetCell(3, LinesInResultGrid, AmpereEdt.Text());

  // 8. Clear; the change handling re-enables the fields, so step 9 can focus.
  VoltEdt.SetText(u"");
  WattEdt.SetText(u"");
  OhmEdt.SetText(u"");
  AmpereEdt.SetText(u"");

  // 9-11. Focus, unlock, allow the export.
  VoltEdt.SetFocus();
  EnableAll();
  CopyBtn.SetEnabled(true);

  // Last: a screen reader hears the new row where the focus now rests; nothing above waits on it.
  if (announcer_ != nullptr) {
    announcer_->Announce(ResultAnnouncement(ResultGrid, LinesInResultGrid));
  }
}

// --- Clipboard export ---

void TForm1::CopyBtnClick() {
  CopyStringGridToClipboard(ResultGrid);
}

void TForm1::CopyStringGridToClipboard(controls::StringGrid& StringGrid) {
  // The text is complete before the clipboard is touched; the confirmation only follows success.
  clipboard_.SetAsText(BuildExportText(StringGrid));
  dialogs_.ShowMessagePos(kCopiedMessage, -1, -1);
}

}  // namespace form
