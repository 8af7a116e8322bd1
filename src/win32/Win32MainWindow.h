#pragma once
// Form1 as a native window: caption, place, size, font and controls built from the form
// definition (controls/FormDefinition.h), scaled to the window's DPI (and scaled again when it
// moves to a monitor of another DPI), drawn in the dark
// style, offering its controls to the logic. The window procedure only dispatches to small
// methods; the controls' own rules live in their classes.

#include <windows.h>

#include <array>
#include <functional>
#include <memory>

#include "controls/EventBoundary.h"
#include "controls/FormControls.h"
#include "controls/FormDefinition.h"
#include "win32/OwnedHandle.h"
#include "win32/Win32Button.h"
#include "win32/Win32Edit.h"
#include "win32/Win32StringGrid.h"

namespace win32ui {

class Win32MainWindow final : public controls::FormControls {
 public:
  // Creates the window hidden at its designed position, with every control, scaled to the DPI
  // of the monitor there. User actions on the controls run their handlers through the boundary.
  explicit Win32MainWindow(controls::EventBoundary& boundary);
  ~Win32MainWindow() override;
  Win32MainWindow(const Win32MainWindow&) = delete;
  Win32MainWindow& operator=(const Win32MainWindow&) = delete;

  Win32Edit& VoltEdt() override { return *volt_; }
  Win32Edit& WattEdt() override { return *watt_; }
  Win32Edit& OhmEdt() override { return *ohm_; }
  Win32Edit& AmpereEdt() override { return *ampere_; }
  Win32Button& CalculateBtn() override { return *calculate_; }
  Win32Button& CopyBtn() override { return *copy_; }
  Win32StringGrid& ResultGrid() override { return *grid_; }
  controls::Control* ActiveControl() const override;

  HWND Handle() const { return window_.Get(); }
  int Dpi() const { return dpi_; }
  HWND Label(int index) const { return labels_.at(static_cast<std::size_t>(index)).Get(); }
  HWND GroupBox() const { return groupBox_.Get(); }
  // The font's character height in device pixels.
  int FontHeight() const { return fontHeight_; }

  // Runs when Windows announces a change of the regional settings ("intl").
  std::function<void()> OnRegionalSettingsChanged;

  // The layout to another DPI, as a move to another monitor does it. A DPI that no monitor has
  // (below 48 or above 960) is refused and changes nothing.
  void ChangeDpi(int dpi);

 private:
  // Where each control stands, in the order they are placed.
  enum Slot : std::size_t {
    kLabel1,
    kLabel2,
    kLabel3,
    kLabel4,
    kVolt,
    kWatt,
    kOhm,
    kAmpere,
    kCalculate,
    kGroup,
    kGrid,
    kCopy,
    kSlotCount
  };

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK GroupBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);

  void CreateControls(controls::EventBoundary& boundary);
  void ScaleLayout(int to, int from);
  void ApplyLayout();
  void ApplyFont();
  void SizeLabel(HWND label, const controls::LayoutRect& rect);

  void OnCommand(WPARAM wParam, LPARAM lParam);
  void OnActivate(WPARAM wParam);
  LRESULT OnControlColour(HDC dc, HWND control, bool editable);
  void OnDpiChanged(WPARAM wParam, LPARAM lParam);
  void OnSettingChange(LPARAM lParam);
  void PaintBackground(HDC dc) const;
  void PaintGroupBox() const;

  WindowHandle window_;
  std::array<WindowHandle, 4> labels_;
  std::unique_ptr<Win32Edit> volt_;
  std::unique_ptr<Win32Edit> watt_;
  std::unique_ptr<Win32Edit> ohm_;
  std::unique_ptr<Win32Edit> ampere_;
  std::unique_ptr<Win32Button> calculate_;
  std::unique_ptr<Win32StringGrid> grid_;
  std::unique_ptr<Win32Button> copy_;
  WindowHandle groupBox_;

  int dpi_ = controls::kDesignDpi;
  std::array<controls::LayoutRect, kSlotCount> layout_{};
  int clientWidth_ = controls::kForm1.window.clientWidth;
  int clientHeight_ = controls::kForm1.window.clientHeight;
  int fontHeight_ = controls::kForm1.window.font.height;
  FontHandle font_;
  BrushHandle windowBrush_;
  BrushHandle baseBrush_;
  BrushHandle disabledBaseBrush_;
  HWND lastFocus_ = nullptr;  // the control that had the focus when the window lost it
  bool activated_ = false;    // the window has been active before
};

}  // namespace win32ui
