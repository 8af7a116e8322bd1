/*
 * Polls for the active modal dialog from a zero-interval timer, which also fires inside the event
 * loop a modal dialog runs, so a step can act while the code that opened the dialog is still
 * blocked.
 */
#include "ui/ModalScript.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace ui_test {

ModalScript::ModalScript() {
  timer_.setInterval(0);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
  timer_.start();
}

void ModalScript::Poll() {
  QWidget* dialog = QApplication::activeModalWidget();
  if (dialog == nullptr || !dialog->isVisible()) {
    return;
  }
  ++seen_;
  if (steps_.empty()) {
    ADD_FAILURE() << "unexpected dialog \"" << dialog->windowTitle().toStdString() << '"';
    dialog->close();
    return;
  }
  // Taken off the queue before it runs, so Pending counts only steps that have not started.
  const Step step = std::move(steps_.front());
  steps_.pop_front();
  step(*dialog);
  if (dialog->isVisible()) {
    ADD_FAILURE() << "the dialog stayed open";
    dialog->close();
  }
}

void PressEnter(QWidget& dialog) {
  QTest::keyClick(&dialog, Qt::Key_Return);
}

void PressEscape(QWidget& dialog) {
  QTest::keyClick(&dialog, Qt::Key_Escape);
}

void UseTheCloseBox(QWidget& dialog) {
  dialog.close();  // what the window manager's close button asks for
}

}  // namespace ui_test
