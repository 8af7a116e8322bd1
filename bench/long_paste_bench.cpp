// A 100,000-character text pasted into a field, then "Calculate": the error box must come up
// and be gone again, leaving a usable window, well within a second. Offscreen, the box closed as
// soon as it shows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "qt/MainWindow.h"
#include "qt/Startup.h"
#include "ui_TForm1.h"

namespace {

void BM_LongPasteErrorBox(benchmark::State& state) {
  const auto kestrin = std::make_unique<qtui::Kestrin>(
      qtui::StartupOptions{QStringLiteral(":/kestrin/styles"), QStringLiteral("Kestrin")});
  const Ui::TForm1& form = kestrin->Window().Form();
  const QString text =
      QString(static_cast<qsizetype>(state.range(0)) - 1, QLatin1Char('1')) + QLatin1Char('x');
  form.OhmEdt->setText(QStringLiteral("4"));
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* box = QApplication::activeModalWidget(); box != nullptr && box->isVisible()) {
      box->close();
    }
  });
  closer.start();
  for (auto _ : state) {
    form.VoltEdt->selectAll();
    form.VoltEdt->insert(text);  // the field's paste
    form.CalculateBtn->click();  // returns once the error box is closed
    QApplication::processEvents();
  }
  state.counters["characters"] = static_cast<double>(form.VoltEdt->text().size());
}
BENCHMARK(BM_LongPasteErrorBox)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
