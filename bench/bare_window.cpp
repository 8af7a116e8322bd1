// The floor for Kestrin's start-up: a bare Qt 6 Widgets window with a dozen
// plain widgets in Kestrin's places, and nothing else (no style, no resources,
// no logic). Also the harmless window the end-to-end harness tests itself on.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare Qt Window"));
  window.resize(476, 562);

  const char* const units[] = {"Volts", "Watts", "Ohms", "Amperes"};
  for (int row = 0; row < 4; ++row) {
    auto* const edit = new QLineEdit(&window);
    edit->setGeometry(19, 16 + 40 * row, 121, 23);
    auto* const label = new QLabel(QString::fromLatin1(units[row]), &window);
    label->move(171, 19 + 40 * row);
  }
  auto* const calculate = new QPushButton(QStringLiteral("Calculate"), &window);
  calculate->setGeometry(259, 79, 97, 25);

  auto* const box = new QGroupBox(QStringLiteral(" Result "), &window);
  box->setGeometry(8, 192, 441, 362);
  auto* const table = new QTableWidget(10, 5, box);
  table->setGeometry(24, 32, 393, 281);
  auto* const copy = new QPushButton(QStringLiteral("Copy to Clipboard"), box);
  copy->setGeometry(156, 319, 129, 25);

  window.move(551, 312);
  window.show();
  return QApplication::exec();
}
