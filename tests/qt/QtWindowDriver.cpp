/*
 * Answers the conformance tests' questions about the window from its live widgets. A control id
 * becomes an object name through the form definition, and the widget is searched for on each call,
 * so nothing is cached. The activation methods block until Qt reports the window active. Activate
 * has to come before the two that deactivate, because ActivateAgain does not show the window.
 */
#include "qt/QtWindowDriver.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "qt/QtString.h"

namespace ui_test {

using controls::ControlId;

QtWindowDriver::QtWindowDriver() : window_(std::make_unique<qtui::MainWindow>(boundary_)) {}

QWidget& QtWindowDriver::Widget(ControlId id) const {
  const std::string_view name = controls::kForm1.Control(id).name;
  auto* widget = window_->findChild<QWidget*>(
      QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  EXPECT_NE(widget, nullptr) << name;
  return *widget;
}

std::u16string QtWindowDriver::WindowCaption() {
  return qtui::ToU16(window_->windowTitle());
}

controls::LayoutRect QtWindowDriver::Rect(ControlId id) {
  const QRect rect = Widget(id).geometry();
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

std::u16string QtWindowDriver::Caption(ControlId id) {
  QWidget& widget = Widget(id);
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    return qtui::ToU16(label->text());
  }
  if (auto* button = qobject_cast<QPushButton*>(&widget)) {
    return qtui::ToU16(button->text());
  }
  if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
    return qtui::ToU16(group->title());
  }
  // Fields and the result grid match none of the casts and give an empty caption.
  return {};
}

std::u16string QtWindowDriver::AccessibleName(ControlId id) {
  return qtui::ToU16(Widget(id).accessibleName());
}

bool QtWindowDriver::Enabled(ControlId id) {
  return Widget(id).isEnabled();
}

std::vector<ControlId> QtWindowDriver::TabChain() {
  // Qt's focus chain holds every widget; the ones Tab stops at are the definition's controls
  // that take the focus by Tab.
  std::vector<ControlId> chain;
  QWidget* const first = &Widget(ControlId::VoltEdt);
  QWidget* at = first;
  do {
    for (const controls::ControlDefinition& control : controls::kForm1.controls) {
      // Tests the Tab bit alone: Qt::StrongFocus includes it, Qt::ClickFocus does not.
      if (&Widget(control.id) == at && (at->focusPolicy() & Qt::TabFocus) != 0) {
        chain.push_back(control.id);
      }
    }
    at = at->nextInFocusChain();
  } while (at != first && chain.size() <= controls::kControlCount);
  return chain;
}

void QtWindowDriver::Activate() {
  window_->show();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

void QtWindowDriver::ActivateAgain() {
  window_->activateWindow();  // the window manager's part when the user comes back
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

void QtWindowDriver::DeactivateAndReactivate() {
  // Without a parent this is a window of its own, able to take the activation away.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  other.hide();
  ActivateAgain();
}

void QtWindowDriver::ShowAndCloseBox() {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Kestrin"), QStringLiteral("box"),
                  QMessageBox::Ok, window_.get());
  box.setWindowModality(Qt::ApplicationModal);
  // show() returns at once, where exec() would block in its own event loop until someone closed
  // the box.
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  box.close();
  ActivateAgain();
}

bool QtWindowDriver::RowInView(int row) {
  if (!window_->isVisible()) {
    Activate();
  }
  // What the screen shows once the pending layout has run.
  QApplication::processEvents();
  if (row == 0) {
    return true;  // the title row is the view's header, always shown
  }
  auto& view = static_cast<QTableView&>(Widget(ControlId::ResultGrid));
  // Grid row 1 is model row 0. The rectangle is in viewport coordinates, so a row scrolled off
  // above has a negative top.
  const QRect cell = view.visualRect(view.model()->index(row - 1, 0));
  // bottom() is the last pixel inside the cell: in a viewport 100 high, a 20 pixel row at 80 ends
  // at 99 and is in view, one at 81 is not.
  return cell.isValid() && cell.top() >= 0 && cell.bottom() < view.viewport()->height();
}

}  // namespace ui_test
