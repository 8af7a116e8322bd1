#include "qt/MainWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QScreen>
#include <cmath>
#include <limits>

#include "controls/ChunkedCellStorage.h"
#include "controls/FormLayout.h"
#include "controls/GridDefinition.h"
#include "linuxdesktop/DarkTitleBar.h"
#include "linuxdesktop/DevicePosition.h"
#include "qt/WindowPlacement.h"
#include "ui_TForm1.h"

namespace qtui {

namespace {

double PrimaryDevicePixelRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

QRect ToQRect(const controls::LayoutRect& rect) {
  return {rect.left, rect.top, rect.width, rect.height};
}

// The controls' places come from the layout table the Win32 window reads as well; Qt scales
// logical pixels itself.
void PlaceControls(Ui::TForm1& form) {
  form.Label1->setGeometry(ToQRect(controls::kLabel1));
  form.Label2->setGeometry(ToQRect(controls::kLabel2));
  form.Label3->setGeometry(ToQRect(controls::kLabel3));
  form.Label4->setGeometry(ToQRect(controls::kLabel4));
  form.VoltEdt->setGeometry(ToQRect(controls::kVoltEdt));
  form.WattEdt->setGeometry(ToQRect(controls::kWattEdt));
  form.OhmEdt->setGeometry(ToQRect(controls::kOhmEdt));
  form.AmpereEdt->setGeometry(ToQRect(controls::kAmpereEdt));
  form.CalculateBtn->setGeometry(ToQRect(controls::kCalculateBtn));
  form.GroupBox1->setGeometry(ToQRect(controls::kGroupBox1));
  form.ResultGrid->setGeometry(ToQRect(controls::kResultGrid));
  form.CopyBtn->setGeometry(ToQRect(controls::kCopyBtn));
}

QFont DesignFont() {
  // Segoe UI where it is installed; otherwise fontconfig substitutes the desktop's sans-serif.
  QFont font(QStringLiteral("Segoe UI"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  font.setWeight(QFont::Normal);
  return font;
}

// Qt gives a top-level QWidget the role of a client area (only a QMainWindow is a window), and a
// screen reader announces a client area as no window at all; this window is a frame to AT-SPI.
QAccessibleInterface* MainWindowInterface(const QString& /*className*/, QObject* object) {
  auto* window = dynamic_cast<MainWindow*>(object);
  return window != nullptr ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

}  // namespace

MainWindow::MainWindow(controls::EventBoundary& boundary) : ui_(std::make_unique<Ui::TForm1>()) {
  // Before anything asks for the window's interface; removing first installs it only once.
  QAccessible::removeFactory(MainWindowInterface);
  QAccessible::installFactory(MainWindowInterface);
  ui_->setupUi(this);
  PlaceControls(*ui_);
  const double ratio = PrimaryDevicePixelRatio();
  ApplyDefinitionDefaults();

  volt_ = std::make_unique<QtEdit>(*ui_->VoltEdt, boundary);
  watt_ = std::make_unique<QtEdit>(*ui_->WattEdt, boundary);
  ohm_ = std::make_unique<QtEdit>(*ui_->OhmEdt, boundary);
  ampere_ = std::make_unique<QtEdit>(*ui_->AmpereEdt, boundary);
  calculate_ = std::make_unique<QtButton>(*ui_->CalculateBtn, boundary);
  copy_ = std::make_unique<QtButton>(*ui_->CopyBtn, boundary);
  // Widths the logic sets are device pixels; the default width is the layout's, scaled.
  gridStore_ = std::make_unique<controls::ModelStringGrid>(
      std::make_unique<controls::ChunkedCellStorage>(), controls::kGridColCount,
      controls::kGridRowCount,
      static_cast<int>(std::lround(controls::kGridDefaultColWidth * ratio)));
  grid_ = std::make_unique<QtStringGrid>(*gridStore_, *ui_->ResultGrid, ratio);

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
  linuxdesktop::PlaceAtDevicePosition(*this, kDesignedPosition);
  if (palette().color(QPalette::Window).lightness() < 128) {
    linuxdesktop::AskForDarkTitleBar(*this);  // without its style the window is not dark
  }
}

void MainWindow::ApplyDefinitionDefaults() {
  // Title bar with the close button only; the frame stays sizeable.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(DesignFont());
  for (QLabel* label : {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4}) {
    label->adjustSize();  // labels fit their captions, left edge fixed
  }
  for (QLineEdit* edit : {ui_->VoltEdt, ui_->WattEdt, ui_->OhmEdt, ui_->AmpereEdt}) {
    edit->setMaxLength(std::numeric_limits<int>::max());  // no limit of the field's own
  }
  // The disabled list stays as readable as an enabled one.
  QPalette colours = ui_->ResultGrid->palette();
  for (const QPalette::ColorRole role :
       {QPalette::Text, QPalette::Base, QPalette::WindowText, QPalette::Window, QPalette::Highlight,
        QPalette::HighlightedText}) {
    colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
  }
  ui_->ResultGrid->setPalette(colours);
}

controls::Control* MainWindow::ActiveControl() const {
  for (controls::Control* control : std::initializer_list<controls::Control*>{
           volt_.get(), watt_.get(), ohm_.get(), ampere_.get(), calculate_.get(), copy_.get()}) {
    if (control->Focused()) {
      return control;
    }
  }
  return nullptr;
}

}  // namespace qtui
