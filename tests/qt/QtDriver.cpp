/*
 * Carries out the conformance tests' user actions as Qt events on the window's real widgets,
 * except for selection and caret, which are set directly. Each call casts the control down to its
 * Qt class without a check, so the control must really be of that class.
 */
#include "qt/QtDriver.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <exception>

#include "qt/QtString.h"

namespace ui_test {

namespace {

QLineEdit& LineEdit(controls::Edit& edit) {
  return static_cast<qtui::QtEdit&>(edit).Widget();
}

}  // namespace

// boundary_ is declared before window_, so it exists when the window is built on it and outlives
// the window.
QtDriver::QtDriver() : window_(std::make_unique<qtui::MainWindow>(boundary_)) {}

void QtDriver::TypeChar(controls::Edit& edit, char16_t key) {
  QLineEdit& widget = LineEdit(edit);
  widget.setFocus(Qt::MouseFocusReason);  // does nothing on a disabled field
  if (key == u'\b') {
    QTest::keyClick(&widget, Qt::Key_Backspace);
    return;
  }
  const QChar character(key);
  const int code = character.toUpper().unicode();
  // Qt's codes for ASCII letters are those of the capitals: 'a' gives 0x41, Qt::Key_A. Other
  // characters travel in the event's text alone.
  const Qt::Key qtKey = code < 0x80 ? static_cast<Qt::Key>(code) : Qt::Key_unknown;
  QTest::sendKeyEvent(QTest::Click, &widget, qtKey, QString(character), Qt::NoModifier);
}

void QtDriver::Paste(controls::Edit& edit, std::u16string_view text) {
  QLineEdit& widget = LineEdit(edit);
  // Returning here also leaves the clipboard as it was.
  if (!widget.isEnabled()) {
    return;
  }
  widget.setFocus(Qt::MouseFocusReason);
  // Through the clipboard and the field's paste key, so the field's own paste path is the one
  // under test.
  QGuiApplication::clipboard()->setText(qtui::ToQString(text));
  QTest::keyClick(&widget, Qt::Key_Insert, Qt::ShiftModifier);
}

void QtDriver::SelectAll(controls::Edit& edit) {
  LineEdit(edit).selectAll();
}

void QtDriver::SetCaret(controls::Edit& edit, int position) {
  LineEdit(edit).setCursorPosition(position);
}

void QtDriver::Click(controls::Button& button) {
  QTest::mouseClick(&static_cast<qtui::QtButton&>(button).Widget(), Qt::LeftButton);
}

}  // namespace ui_test
