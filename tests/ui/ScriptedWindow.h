#pragma once
// The whole application as the executable starts it, with its dialogs answered by a script
// instead of the fixture's watcher, for tests that look at a dialog while it is open or close it
// in a particular way.

#include <gtest/gtest.h>

#include <memory>

#include "qt/MainWindow.h"
#include "qt/Startup.h"
#include "ui/ModalScript.h"
#include "ui_TForm1.h"

namespace ui_test {

class ScriptedWindow : public testing::Test {
 protected:
  void TearDown() override;
  void Start();

  qtui::MainWindow& Window() const { return kestrin_->Window(); }
  const Ui::TForm1& Form() const { return Window().Form(); }

  // The user replaces the field's text by typing (select all, then keys) or by pasting.
  void Type(QLineEdit* edit, const QString& keys);
  void Paste(QLineEdit* edit, const QString& text);
  void Click(QPushButton* button);

  ModalScript dialogs_;
  std::unique_ptr<qtui::Kestrin> kestrin_;
};

}  // namespace ui_test
