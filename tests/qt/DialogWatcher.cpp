/*
 * Looks for an active modal dialog on each turn of the event loop, records what it shows and then
 * has it closed by a scripted step, one of its buttons or a plain close. The timer also fires in a
 * dialog's own nested loop, so this works while the test is blocked in the call that opened the
 * dialog.
 */
#include "qt/DialogWatcher.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QTest>

namespace ui_test {

DialogWatcher::DialogWatcher() {
  timer_.setInterval(0);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
  timer_.start();
}

void DialogWatcher::WaitForExpected() {
  // The result is dropped because the check below reports a timeout; scripted steps are not waited
  // for.
  static_cast<void>(QTest::qWaitFor([this] { return expected_ == 0; }, 5000));
  EXPECT_EQ(expected_, 0) << "an expected dialog did not appear";
}

void DialogWatcher::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) {
    return;
  }
  SeenDialog seen;
  seen.title = modal->windowTitle();
  seen.owner = modal->parentWidget();
  seen.modal = modal->isModal();
  seen.geometry = modal->geometry();
  if (modal->screen() != nullptr) {
    seen.area = modal->screen()->availableGeometry();
  }
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (box != nullptr) {
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) {
      seen.buttons.append(button->text());
    }
  }
  seen_.push_back(seen);

  if (!steps_.empty()) {
    // Taken off the queue before it runs, so a step may itself add or discard steps.
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    const QPointer<QWidget> dialog = modal;  // the step may delete it
    step(*modal);
    if (dialog != nullptr && dialog->isVisible()) {
      ADD_FAILURE() << "the dialog stayed open";
      dialog->close();
    }
    return;
  }
  // An unannounced dialog fails the test but is still closed below, since code blocked on it would
  // otherwise never continue.
  if (expected_ > 0) {
    --expected_;
  } else {
    ADD_FAILURE() << "unexpected dialog \"" << seen.title.toStdString()
                  << "\": " << seen.text.toStdString();
  }
  if (box != nullptr && !box->buttons().isEmpty()) {
    QAbstractButton* answer = box->escapeButton() ? box->escapeButton() : box->buttons().first();
    answer->click();
  } else {
    modal->close();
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
