// The form definition table, its derived orders and positions, its scaling from 96 DPI, and the
// control model built from it.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "controls/FormDefinition.h"
#include "controls/ModelFormControls.h"

namespace {

using controls::ControlId;
using controls::ControlKind;
using controls::kForm1;
using controls::LayoutRect;

// One scaling: value is a length at from DPI, scaled the whole number that value * to / from must
// round to at to DPI.
struct LengthCase {
  int value;
  int to;
  int from;
  int scaled;
};

// Halves must move away from zero on both sides: 19 * 144 / 96 = 28.5 gives 29, and -19 gives -29,
// where adding a half and rounding down would give -28. The 2 to 3 case shows that the ratio need
// not be a real DPI pair.
TEST(FormLayout, LengthsRoundToTheNearestPixelHalvesAwayFromZero) {
  const LengthCase cases[] = {
      {75, 144, 96, 113},                       // 112.5
      {19, 144, 96, 29},                        // 28.5
      {12, 120, 96, 15},                        // exact
      {23, 120, 96, 29},                        // 28.75
      {-19, 144, 96, -29},                      // -28.5: away from zero
      {-5, 120, 96, -6},                        // -6.25
      {0, 192, 96, 0},     {100, 96, 144, 67},  // 66.67, scaling back down
      {1, 3, 2, 2},                             // 1.5
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " * " << c.to << " / " << c.from);
    EXPECT_EQ(controls::ScaleLength(c.value, c.to, c.from), c.scaled);
  }
}

// ScaleRect has to round the left and right edges and take the width as their difference, so an
// edge shared by two rectangles lands on the same pixel.
TEST(FormLayout, RectanglesScaleByTheirEdgesSoNeighboursStayNeighbours) {
  const LayoutRect volt = kForm1.Control(ControlId::VoltEdt).rect;
  // At 144 DPI the voltage field spans x = 29 to 210: width 181, not 121 * 1.5 rounded (182).
  EXPECT_EQ(controls::ScaleRect(volt, 144, 96), (LayoutRect{29, 24, 181, 35}));
  EXPECT_EQ(controls::ScaleRect(volt, 96, 96), volt);
  const LayoutRect a{10, 0, 11, 5};
  const LayoutRect b{21, 0, 11, 5};  // starts where a ends
  // The shared edge 21 becomes 26.25, so 26 for both. Scaling a's left and width apart would give
  // 13 + 14 = 27 and let a overlap b by a pixel.
  EXPECT_EQ(controls::ScaleRect(a, 120, 96).Right(), controls::ScaleRect(b, 120, 96).left);
}

// The expected sizes are written out, so a changed definition fails here. The default column width
// shows the rounding: 75 * 1.5 = 112.5 becomes 113.
TEST(FormDefinition, TheWindowAt144DpiMeasuresWhatTheDefinitionScaledGives) {
  const controls::WindowDefinition& window = kForm1.window;
  EXPECT_EQ(controls::ScaleLength(window.clientWidth, 144, 96), 714);
  EXPECT_EQ(controls::ScaleLength(window.clientHeight, 144, 96), 843);
  EXPECT_EQ(controls::ScaleLength(window.font.height, 144, 96), 18);
  EXPECT_EQ(controls::ScaleLength(window.grid.defaultColWidth, 144, 96), 113);
  EXPECT_EQ(controls::ScaleLength(window.grid.defaultRowHeight, 144, 96), 36);
}

TEST(FormDefinition, EachControlSitsAtItsIdAndNamesAnExistingParent) {
  std::set<std::string_view> names;
  for (std::size_t index = 0; index < kForm1.controls.size(); ++index) {
    const controls::ControlDefinition& control = kForm1.controls.at(index);
    SCOPED_TRACE(std::string(control.name));
    // A control's id is its index in the table, so the enum and the table must be reordered
    // together.
    EXPECT_EQ(static_cast<std::size_t>(control.id), index);
    EXPECT_TRUE(names.insert(control.name).second) << "name given twice";
    // A parent is either the window itself or a group box in this same table; the assertion stops
    // the test before a null parent is read.
    if (control.parent != kForm1.window.name) {
      const controls::ControlDefinition* parent = controls::FindControl(kForm1, control.parent);
      ASSERT_NE(parent, nullptr);
      EXPECT_EQ(parent->kind, ControlKind::GroupBox);
    }
    // Labels take no focus; every other control has a place in its parent's tab order.
    EXPECT_EQ(control.tabOrder == controls::kNoTabStop, control.kind == ControlKind::Label);
  }
  EXPECT_EQ(controls::FindControl(kForm1, "Form1"), nullptr);
  // Comparing addresses shows that the lookup hands out the table's own entry and not a copy.
  EXPECT_EQ(controls::FindControl(kForm1, "CopyBtn"), &kForm1.Control(ControlId::CopyBtn));
}

TEST(FormDefinition, TheGridAndTheCopyButtonAreCentredInTheGroupBox) {
  const LayoutRect group = kForm1.Control(ControlId::GroupBox1).rect;
  for (const ControlId child : {ControlId::ResultGrid, ControlId::CopyBtn}) {
    const LayoutRect rect = kForm1.Control(child).rect;
    // A child's rectangle is relative to the group box, so its left is the left margin and the
    // group's width less its right edge is the right margin. Equal margins mean it is centred.
    EXPECT_EQ(rect.left, group.width - rect.Right());
  }
  // In the client area: the parent's offset added.
  EXPECT_EQ(controls::ClientRect(kForm1, ControlId::ResultGrid), (LayoutRect{32, 224, 393, 281}));
  // Both children share a centre line in the client area: 32 + 393 / 2 and 164 + 129 / 2 are both
  // 228.5.
  EXPECT_EQ(controls::ClientRect(kForm1, ControlId::CopyBtn), (LayoutRect{164, 511, 129, 25}));
  // The voltage field's rectangle already counts from the client area, so nothing is added to it.
  EXPECT_EQ(controls::ClientRect(kForm1, ControlId::VoltEdt),
            kForm1.Control(ControlId::VoltEdt).rect);
}

// The sequence is flat: the group box is not a stop itself, its children stand in its place after
// the Calculate button, and labels are left out.
TEST(FormDefinition, TabVisitsTheFieldsThenCalculateThenTheGroupBoxsChildren) {
  const std::vector<ControlId> expected{
      ControlId::VoltEdt,      ControlId::WattEdt,    ControlId::OhmEdt, ControlId::AmpereEdt,
      ControlId::CalculateBtn, ControlId::ResultGrid, ControlId::CopyBtn};
  EXPECT_EQ(controls::TabSequence(kForm1), expected);
}

TEST(FormDefinition, TheModelStartsAsTheDefinitionSays) {
  controls::ModelFormControls form;
  for (const controls::ControlDefinition& definition : kForm1.controls) {
    controls::Control* control = form.ControlFor(definition.id);
    // ControlFor may give null for an id, and such entries are passed over.
    if (control != nullptr) {
      SCOPED_TRACE(std::string(definition.name));
      EXPECT_EQ(control->Enabled(), definition.enabled);
    }
  }
  const controls::GridMetrics& grid = kForm1.window.grid;
  EXPECT_EQ(form.ResultGrid().ColCount(), grid.colCount);
  EXPECT_EQ(form.ResultGrid().RowCount(), grid.rowCount);
  EXPECT_EQ(form.ResultGrid().DefaultColWidth(), grid.defaultColWidth);
  // Nothing has the focus until Activate is called, which then picks the first field.
  EXPECT_EQ(form.ActiveControl(), nullptr);
  form.Activate();
  EXPECT_EQ(form.ActiveControl(), &form.VoltEdt());
}

// Activate has to look at the enabled states each time it is called, so a second call can land on
// another control than the first.
TEST(FormDefinition, ActivationSkipsDisabledControlsInTabOrder) {
  controls::ModelFormControls form;
  for (controls::Edit* edit : {&form.VoltEdt(), &form.WattEdt(), &form.OhmEdt()}) {
    edit->SetEnabled(false);
  }
  form.Activate();
  EXPECT_EQ(form.ActiveControl(), &form.AmpereEdt());
  form.AmpereEdt().SetEnabled(false);
  // CalculateBtn and ResultGrid come before CopyBtn in the tab order and are not touched here, so
  // this step relies on neither being enabled at the start.
  form.CopyBtn().SetEnabled(true);
  form.Activate();
  EXPECT_EQ(form.ActiveControl(), &form.CopyBtn());
}

}  // namespace
