// A very long pasted text, offscreen.
// - BM_ErrorBoxAfterLongPaste: a run of 'x' without blanks pasted into Volts, 4 in Ohms, then
//   "Calculate": the time from the click until the error box has shown and drawn itself whole
//   (the target: under a second up to 16 MB); `until_closed` counts on to the box closed and the
//   click returned. The field's own drawing runs in between (BM_FieldDrawing).
// - BM_MessageBoxAlone: the error box with such a message, without the window.
// - BM_FieldDrawing: one drawing of a field holding the text, unfocused, as Qt draws it;
//   BM_LongTextViewDrawing: the same drawn as Kestrin's fields draw it.
// - BM_IdleFieldWithLongText: the focused field holding the text, the event loop left to run: the
//   share of a core the process burns meanwhile (`cpu_share`, a fraction of one core).
// - BM_PasteIntoField: a text of 1,000,000 code units pasted with Shift+Insert over the whole of
//   Volts, until the window has drawn it; BM_KeystrokeInLongField: one typed digit (then one
//   Backspace) at the end of such a text, until drawn. Each for digits and for an 'a' followed by
//   combining acute accents, which the field's own layout shapes far more slowly: the target is
//   that the second costs no more than the first.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <ctime>
#include <memory>

#include "qt/FieldUndo.h"
#include "qt/LongTextView.h"
#include "qt/MainWindow.h"
#include "qt/PlainMessageBox.h"
#include "qt/Startup.h"

namespace {

std::unique_ptr<qtui::Kestrin> StartKestrin() {
  auto kestrin = std::make_unique<qtui::Kestrin>(
      qtui::StartupOptions{QStringLiteral(":/kestrin/styles"), QStringLiteral("Kestrin")});
  QApplication::processEvents();
  return kestrin;
}

void BM_ErrorBoxAfterLongPaste(benchmark::State& state) {
  const auto kestrin = StartKestrin();
  const qtui::FormWidgets& form = kestrin->Window().Form();
  const QString text(static_cast<qsizetype>(state.range(0)), QLatin1Char('x'));
  form.VoltEdt->selectAll();
  form.VoltEdt->insert(text);  // the field's paste
  form.OhmEdt->setText(QStringLiteral("4"));
  QApplication::processEvents();

  QElapsedTimer clock;
  qint64 shown = -1;
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* box = QApplication::activeModalWidget(); box != nullptr && box->isVisible()) {
      box->grab();  // drawn whole, as a screen would show it
      shown = clock.nsecsElapsed();
      box->close();
    }
  });
  closer.start();
  double untilClosed = 0;
  for (auto _ : state) {
    shown = -1;
    clock.start();
    form.CalculateBtn->click();  // returns once the error box is closed
    const qint64 closed = clock.nsecsElapsed();
    if (shown < 0) {
      state.SkipWithError("no error box");
      break;
    }
    state.SetIterationTime(static_cast<double>(shown) / 1e9);
    untilClosed += static_cast<double>(closed) / 1e9;
    QApplication::processEvents();
  }
  state.counters["characters"] = static_cast<double>(form.VoltEdt->text().size());
  state.counters["until_closed"] =
      benchmark::Counter(untilClosed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ErrorBoxAfterLongPaste)
    ->Arg(300'000)
    ->Arg(1'000'000)
    ->Arg(4'000'000)
    ->Arg(16'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The box alone, without the window: from its construction until it has shown and drawn itself.
void BM_MessageBoxAlone(benchmark::State& state) {
  const QString message = QStringLiteral("'%1' is not a valid floating point value.")
                              .arg(QString(static_cast<qsizetype>(state.range(0)), u'x'));
  for (auto _ : state) {
    qtui::PlainMessageBox box(QMessageBox::Critical, QStringLiteral("Kestrin"), message,
                              QMessageBox::Ok);
    box.show();
    box.grab();
    box.close();
  }
}
BENCHMARK(BM_MessageBoxAlone)
    ->Arg(300'000)
    ->Arg(1'000'000)
    ->Arg(16'000'000)
    ->Unit(benchmark::kMillisecond);

// One drawing of a field holding the text, as each caret blink and each change of the window's
// activation asks for.
void BM_FieldDrawing(benchmark::State& state) {
  QLineEdit field;
  field.resize(120, 24);
  field.setText(QString(static_cast<qsizetype>(state.range(0)), u'x'));
  field.show();
  for (auto _ : state) {
    field.grab();
  }
}
BENCHMARK(BM_FieldDrawing)
    ->Arg(1'000)
    ->Arg(1'000'000)
    ->Arg(16'000'000)
    ->Unit(benchmark::kMillisecond);

// The same, drawn as Kestrin's fields draw a long text: the part around the caret only.
void BM_LongTextViewDrawing(benchmark::State& state) {
  QLineEdit field;
  qtui::FieldUndo undo(field);
  const qtui::LongTextView view(field, undo);
  field.resize(120, 24);
  field.setText(QString(static_cast<qsizetype>(state.range(0)), u'x'));
  field.show();
  for (auto _ : state) {
    field.grab();
  }
}
BENCHMARK(BM_LongTextViewDrawing)
    ->Arg(1'000)
    ->Arg(1'000'000)
    ->Arg(16'000'000)
    ->Unit(benchmark::kMillisecond);

// The texts of the long-field figures, by the benchmark's second argument.
enum TextKind { kDigits, kCombiningMarks };

QString LongText(qsizetype length, int kind) {
  if (kind == kCombiningMarks) {
    return QLatin1Char('a') + QString(length - 1, QChar(0x0301));
  }
  QString digits(length, u'0');
  for (qsizetype i = 0; i < length; ++i) {
    digits[i] = QChar(u'0' + static_cast<char16_t>(i % 10));
  }
  return digits;
}

void NameKind(benchmark::State& state) {
  state.SetLabel(state.range(1) == kCombiningMarks ? "a + combining marks" : "digits");
}

void SendKey(QWidget& field, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(&field, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(&field, &release);
}

void BM_PasteIntoField(benchmark::State& state) {
  const auto kestrin = StartKestrin();
  QWidget& window = kestrin->Window();
  window.show();
  QLineEdit& field = *kestrin->Window().Form().VoltEdt;
  field.setFocus();
  QApplication::clipboard()->setText(LongText(state.range(0), static_cast<int>(state.range(1))));
  for (auto _ : state) {
    field.setText(QStringLiteral("1"));
    field.selectAll();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    SendKey(field, Qt::Key_Insert, Qt::ShiftModifier);
    window.grab();
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
  }
  state.counters["characters"] = static_cast<double>(field.text().size());
  NameKind(state);
}

void BM_KeystrokeInLongField(benchmark::State& state) {
  const auto kestrin = StartKestrin();
  QWidget& window = kestrin->Window();
  window.show();
  QLineEdit& field = *kestrin->Window().Form().VoltEdt;
  field.setFocus();
  QApplication::clipboard()->setText(LongText(state.range(0), static_cast<int>(state.range(1))));
  field.selectAll();
  SendKey(field, Qt::Key_Insert, Qt::ShiftModifier);
  QApplication::processEvents();
  bool type = true;
  for (auto _ : state) {
    if (type) {
      SendKey(field, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    } else {
      SendKey(field, Qt::Key_Backspace, Qt::NoModifier);
    }
    type = !type;
    window.grab();
  }
  state.counters["characters"] = static_cast<double>(field.text().size());
  NameKind(state);
}

void LongFieldArgs(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({1'000'000, kDigits})->Args({1'000'000, kCombiningMarks});
}
BENCHMARK(BM_PasteIntoField)
    ->Apply(LongFieldArgs)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeInLongField)
    ->Apply(LongFieldArgs)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void BM_IdleFieldWithLongText(benchmark::State& state) {
  const auto kestrin = StartKestrin();
  QWidget& window = kestrin->Window();
  window.show();
  window.activateWindow();
  const qtui::FormWidgets& form = kestrin->Window().Form();
  form.VoltEdt->setFocus();
  QApplication::clipboard()->setText(LongText(state.range(0), static_cast<int>(state.range(1))));
  form.VoltEdt->selectAll();
  SendKey(*form.VoltEdt, Qt::Key_Insert, Qt::ShiftModifier);
  QApplication::processEvents();
  double busy = 0;
  double idle = 0;
  for (auto _ : state) {
    const double before = ProcessCpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);  // four blinks of the caret
    loop.exec();
    busy += ProcessCpuSeconds() - before;
    idle += 2.0;
  }
  state.counters["cpu_share"] = busy / idle;
  NameKind(state);
}
BENCHMARK(BM_IdleFieldWithLongText)->Apply(LongFieldArgs)->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace
