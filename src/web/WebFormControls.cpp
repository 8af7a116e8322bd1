#include "web/WebFormControls.h"

#include <array>

#include "controls/FormLayout.h"
#include "web/PageBridge.h"

namespace web {

namespace {

constexpr std::array<const char16_t*, 4> kLabelCaptions = {u"Volts", u"Watts", u"Ohms", u"Amperes"};
constexpr std::array<controls::LayoutRect, 4> kLabelRects = {controls::kLabel1, controls::kLabel2,
                                                             controls::kLabel3, controls::kLabel4};
constexpr std::array<controls::LayoutRect, 4> kEditRects = {
    controls::kVoltEdt, controls::kWattEdt, controls::kOhmEdt, controls::kAmpereEdt};

}  // namespace

WebFormControls::Elements::Elements() {
  page::SetClientSize(controls::kClientWidth, controls::kClientHeight);
  // In tab order: the page's order is the keyboard's.
  for (int index = 0; index < 4; ++index) {
    page::CreateElement(kFirstLabelId + index, ElementKind::Label, kWindowId, kLabelRects.at(index),
                        kLabelCaptions.at(index), kVoltId + index);
    page::CreateElement(kVoltId + index, ElementKind::Edit, kWindowId, kEditRects.at(index), u"",
                        -1);
  }
  page::CreateElement(kCalculateId, ElementKind::Button, kWindowId, controls::kCalculateBtn,
                      u"Calculate", -1);
  page::CreateElement(kGroupBoxId, ElementKind::GroupBox, kWindowId, controls::kGroupBox1,
                      u"Result", -1);
  page::CreateElement(kGridId, ElementKind::Grid, kGroupBoxId, controls::kResultGrid, u"", -1);
  page::CreateElement(kCopyId, ElementKind::Button, kGroupBoxId, controls::kCopyBtn,
                      u"Copy to Clipboard", -1);
  page::SetDisabled(kCalculateId, true);
  page::SetDisabled(kCopyId, true);
}

WebFormControls::WebFormControls() = default;

WebEdit* WebFormControls::EditById(int id) {
  switch (id) {
    case kVoltId:
      return &volt_;
    case kWattId:
      return &watt_;
    case kOhmId:
      return &ohm_;
    case kAmpereId:
      return &ampere_;
    default:
      return nullptr;
  }
}

WebButton* WebFormControls::ButtonById(int id) {
  switch (id) {
    case kCalculateId:
      return &calculate_;
    case kCopyId:
      return &copy_;
    default:
      return nullptr;
  }
}

controls::Control* WebFormControls::ControlById(int id) {
  if (WebEdit* edit = EditById(id)) {
    return edit;
  }
  return ButtonById(id);
}

void WebFormControls::Activate() {
  for (int id = kVoltId; id <= kCopyId; ++id) {
    controls::Control* control = ControlById(id);
    if (control->Enabled()) {
      control->SetFocus();
      return;
    }
  }
}

}  // namespace web
