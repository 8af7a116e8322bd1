#pragma once
// A windowless TForm1 on the control model, with services that record what reaches them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/ModelFormControls.h"
#include "core/CalculateUnit.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "form/Application.h"
#include "form/Clipboard.h"
#include "form/MessageDialogs.h"
#include "form/TForm1.h"

namespace form {

// Reaches TForm1's private state and operations.
class TForm1TestPeer {
 public:
  explicit TForm1TestPeer(TForm1& form) : form_(form) {}
  std::uint8_t SelectedValues() const { return form_.SelectedValues; }
  std::uint8_t NotSelectedValues() const { return form_.NotSelectedValues; }
  std::int32_t LinesInResultGrid() const { return form_.LinesInResultGrid; }
  void SetLinesInResultGrid(std::int32_t value) { form_.LinesInResultGrid = value; }
  char16_t Separator() const { return form_.Separator; }
  std::uint8_t WhatIsSelected() const { return form_.WhatIsSelected(); }
  std::uint8_t WhatIsNotSelected() const { return form_.WhatIsNotSelected(); }
  bool TwoSelected() const { return form_.TwoSelected(); }
  void Calculate() { form_.Calculate(); }

 private:
  TForm1& form_;
};

}  // namespace form

namespace form_test {

class FakeClipboard final : public form::Clipboard {
 public:
  void SetAsText(const std::u16string& text) override {
    if (failure) std::rethrow_exception(failure);
    texts.push_back(text);
  }
  std::exception_ptr failure;
  std::vector<std::u16string> texts;
};

class RecordingDialogs final : public form::MessageDialogs {
 public:
  struct Shown {
    std::u16string text;
    int x = 0;
    int y = 0;
    bool error = false;
    bool operator==(const Shown&) const = default;
  };
  void ShowMessagePos(const std::u16string& message, int x, int y) override {
    shown.push_back({message, x, y, false});
  }
  void ShowError(const std::u16string& text) override { shown.push_back({text, -1, -1, true}); }
  std::vector<Shown> shown;
};

// The window as the front end builds it: controls, services, the application object as the
// boundary of user actions, and TForm1 created under the point as decimal separator.
class FormTest : public testing::Test {
 protected:
  FormTest() { rtl::FormatSettings.DecimalSeparator = u'.'; }
  ~FormTest() override { rtl::FormatSettings = saved_; }

  void SetUp() override {
    controls_.SetEventBoundary(&application_);
    form_ = std::make_unique<form::TForm1>(controls_, clipboard_, dialogs_);
    controls_.Activate();
  }

  form::TForm1TestPeer Peer() { return form::TForm1TestPeer(*form_); }

  controls::ModelEdit& Volt() { return controls_.VoltEdt(); }
  controls::ModelEdit& Watt() { return controls_.WattEdt(); }
  controls::ModelEdit& Ohm() { return controls_.OhmEdt(); }
  controls::ModelEdit& Ampere() { return controls_.AmpereEdt(); }
  controls::ModelButton& CalculateBtn() { return controls_.CalculateBtn(); }
  controls::ModelButton& CopyBtn() { return controls_.CopyBtn(); }
  controls::ModelStringGrid& Grid() { return controls_.ResultGrid(); }
  controls::ModelEdit& Edit(int index) {
    controls::ModelEdit* edits[] = {&Volt(), &Watt(), &Ohm(), &Ampere()};
    return *edits[index];
  }

  // The four enabled flags in quantity order, as "1010".
  std::string EditFlags() {
    std::string flags;
    for (int i = 0; i < 4; ++i) flags += Edit(i).Enabled() ? '1' : '0';
    return flags;
  }

  std::vector<std::u16string> Row(int row) {
    std::vector<std::u16string> cells;
    for (int col = 0; col < Grid().ColCount(); ++col) cells.push_back(Grid().Cell(col, row));
    return cells;
  }

 private:
  rtl::TFormatSettings saved_ = rtl::FormatSettings;

 protected:
  controls::ModelFormControls controls_;
  FakeClipboard clipboard_;
  RecordingDialogs dialogs_;
  form::Application application_{u"/opt/kestrin/bin/Kestrin", dialogs_};
  std::unique_ptr<form::TForm1> form_;
};

}  // namespace form_test
