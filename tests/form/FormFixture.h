#pragma once
// A windowless TForm1 on the control model, with services that record what reaches them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/ChunkedCellStorage.h"
#include "controls/ModelFormControls.h"
#include "core/CalculateUnit.h"
#include "core/Exceptions.h"
#include "core/FormatSettings.h"
#include "core/Utf.h"
#include "form/Announcer.h"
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
    if (failure) {
      std::rethrow_exception(failure);
    }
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
// boundary of user actions, TForm1 (with an announcer when given one, which must outlive the
// window), and the focus in the voltage field.
struct TestWindow {
  explicit TestWindow(form::Announcer* announcer = nullptr)
      : TestWindow(std::make_unique<controls::ChunkedCellStorage>(), announcer) {}
  explicit TestWindow(std::unique_ptr<controls::CellStorage> storage,
                      form::Announcer* announcer = nullptr)
      : controls(std::move(storage)) {
    controls.SetEventBoundary(&application);
    form = announcer != nullptr
               ? std::make_unique<form::TForm1>(controls, clipboard, dialogs, *announcer)
               : std::make_unique<form::TForm1>(controls, clipboard, dialogs);
    controls.Activate();
  }

  controls::ModelFormControls controls;
  FakeClipboard clipboard;
  RecordingDialogs dialogs;
  form::Application application{u"/opt/kestrin/bin/Kestrin", dialogs};
  std::unique_ptr<form::TForm1> form;
};

// Each test starts with a fresh window created under the point as decimal separator.
class FormTest : public testing::Test {
 protected:
  FormTest() {
    rtl::FormatSettings.DecimalSeparator = u'.';
    Reopen();
  }
  ~FormTest() override { rtl::FormatSettings = saved_; }

  // Closes the window and opens a fresh one under the settings in force, announcing its results
  // to the announcer if one is given.
  void Reopen(form::Announcer* announcer = nullptr) {
    window_.reset();
    window_ = std::make_unique<TestWindow>(announcer);
  }

  form::TForm1TestPeer Peer() { return form::TForm1TestPeer(*window_->form); }
  controls::ModelFormControls& Controls() { return window_->controls; }
  RecordingDialogs& Dialogs() { return window_->dialogs; }
  FakeClipboard& ClipboardFake() { return window_->clipboard; }

  controls::ModelEdit& Volt() { return Controls().VoltEdt(); }
  controls::ModelEdit& Watt() { return Controls().WattEdt(); }
  controls::ModelEdit& Ohm() { return Controls().OhmEdt(); }
  controls::ModelEdit& Ampere() { return Controls().AmpereEdt(); }
  controls::ModelButton& CalculateBtn() { return Controls().CalculateBtn(); }
  controls::ModelButton& CopyBtn() { return Controls().CopyBtn(); }
  controls::ModelStringGrid& Grid() { return Controls().ResultGrid(); }
  controls::ModelEdit& Edit(int index) {
    controls::ModelEdit* edits[] = {&Volt(), &Watt(), &Ohm(), &Ampere()};
    return *edits[index];
  }
  controls::Control* Focus() { return Controls().ActiveControl(); }

  // The four enabled flags in quantity order, as "1010".
  std::string EditFlags() {
    std::string flags;
    for (int i = 0; i < 4; ++i) {
      flags += Edit(i).Enabled() ? '1' : '0';
    }
    return flags;
  }
  std::vector<std::u16string> Texts() {
    std::vector<std::u16string> texts;
    for (int i = 0; i < 4; ++i) {
      texts.push_back(Edit(i).Text());
    }
    return texts;
  }
  std::vector<std::u16string> Row(int row) {
    std::vector<std::u16string> cells;
    for (int col = 0; col < Grid().ColCount(); ++col) {
      cells.push_back(Grid().Cell(col, row));
    }
    return cells;
  }

  // The user types each text into its field (the filter applies) and clicks "Calculate".
  void TypeAndCalculate(const std::u16string (&texts)[4]) {
    for (int i = 0; i < 4; ++i) {
      Edit(i).TypeText(texts[i]);
    }
    CalculateBtn().Click();
  }

 private:
  rtl::TFormatSettings saved_ = rtl::FormatSettings;
  std::unique_ptr<TestWindow> window_;
};

}  // namespace form_test
