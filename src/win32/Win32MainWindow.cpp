#include "win32/Win32MainWindow.h"

#include <commctrl.h>
#include <dwmapi.h>

#include <cwchar>
#include <string>

#include "controls/FocusedControl.h"
#include "controls/FormDefinition.h"
#include "win32/DarkPalette.h"
#include "win32/DeviceContext.h"
#include "win32/WideText.h"

namespace win32ui {

namespace {

constexpr wchar_t kClassName[] = L"KestrinForm1";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;
constexpr int kFirstId = 100;
constexpr UINT_PTR kGroupSubclassId = 1;
// Asks Windows 10 20H1 and later for the dark title bar; older systems ignore it.
constexpr DWORD kUseImmersiveDarkMode = 20;
// Where the group box's caption starts, at 96 DPI.
constexpr int kGroupCaptionIndent = 8;

// Windows' display scales run from 100 % to 500 % (96 to 480 DPI). A DPI far outside them comes
// from no monitor: scaled to it, the layout would collapse or overflow for good.
constexpr int kLowestDpi = 48;
constexpr int kHighestDpi = 960;

bool IsMonitorDpi(int dpi) {
  return dpi >= kLowestDpi && dpi <= kHighestDpi;
}

int Id(std::size_t slot) {
  return kFirstId + static_cast<int>(slot);
}

const controls::ControlDefinition& Definition(std::size_t slot) {
  return controls::kForm1.controls.at(slot);
}

std::wstring Caption(std::size_t slot) {
  return ToWide(Definition(slot).caption);
}

void RegisterWindowClass() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpszClassName = kClassName;
  windowClass.hInstance = instance;
  windowClass.lpfnWndProc = DefWindowProcW;  // replaced per window once it knows its object
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The application icon; none in an executable without the resource (the tests).
  windowClass.hIcon = LoadIconW(instance, L"MAINICON");
  windowClass.hIconSm = windowClass.hIcon;
  RegisterClassExW(&windowClass);  // the second window finds it registered, which is fine
}

HBRUSH SolidBrush(std::uint32_t rgb) {
  return CreateSolidBrush(palette::ToColorRef(rgb));
}

}  // namespace

Win32MainWindow::Win32MainWindow(controls::EventBoundary& boundary)
    : windowBrush_(SolidBrush(palette::kWindow)),
      baseBrush_(SolidBrush(palette::kBase)),
      disabledBaseBrush_(SolidBrush(palette::kDisabledBase)) {
  RegisterWindowClass();
  const controls::WindowDefinition& definition = controls::kForm1.window;
  RECT outer{0, 0, definition.clientWidth, definition.clientHeight};
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
  window_.Reset(CreateWindowExW(kExStyle, kClassName, ToWide(definition.caption).c_str(), kStyle,
                                definition.left, definition.top, outer.right - outer.left,
                                outer.bottom - outer.top, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr));
  SetWindowLongPtrW(Handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));

  // The slots are in the definition's order.
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    layout_.at(slot) = controls::kForm1.controls.at(slot).rect;
  }
  // The layout follows the DPI of the monitor at the designed position; the position stays.
  int dpi = static_cast<int>(GetDpiForWindow(Handle()));
  if (!IsMonitorDpi(dpi)) {
    dpi = controls::kDesignDpi;  // no window to ask (no display): the design itself
  }
  ScaleLayout(dpi, controls::kDesignDpi);
  dpi_ = dpi;
  CreateControls(boundary);
  ApplyFont();
  ApplyLayout();

  const BOOL dark = TRUE;
  DwmSetWindowAttribute(Handle(), kUseImmersiveDarkMode, &dark, sizeof(dark));
}

Win32MainWindow::~Win32MainWindow() {
  if (window_) {
    // Destroyed from here, not by the user: nothing of this object may run any more.
    SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
  }
}

void Win32MainWindow::CreateControls(controls::EventBoundary& boundary) {
  const HWND parent = Handle();
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // Each label right before its field, so that the z-order is the tab order, which the
  // definition's order already follows. A field is named by its definition, not by its label.
  const auto label = [&](std::size_t index, std::size_t slot) {
    labels_.at(index).Reset(CreateWindowExW(
        0, L"STATIC", Caption(slot).c_str(),
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id(slot))), instance, nullptr));
  };
  const auto edit = [&](std::size_t slot) {
    auto field =
        std::make_unique<Win32Edit>(parent, Id(slot), Definition(slot).accessibleName, boundary);
    field->SetEnabled(Definition(slot).enabled);
    return field;
  };
  const auto button = [&](std::size_t slot) {
    auto control = std::make_unique<Win32Button>(parent, Id(slot), Caption(slot), boundary);
    control->SetEnabled(Definition(slot).enabled);
    return control;
  };
  label(0, kLabel1);
  volt_ = edit(kVolt);
  label(1, kLabel2);
  watt_ = edit(kWatt);
  label(2, kLabel3);
  ohm_ = edit(kOhm);
  label(3, kLabel4);
  ampere_ = edit(kAmpere);
  calculate_ = button(kCalculate);
  const controls::GridMetrics& grid = controls::kForm1.window.grid;
  grid_ = std::make_unique<Win32StringGrid>(
      parent, Id(kGrid), Definition(kGrid).accessibleName,
      controls::ScaleLength(grid.defaultColWidth, dpi_, controls::kDesignDpi),
      controls::ScaleLength(grid.defaultRowHeight, dpi_, controls::kDesignDpi));
  EnableWindow(grid_->Handle(), Definition(kGrid).enabled ? TRUE : FALSE);
  copy_ = button(kCopy);
  // Last, so that the grid and the button above it in the z-order are never painted over.
  groupBox_.Reset(CreateWindowExW(0, L"BUTTON", Caption(kGroup).c_str(),
                                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX, 0, 0, 0, 0,
                                  parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id(kGroup))),
                                  instance, nullptr));
  SetWindowSubclass(groupBox_.Get(), &GroupBoxProc, kGroupSubclassId,
                    reinterpret_cast<DWORD_PTR>(this));
}

void Win32MainWindow::ScaleLayout(int to, int from) {
  for (controls::LayoutRect& rect : layout_) {
    rect = controls::ScaleRect(rect, to, from);
  }
  clientWidth_ = controls::ScaleLength(clientWidth_, to, from);
  clientHeight_ = controls::ScaleLength(clientHeight_, to, from);
  fontHeight_ = controls::ScaleLength(fontHeight_, to, from);
  // The frame as it stands: Windows sizes it for the new DPI itself.
  RECT outer{};
  RECT client{};
  GetWindowRect(Handle(), &outer);
  GetClientRect(Handle(), &client);
  const int frameWidth = (outer.right - outer.left) - client.right;
  const int frameHeight = (outer.bottom - outer.top) - client.bottom;
  SetWindowPos(Handle(), nullptr, 0, 0, clientWidth_ + frameWidth, clientHeight_ + frameHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32MainWindow::ApplyLayout() {
  const controls::LayoutRect& group = layout_[kGroup];
  const auto place = [](HWND control, const controls::LayoutRect& rect, int dx, int dy) {
    MoveWindow(control, rect.left + dx, rect.top + dy, rect.width, rect.height, TRUE);
  };
  for (std::size_t index = 0; index < labels_.size(); ++index) {
    SizeLabel(labels_.at(index).Get(), layout_.at(kLabel1 + index));
  }
  place(volt_->Handle(), layout_[kVolt], 0, 0);
  place(watt_->Handle(), layout_[kWatt], 0, 0);
  place(ohm_->Handle(), layout_[kOhm], 0, 0);
  place(ampere_->Handle(), layout_[kAmpere], 0, 0);
  place(calculate_->Handle(), layout_[kCalculate], 0, 0);
  place(groupBox_.Get(), group, 0, 0);
  // The group box's children are placed relative to it.
  place(grid_->Handle(), layout_[kGrid], group.left, group.top);
  place(copy_->Handle(), layout_[kCopy], group.left, group.top);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void Win32MainWindow::SizeLabel(HWND label, const controls::LayoutRect& rect) {
  // A label fits its caption in the window's font; its left edge stays.
  std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
  caption.resize(static_cast<std::size_t>(
      GetWindowTextW(label, caption.data(), static_cast<int>(caption.size()))));
  DeviceContext dc(label, DeviceContext::Kind::Window);
  dc.Select(font_.Get());
  SIZE extent{};
  GetTextExtentPoint32W(dc.Get(), caption.c_str(), static_cast<int>(caption.size()), &extent);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.Get(), &metrics);
  MoveWindow(label, rect.left, rect.top, extent.cx, metrics.tmHeight, TRUE);
}

void Win32MainWindow::ApplyFont() {
  FontHandle font(CreateFontW(-fontHeight_, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                              DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS,
                              ToWide(controls::kForm1.window.font.name).c_str()));
  const auto wParam = reinterpret_cast<WPARAM>(font.Get());
  for (const WindowHandle& label : labels_) {
    SendMessageW(label.Get(), WM_SETFONT, wParam, TRUE);
  }
  for (const HWND control :
       {volt_->Handle(), watt_->Handle(), ohm_->Handle(), ampere_->Handle(), calculate_->Handle(),
        grid_->Handle(), copy_->Handle(), groupBox_.Get()}) {
    SendMessageW(control, WM_SETFONT, wParam, TRUE);
  }
  // The controls use the new font now; the old one can go.
  font_ = std::move(font);
}

void Win32MainWindow::ChangeDpi(int dpi) {
  if (dpi == dpi_ || !IsMonitorDpi(dpi)) {
    return;
  }
  ScaleLayout(dpi, dpi_);
  grid_->Rescale(dpi, dpi_);
  dpi_ = dpi;
  ApplyFont();
  ApplyLayout();
}

controls::Control* Win32MainWindow::ActiveControl() const {
  return controls::FocusedControl(
      {volt_.get(), watt_.get(), ohm_.get(), ampere_.get(), calculate_.get(), copy_.get()});
}

LRESULT CALLBACK Win32MainWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  auto* self = reinterpret_cast<Win32MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->HandleMessage(message, wParam, lParam);
}

LRESULT Win32MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = Handle();
  switch (message) {
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      return 0;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      for (const Win32Button* button : {calculate_.get(), copy_.get()}) {
        if (button != nullptr && item.hwndItem == button->Handle()) {
          button->Draw(item);
          return TRUE;
        }
      }
      break;
    }
    case WM_ACTIVATE:
      OnActivate(wParam);
      return 0;
    case WM_CTLCOLOREDIT:
      return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), true);
    case WM_CTLCOLORSTATIC:
      return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), false);
    case WM_ERASEBKGND:
      PaintBackground(reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_DPICHANGED:
      OnDpiChanged(wParam, lParam);
      return 0;
    case WM_SETTINGCHANGE:
      OnSettingChange(lParam);
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      // Windows destroyed it (the user closed it): nothing is left to release.
      (void)window_.Release();
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      return DefWindowProcW(window, message, wParam, lParam);
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Win32MainWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  const auto control = reinterpret_cast<HWND>(lParam);
  const UINT code = HIWORD(wParam);
  if (code == EN_CHANGE) {
    for (Win32Edit* edit : {volt_.get(), watt_.get(), ohm_.get(), ampere_.get()}) {
      if (edit != nullptr && edit->Handle() == control) {
        edit->TextChanged();
      }
    }
  } else if (code == BN_CLICKED) {
    for (Win32Button* button : {calculate_.get(), copy_.get()}) {
      if (button != nullptr && button->Handle() == control) {
        button->Clicked();
      }
    }
  }
  // IDOK and IDCANCEL from Enter and Escape in a field do nothing: neither button is the
  // default or the cancel button.
}

void Win32MainWindow::OnActivate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    const HWND focus = GetFocus();
    lastFocus_ = focus != nullptr && IsChild(Handle(), focus) ? focus : nullptr;
    return;
  }
  if (!activated_) {
    // The first activation: the first control in tab order that takes the focus.
    activated_ = true;
    for (const controls::Control* control : std::initializer_list<const controls::Control*>{
             volt_.get(), watt_.get(), ohm_.get(), ampere_.get(), calculate_.get(), copy_.get()}) {
      if (control->Enabled()) {
        const_cast<controls::Control*>(control)->SetFocus();
        return;
      }
    }
    SetFocus(Handle());
    return;
  }
  // Back after a box, another program or a minimize: the focus returns where it was. Where that
  // was the window itself, or a control disabled since, it stays on the window, so that the next
  // key changes no value the user gave.
  SetFocus(lastFocus_ != nullptr && IsWindowEnabled(lastFocus_) != FALSE ? lastFocus_ : Handle());
}

LRESULT Win32MainWindow::OnControlColour(HDC dc, HWND control, bool editable) {
  bool field = editable;
  for (const Win32Edit* edit : {volt_.get(), watt_.get(), ohm_.get(), ampere_.get()}) {
    field = field || (edit != nullptr && edit->Handle() == control);
  }
  if (!field) {  // labels
    SetTextColor(dc, palette::ToColorRef(palette::kWindowText));
    SetBkColor(dc, palette::ToColorRef(palette::kWindow));
    return reinterpret_cast<LRESULT>(windowBrush_.Get());
  }
  if (IsWindowEnabled(control) == FALSE) {
    SetTextColor(dc, palette::ToColorRef(palette::kDisabledFieldText));
    SetBkColor(dc, palette::ToColorRef(palette::kDisabledBase));
    return reinterpret_cast<LRESULT>(disabledBaseBrush_.Get());
  }
  SetTextColor(dc, palette::ToColorRef(palette::kText));
  SetBkColor(dc, palette::ToColorRef(palette::kBase));
  return reinterpret_cast<LRESULT>(baseBrush_.Get());
}

void Win32MainWindow::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
  const int dpi = LOWORD(wParam);
  if (!IsMonitorDpi(dpi)) {
    return;  // refused: the layout and the place stay as they are
  }
  ChangeDpi(dpi);
  // The window takes the place and size Windows proposes for the new monitor, if it proposes
  // one; the size scaled with the layout stays otherwise.
  const auto* proposed = reinterpret_cast<const RECT*>(lParam);
  if (proposed != nullptr && proposed->right > proposed->left && proposed->bottom > proposed->top) {
    SetWindowPos(Handle(), nullptr, proposed->left, proposed->top, proposed->right - proposed->left,
                 proposed->bottom - proposed->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Win32MainWindow::OnSettingChange(LPARAM lParam) {
  const auto* area = reinterpret_cast<const wchar_t*>(lParam);
  if (area != nullptr && std::wcscmp(area, L"intl") == 0 && OnRegionalSettingsChanged) {
    OnRegionalSettingsChanged();
  }
}

void Win32MainWindow::PaintBackground(HDC dc) const {
  RECT client{};
  GetClientRect(Handle(), &client);
  FillRect(dc, &client, windowBrush_.Get());
}

LRESULT CALLBACK Win32MainWindow::GroupBoxProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR self) {
  switch (message) {
    case WM_PAINT:
      reinterpret_cast<const Win32MainWindow*>(self)->PaintGroupBox();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, &GroupBoxProc, kGroupSubclassId);
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

void Win32MainWindow::PaintGroupBox() const {
  // Windows' themed group box ignores the text colour: the caption and the frame are drawn here.
  const HWND box = groupBox_.Get();
  DeviceContext dc(box, DeviceContext::Kind::Paint);
  RECT bounds{};
  GetClientRect(box, &bounds);
  FillRect(dc.Get(), &bounds, windowBrush_.Get());
  dc.Select(font_.Get());
  SIZE caption{};
  const std::wstring text = Caption(kGroup);
  const int length = static_cast<int>(text.size());
  GetTextExtentPoint32W(dc.Get(), text.c_str(), length, &caption);

  const PenHandle frame(CreatePen(PS_SOLID, 1, palette::ToColorRef(palette::kFrame)));
  dc.Select(frame.Get());
  dc.Select(GetStockObject(HOLLOW_BRUSH));
  const int corner = controls::ScaleLength(8, dpi_, controls::kDesignDpi);
  RoundRect(dc.Get(), bounds.left, bounds.top + caption.cy / 2, bounds.right, bounds.bottom, corner,
            corner);

  const int indent = controls::ScaleLength(kGroupCaptionIndent, dpi_, controls::kDesignDpi);
  SetBkMode(dc.Get(), OPAQUE);
  SetBkColor(dc.Get(), palette::ToColorRef(palette::kWindow));
  SetTextColor(dc.Get(), palette::ToColorRef(palette::kWindowText));
  TextOutW(dc.Get(), bounds.left + indent, bounds.top, text.c_str(), length);
}

}  // namespace win32ui
