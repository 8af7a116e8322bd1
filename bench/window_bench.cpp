// One calculation on the real window, offscreen, with a short and a very long result list:
// the list's length must not show in the time of a calculation.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <memory>

#include "qt/MainWindow.h"
#include "qt/Startup.h"

namespace {

std::unique_ptr<qtui::Kestrin> StartWithRows(int rows) {
  auto kestrin = std::make_unique<qtui::Kestrin>(
      qtui::StartupOptions{QStringLiteral(":/kestrin/styles"), QStringLiteral("Kestrin")});
  qtui::MainWindow& window = kestrin->Window();
  // Filling the list needs neither painting nor the style sheet's re-polishing of every control
  // whose enabled flag changes; both come back for the measured calculations.
  const QString styleSheet = qApp->styleSheet();
  qApp->setStyleSheet(QString());
  window.hide();
  for (int n = 0; n < rows; ++n) {
    window.VoltEdt().SetText(u"12");
    window.OhmEdt().SetText(u"4");
    window.CalculateBtn().OnClick();
  }
  qApp->setStyleSheet(styleSheet);
  window.show();
  QApplication::processEvents();
  return kestrin;
}

void BM_WindowCalculation(benchmark::State& state) {
  const std::unique_ptr<qtui::Kestrin> kestrin = StartWithRows(static_cast<int>(state.range(0)));
  qtui::MainWindow& window = kestrin->Window();
  for (auto _ : state) {
    window.VoltEdt().SetText(u"12");
    window.OhmEdt().SetText(u"4");
    window.CalculateBtn().OnClick();
    QApplication::processEvents();  // the list repaints what is in view
  }
  state.counters["rows"] = static_cast<double>(window.ResultGrid().RowCount());
}
BENCHMARK(BM_WindowCalculation)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
