#pragma once
// The window as its form definition declares it: one table from which the control model, the Qt
// window, the Win32 window and the browser page are all built. Plain data: lengths are pixels at
// 96 DPI (kDesignDpi), a control's rectangle is relative to its parent, text is UTF-16.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "controls/FormLayout.h"

namespace controls {

enum class ControlKind { Label, Edit, Button, GroupBox, StringGrid };

// The controls in the order of the definition, which is also the order of creation; the value
// is the control's index in FormDefinition::controls.
enum class ControlId : std::size_t {
  Label1,
  Label2,
  Label3,
  Label4,
  VoltEdt,
  WattEdt,
  OhmEdt,
  AmpereEdt,
  CalculateBtn,
  GroupBox1,
  ResultGrid,
  CopyBtn,
};
inline constexpr std::size_t kControlCount = 12;

// A control that takes no focus has no tab order.
inline constexpr int kNoTabStop = -1;

struct ControlDefinition {
  ControlId id;
  std::string_view name;
  ControlKind kind;
  // The parent's name: the window's own (WindowDefinition::name) or a group box's.
  std::string_view parent;
  LayoutRect rect;
  // The label's, button's or group box's text; a field starts empty and a grid has none.
  std::u16string_view caption;
  // What assistive technology names the control by; empty where the caption names it.
  std::u16string_view accessibleName;
  bool enabled;
  // The position among the controls of the same parent, from 0; kNoTabStop for labels.
  int tabOrder;
};

struct FontDefinition {
  std::u16string_view name;
  // The character height in pixels (the definition's Height of -12).
  int height;
};

// The result grid as it is created, before the window's set-up changes its counts and widths.
struct GridMetrics {
  int colCount;
  int rowCount;
  int defaultColWidth;
  int defaultRowHeight;
  int fixedCols;
  int fixedRows;
  // The text of row 0, one per column that the set-up titles.
  std::array<std::u16string_view, 4> columnTitles;
};

struct WindowDefinition {
  std::string_view name;
  std::u16string_view caption;
  // The outer top-left corner on the screen; never scaled.
  int left;
  int top;
  int clientWidth;
  int clientHeight;
  FontDefinition font;
  GridMetrics grid;
};

struct FormDefinition {
  WindowDefinition window;
  std::array<ControlDefinition, kControlCount> controls;

  constexpr const ControlDefinition& Control(ControlId id) const {
    return controls[static_cast<std::size_t>(id)];
  }
};

inline constexpr FormDefinition kForm1{
    {"Form1",
     u"Kestrin Calculater",
     551,
     312,
     476,
     562,
     {u"Segoe UI", 12},
     {4, 100, 75, 24, 0, 0, {u"Volts", u"Watts", u"Ohms", u"Amperes"}}},
    {{
        {ControlId::Label1,
         "Label1",
         ControlKind::Label,
         "Form1",
         {171, 19, 25, 15},
         u"Volts",
         u"",
         true,
         kNoTabStop},
        {ControlId::Label2,
         "Label2",
         ControlKind::Label,
         "Form1",
         {171, 59, 30, 15},
         u"Watts",
         u"",
         true,
         kNoTabStop},
        {ControlId::Label3,
         "Label3",
         ControlKind::Label,
         "Form1",
         {171, 99, 32, 15},
         u"Ohms",
         u"",
         true,
         kNoTabStop},
        {ControlId::Label4,
         "Label4",
         ControlKind::Label,
         "Form1",
         {171, 139, 47, 15},
         u"Amperes",
         u"",
         true,
         kNoTabStop},
        {ControlId::VoltEdt,
         "VoltEdt",
         ControlKind::Edit,
         "Form1",
         {19, 16, 121, 23},
         u"",
         u"Volts",
         true,
         0},
        {ControlId::WattEdt,
         "WattEdt",
         ControlKind::Edit,
         "Form1",
         {19, 56, 121, 23},
         u"",
         u"Watts",
         true,
         1},
        {ControlId::OhmEdt,
         "OhmEdt",
         ControlKind::Edit,
         "Form1",
         {19, 96, 121, 23},
         u"",
         u"Ohms",
         true,
         2},
        {ControlId::AmpereEdt,
         "AmpereEdt",
         ControlKind::Edit,
         "Form1",
         {19, 136, 121, 23},
         u"",
         u"Amperes",
         true,
         3},
        {ControlId::CalculateBtn,
         "CalculateBtn",
         ControlKind::Button,
         "Form1",
         {259, 79, 97, 25},
         u"Calculate",
         u"",
         false,
         4},
        {ControlId::GroupBox1,
         "GroupBox1",
         ControlKind::GroupBox,
         "Form1",
         {8, 192, 441, 362},
         u" Result ",
         u"",
         true,
         5},
        {ControlId::ResultGrid,
         "ResultGrid",
         ControlKind::StringGrid,
         "GroupBox1",
         {24, 32, 393, 281},
         u"",
         u"Result list",
         false,
         0},
        {ControlId::CopyBtn,
         "CopyBtn",
         ControlKind::Button,
         "GroupBox1",
         {156, 319, 129, 25},
         u"Copy to Clipboard",
         u"",
         false,
         1},
    }}};

// The control of that name, or nullptr.
const ControlDefinition* FindControl(const FormDefinition& form, std::string_view name);

// The rectangle in the window's client area: the parents' offsets added.
LayoutRect ClientRect(const FormDefinition& form, ControlId id);

// The order in which Tab visits the controls that can take the focus: by tab order within each
// parent, a group box's children in its place; labels and group boxes themselves left out.
std::vector<ControlId> TabSequence(const FormDefinition& form);

}  // namespace controls
