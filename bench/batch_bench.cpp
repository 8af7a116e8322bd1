// The calculation cycle on the control model, and what recording a row costs as the list grows.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "batch/StreamingCellStorage.h"
#include "controls/ChunkedCellStorage.h"
#include "controls/ModelFormControls.h"
#include "controls/ModelStringGrid.h"
#include "form/Application.h"
#include "form/Clipboard.h"
#include "form/MessageDialogs.h"
#include "form/TForm1.h"

namespace {

class QuietDialogs final : public form::MessageDialogs {
 public:
  void ShowMessagePos(const std::u16string&, int, int) override {}
  void ShowError(const std::u16string&) override { ++errors; }
  int errors = 0;
};

class QuietClipboard final : public form::Clipboard {
 public:
  void SetAsText(const std::u16string&) override {}
};

// One calculation as a user makes it: type voltage 12 and resistance 4, click "Calculate", which
// parses the two texts, derives two values, writes them, records the row and clears the fields.
// The two texts are written inside the timed loop: pausing the timer for them would cost more
// than the cycle itself.
void RunCycles(benchmark::State& state, std::unique_ptr<controls::CellStorage> storage,
               const std::u16string& volt, const std::u16string& ohm) {
  QuietDialogs dialogs;
  QuietClipboard clipboard;
  form::Application application(u"/usr/bin/kestrin-batch", dialogs);
  controls::ModelFormControls controls(std::move(storage));
  controls.SetEventBoundary(&application);
  form::TForm1 form(controls, clipboard, dialogs);
  for (auto _ : state) {
    controls.VoltEdt().SetText(volt);
    controls.OhmEdt().SetText(ohm);
    controls.CalculateBtn().Click();
  }
  if (dialogs.errors != 0 || form.LinesRecorded() != static_cast<int>(state.iterations())) {
    state.SkipWithError("a cycle failed");
  }
}

// The window's grid, which keeps every row; 12 V and 4 ohms give short texts (36 W, 3 A), 5 V and
// 3 ohms give fifteen digits (8.33333333333333 W, 1.66666666666667 A).
void BM_CalculationCycle(benchmark::State& state, const char16_t* volt, const char16_t* ohm) {
  RunCycles(state, std::make_unique<controls::ChunkedCellStorage>(), volt, ohm);
}
BENCHMARK_CAPTURE(BM_CalculationCycle, ShortTexts, u"12", u"4");
BENCHMARK_CAPTURE(BM_CalculationCycle, FifteenDigits, u"5", u"3");

// kestrin-batch's grid, which forgets each row once a later one is written.
void BM_CalculationCycleStreaming(benchmark::State& state, const char16_t* volt,
                                  const char16_t* ohm) {
  RunCycles(state, std::make_unique<batch::StreamingCellStorage>(), volt, ohm);
}
BENCHMARK_CAPTURE(BM_CalculationCycleStreaming, ShortTexts, u"12", u"4");
BENCHMARK_CAPTURE(BM_CalculationCycleStreaming, FifteenDigits, u"5", u"3");

// Recording a row (grow the row count, write four cells) into the window's grid that already
// holds state.range(0) rows: the cost must not grow with the rows already there.
void BM_RecordRow(benchmark::State& state) {
  controls::ModelStringGrid grid(std::make_unique<controls::ChunkedCellStorage>(), 5, 10, 75);
  const std::u16string texts[4] = {u"12", u"36", u"4", u"3"};
  int rows = 1;
  for (; rows <= state.range(0); ++rows) {
    for (int col = 0; col < 4; ++col) {
      grid.SetCell(col, rows, texts[col]);
    }
  }
  for (auto _ : state) {
    grid.SetRowCount(rows + 1);
    for (int col = 0; col < 4; ++col) {
      grid.SetCell(col, rows, texts[col]);
    }
    ++rows;
  }
  benchmark::DoNotOptimize(grid.RowCount());
}
// A fixed number of recordings, so both runs record about the same number of rows on top.
BENCHMARK(BM_RecordRow)->Arg(10)->Arg(1000000)->Iterations(100000);

}  // namespace

BENCHMARK_MAIN();
