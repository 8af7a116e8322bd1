#pragma once
// The fixture of every widget test. Starts the whole application (title, style, window, logic)
// as the executable does, with the style files taken from a directory of the test's choice, and
// undoes the look afterwards. Its dialog watcher closes every modal dialog and fails the test for
// one that was neither announced nor scripted, or one announced or scripted that never came.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <memory>
#include <ostream>

#include "qt/DialogWatcher.h"
#include "qt/MainWindow.h"
#include "qt/Startup.h"

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace ui_test {

// Where the executable carries its styles; this test executable links the same resource.
inline const QString kBuiltInStyles = QStringLiteral(":/kestrin/styles");
inline const QString kNoStyles = QStringLiteral(":/kestrin/no-styles");
inline const QString kExecutable = QStringLiteral("/usr/bin/Kestrin");
// The program's desktop entry id, which start-up gives the window.
inline const QString kDesktopFileName = QStringLiteral(KESTRIN_APP_ID);

class KestrinFixture : public testing::Test {
 protected:
  void TearDown() override;

  // Runs start-up and waits until the window is active.
  void Start(const QString& styleDirectory = kBuiltInStyles,
             const QString& executable = kExecutable);

  qtui::MainWindow& Window() const { return kestrin_->Window(); }
  const qtui::FormWidgets& Form() const { return Window().Form(); }
  // The object name of the widget holding the window's focus: "Form1" for the window itself.
  QString FocusName() const;

  // The user clicks at the end of the field's text and types: the keys go after the text.
  void Type(QLineEdit* edit, const QString& keys);
  // The user clicks into the field, selects all its text and types over it.
  void TypeOver(QLineEdit* edit, const QString& keys);
  // The user pastes the text over the field's whole text.
  void Paste(QLineEdit* edit, const QString& text);
  void Click(QPushButton* button);

  DialogWatcher dialogs_;
  std::unique_ptr<qtui::Kestrin> kestrin_;
};

// Puts back the application's look as it was before any style was applied.
void ResetApplicationLook();

}  // namespace ui_test
