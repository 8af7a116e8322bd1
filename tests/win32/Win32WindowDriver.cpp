/*
 * Answers the window conformance tests from the live native window: its text, rectangles, enabled
 * state, accessible names and tab order are asked of the system through window handles. Handle
 * turns a control id into the handle that most of these queries start from. The activation methods
 * change the state of real windows and then pump the thread's messages, so that the effects have
 * arrived before a test looks. DeactivateAndReactivate and ShowAndCloseBox both finish through
 * Activate, which checks that the main window is active again.
 */
#include "win32/Win32WindowDriver.h"

#include <gtest/gtest.h>
#include <ole2.h>
#include <oleacc.h>

#include <string>

#include "win32/WideText.h"

namespace win32_test {

namespace {

using controls::ControlId;

// The buffer has one place more than the reported length, for the null that GetWindowTextW writes;
// the resize then drops it.
std::u16string WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return win32ui::FromWide(text);
}

// Lets the window and its controls handle what activation and focus changes sent them.
void PumpMessages() {
  MSG message{};
  // PeekMessageW does not wait, so the loop ends as soon as the queue is empty.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Maps both corners from screen to the parent's client coordinates. With the client origin at
// (100, 200), a control from (110, 220) to (185, 245) gives left 10, top 20, width 75 and height
// 25.
controls::LayoutRect RectIn(HWND parent, HWND control) {
  RECT bounds{};
  GetWindowRect(control, &bounds);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
  return {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

}  // namespace

// The driver does not show the window here; Activate does. boundary_ is declared before window_,
// so it exists when the window receives it and is destroyed after it.
Win32WindowDriver::Win32WindowDriver()
    : window_(std::make_unique<win32ui::Win32MainWindow>(boundary_)) {}

HWND Win32WindowDriver::Handle(ControlId id) const {
  switch (id) {
    case ControlId::Label1:
    case ControlId::Label2:
    case ControlId::Label3:
    case ControlId::Label4:
      // The label's index is its distance from Label1, so Label3 gives 2. This relies on the four
      // label ids being consecutive and in the order of the window's labels.
      return window_->Label(static_cast<int>(id) - static_cast<int>(ControlId::Label1));
    case ControlId::VoltEdt:
      return window_->VoltEdt().Handle();
    case ControlId::WattEdt:
      return window_->WattEdt().Handle();
    case ControlId::OhmEdt:
      return window_->OhmEdt().Handle();
    case ControlId::AmpereEdt:
      return window_->AmpereEdt().Handle();
    case ControlId::CalculateBtn:
      return window_->CalculateBtn().Handle();
    case ControlId::GroupBox1:
      return window_->GroupBox();
    case ControlId::ResultGrid:
      return window_->ResultGrid().Handle();
    case ControlId::CopyBtn:
      return window_->CopyBtn().Handle();
  }
  return nullptr;
}

std::u16string Win32WindowDriver::WindowCaption() {
  return WindowText(window_->Handle());
}

controls::LayoutRect Win32WindowDriver::Rect(ControlId id) {
  // Every control is a child of the window; the group box's are placed relative to it.
  controls::LayoutRect rect = RectIn(window_->Handle(), Handle(id));
  // The definition names a control's parent, so membership in the group is decided by name. With
  // the group at (8, 100), a child at (16, 120) in the window reads as (8, 20), measured from the
  // group's outer corner.
  if (controls::kForm1.Control(id).parent == controls::kForm1.Control(ControlId::GroupBox1).name) {
    const controls::LayoutRect group = RectIn(window_->Handle(), window_->GroupBox());
    rect.left -= group.left;
    rect.top -= group.top;
  }
  return rect;
}

std::u16string Win32WindowDriver::Caption(ControlId id) {
  return WindowText(Handle(id));
}

std::u16string Win32WindowDriver::AccessibleName(ControlId id) {
  IAccessible* accessible = nullptr;
  // The caller owns the reference this returns, hence the Release below. The failure text is
  // distinct from an empty name, so a test's output tells the two apart.
  if (AccessibleObjectFromWindow(Handle(id), static_cast<DWORD>(OBJID_CLIENT),
                                 __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&accessible)) != S_OK) {
    return u"(no accessible object)";
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  // Asks for the name of the object itself, not of one of its child elements.
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  accessible->get_accName(self, &name);
  // An object without a name leaves the pointer null, which reads as an empty text; SysFreeString
  // accepts null.
  std::u16string result = win32ui::FromWide(name != nullptr ? name : L"");
  SysFreeString(name);
  accessible->Release();
  return result;
}

bool Win32WindowDriver::Enabled(ControlId id) {
  return IsWindowEnabled(Handle(id)) != FALSE;
}

std::vector<ControlId> Win32WindowDriver::TabChain() {
  // The dialog manager's Tab follows the children's z-order through those with WS_TABSTOP.
  std::vector<ControlId> chain;
  for (HWND child = GetWindow(window_->Handle(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) == 0) {
      continue;
    }
    for (const controls::ControlDefinition& control : controls::kForm1.controls) {
      // Finds the id by comparing handles, as the window gives no id for a child here. A tab stop
      // that belongs to no control of the definition is left out of the chain.
      if (Handle(control.id) == child) {
        chain.push_back(control.id);
      }
    }
  }
  return chain;
}

void Win32WindowDriver::Activate() {
  ShowWindow(window_->Handle(), SW_SHOW);
  SetForegroundWindow(window_->Handle());
  // Makes the window active within this thread, as the system may refuse the request for the
  // foreground.
  SetActiveWindow(window_->Handle());
  PumpMessages();
  // A fatal assertion returns from this method alone; the calling test goes on.
  ASSERT_EQ(GetActiveWindow(), window_->Handle());
}

void Win32WindowDriver::DeactivateAndReactivate() {
  // Despite its title, this window belongs to the test's own thread, which is why GetActiveWindow
  // can report it below.
  const HWND other =
      CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ShowWindow(other, SW_SHOW);
  SetForegroundWindow(other);
  SetActiveWindow(other);
  PumpMessages();
  // Not fatal, so the window is still destroyed and the main window activated again when the check
  // fails.
  EXPECT_EQ(GetActiveWindow(), other);
  DestroyWindow(other);
  Activate();
}

void Win32WindowDriver::ShowAndCloseBox() {
  // What a modal box does to its owner: disables it, takes the activation, and on closing
  // enables it again and hands the activation back.
  const HWND owner = window_->Handle();
  const HWND box = CreateWindowExW(WS_EX_DLGMODALFRAME, L"STATIC", L"Kestrin",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 100, owner,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
  EnableWindow(owner, FALSE);
  ShowWindow(box, SW_SHOW);
  SetActiveWindow(box);
  PumpMessages();
  // The owner must be enabled before the box goes: the system does not hand the activation to a
  // disabled window and would pick another one.
  EnableWindow(owner, TRUE);
  DestroyWindow(box);
  Activate();
}

bool Win32WindowDriver::RowInView(int row) {
  // Handles messages still waiting in the queue before the grid's position is read.
  PumpMessages();
  if (row == 0) {
    return true;  // the title row is the grid's header, always drawn
  }
  const win32ui::Win32StringGrid& grid = window_->ResultGrid();
  // The end is exclusive: with top row 5 and 10 visible rows, rows 5 to 14 are in view.
  return row >= grid.TopRow() && row < grid.TopRow() + grid.VisibleRowCount();
}

int Win32WindowDriver::ClientWidth() {
  RECT client{};
  GetClientRect(window_->Handle(), &client);
  // A client rectangle starts at (0, 0), so its right edge is the width, and below its bottom edge
  // is the height.
  return client.right;
}

int Win32WindowDriver::ClientHeight() {
  RECT client{};
  GetClientRect(window_->Handle(), &client);
  return client.bottom;
}

}  // namespace win32_test
