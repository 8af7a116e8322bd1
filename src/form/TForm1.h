#pragma once
// The main window's logic: what is selected, the enabling rules, the calculation cycle and the
// result list, the entry filter and the clipboard export, on whatever backs FormControls.

#include <cstdint>
#include <limits>

#include "controls/FormControls.h"
#include "form/Announcer.h"
#include "form/Clipboard.h"
#include "form/MessageDialogs.h"

namespace form {

// 32-bit colour, red in the low byte.
inline constexpr std::uint32_t clSkyBlue = 0xF0CAA6;

class TForm1 {
 public:
  // Binds the handlers to the controls' events, then runs FormCreate. The controls are as the
  // form definition creates them; they and the services must outlive the form.
  TForm1(controls::FormControls& controls, Clipboard& clipboard, MessageDialogs& dialogs);
  // As above, and every recorded result is announced to a screen reader once the focus is back.
  TForm1(controls::FormControls& controls, Clipboard& clipboard, MessageDialogs& dialogs,
         Announcer& announcer);
  // Unbinds the handlers.
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The most results the list holds (its row count, one more, is 32-bit too); the next
  // calculation fails with "Integer overflow.".
  static constexpr std::int32_t kMostLinesRecorded = std::numeric_limits<std::int32_t>::max() - 1;

  std::int32_t LinesRecorded() const { return LinesInResultGrid; }

 private:
  friend class TForm1TestPeer;

  void BindEvents();
  void UnbindEvents();

  // OnCreate: the separator for the entry filter, then the result list's set-up.
  void FormCreate();
  void SetHeaderRowBackgroundColor(controls::StringGrid& StringGrid, std::uint32_t Color);

  std::uint8_t WhatIsSelected() const;
  std::uint8_t WhatIsNotSelected() const;
  bool TwoSelected() const;

  void VoltEdtChange();
  void WattEdtChange();
  void OhmEdtChange();
  void AmpereEdtChange();
  void CheckInputEdts();
  void EnableDisableIndputEdt();
  void EnableAll();
  void DisableAll();

  void VoltEdtKeyPress(char16_t& Key);
  void WattEdtKeyPress(char16_t& Key);
  void OhmEdtKeyPress(char16_t& Key);
  void AmpereEdtKeyPress(char16_t& Key);

  void CalculateBtnClick();
  void Calculate();

  void CopyBtnClick();
  void CopyStringGridToClipboard(controls::StringGrid& StringGrid);

  controls::Edit& VoltEdt;
  controls::Edit& WattEdt;
  controls::Edit& OhmEdt;
  controls::Edit& AmpereEdt;
  controls::Button& CalculateBtn;
  controls::Button& CopyBtn;
  controls::StringGrid& ResultGrid;
  Clipboard& clipboard_;
  MessageDialogs& dialogs_;
  Announcer* announcer_ = nullptr;  // none: nothing is announced, nothing is spent on it

  std::uint8_t SelectedValues = 0;
  std::uint8_t NotSelectedValues = 0;
  std::int32_t LinesInResultGrid = 0;
  char16_t Separator = u'\0';
};

}  // namespace form
