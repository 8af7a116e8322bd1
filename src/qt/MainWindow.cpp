#include "qt/MainWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <cmath>
#include <limits>

#include "controls/ChunkedCellStorage.h"
#include "controls/FocusedControl.h"
#include "controls/FormDefinition.h"
#include "linuxqt/DarkTitleBar.h"
#include "linuxqt/DevicePosition.h"
#include "qt/WindowPlacement.h"

namespace qtui {

namespace {

double PrimaryDevicePixelRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

// Qt gives a top-level QWidget the role of a client area (only a QMainWindow is a window), and a
// screen reader announces a client area as no window at all; this window is a frame to AT-SPI.
QAccessibleInterface* MainWindowInterface(const QString& /*className*/, QObject* object) {
  auto* window = dynamic_cast<MainWindow*>(object);
  return window != nullptr ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

}  // namespace

MainWindow::MainWindow(controls::EventBoundary& boundary) {
  // Before anything asks for the window's interface; removing first installs it only once.
  QAccessible::removeFactory(MainWindowInterface);
  QAccessible::installFactory(MainWindowInterface);
  form_ = BuildFormWidgets(*this, controls::kForm1);
  const double ratio = PrimaryDevicePixelRatio();
  ApplyDefinitionDefaults();

  volt_ = std::make_unique<QtEdit>(*form_.VoltEdt, boundary);
  watt_ = std::make_unique<QtEdit>(*form_.WattEdt, boundary);
  ohm_ = std::make_unique<QtEdit>(*form_.OhmEdt, boundary);
  ampere_ = std::make_unique<QtEdit>(*form_.AmpereEdt, boundary);
  calculate_ = std::make_unique<QtButton>(*form_.CalculateBtn, boundary);
  copy_ = std::make_unique<QtButton>(*form_.CopyBtn, boundary);
  // Widths the logic sets are device pixels; the default width is the layout's, scaled.
  gridStore_ = std::make_unique<controls::ModelStringGrid>(
      std::make_unique<controls::ChunkedCellStorage>(), controls::kForm1.window.grid.colCount,
      controls::kForm1.window.grid.rowCount,
      static_cast<int>(std::lround(controls::kForm1.window.grid.defaultColWidth * ratio)));
  grid_ = std::make_unique<QtStringGrid>(*gridStore_, *form_.ResultGrid, ratio);

  // No control has the focus until the window first becomes active; Qt then hands it to the
  // first control in tab order that takes it, the voltage field.
  move(LogicalPositionFor(kDesignedPosition, ratio));
}

MainWindow::~MainWindow() = default;

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) {
    return;
  }
  shown_ = true;
  // The native window exists now and is mapped right after this event.
  linuxqt::PlaceAtDevicePosition(*this, kDesignedPosition);
  if (palette().color(QPalette::Window).lightness() < 128) {
    linuxqt::AskForDarkTitleBar(*this);  // without its style the window is not dark
  }
}

void MainWindow::ApplyDefinitionDefaults() {
  // Title bar with the close button only; the frame stays sizeable.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(DefinitionFont(controls::kForm1.window.font));
  for (QLabel* label : {form_.Label1, form_.Label2, form_.Label3, form_.Label4}) {
    label->adjustSize();  // labels fit their captions, left edge fixed
  }
  for (QLineEdit* edit : {form_.VoltEdt, form_.WattEdt, form_.OhmEdt, form_.AmpereEdt}) {
    edit->setMaxLength(std::numeric_limits<int>::max());  // no limit of the field's own
  }
  // The disabled list stays as readable as an enabled one.
  QPalette colours = form_.ResultGrid->palette();
  for (const QPalette::ColorRole role :
       {QPalette::Text, QPalette::Base, QPalette::WindowText, QPalette::Window, QPalette::Highlight,
        QPalette::HighlightedText}) {
    colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
  }
  form_.ResultGrid->setPalette(colours);
}

controls::Control* MainWindow::ActiveControl() const {
  return controls::FocusedControl(
      {volt_.get(), watt_.get(), ohm_.get(), ampere_.get(), calculate_.get(), copy_.get()});
}

}  // namespace qtui
