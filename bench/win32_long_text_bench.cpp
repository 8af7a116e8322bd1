// A very long text in the native Windows window, under wine (`make windows-bench`); the Qt
// window's figures for the same come from bench_input (long_paste_bench.cpp).
// - BM_ErrorBoxAfterLongPaste: a run of 'x' pasted into Volts, 4 in Ohms, then "Calculate": the
//   time from the click until the error box has shown and drawn itself whole; `until_closed`
//   counts on to the box closed and the click returned.
// - BM_MessageBoxAlone: the error box with a message of that length, without the window.
// - BM_PasteIntoField: 1,000,000 digits pasted with Shift+Insert over the whole of Volts, until
//   the field has drawn them.
// - BM_KeystrokeInLongField: one typed digit at the end of such a text, until drawn (a Backspace
//   after it, untimed, keeps the length).
// - BM_IdleFieldWithLongText: the focused field holding the text, the message loop left to run
//   for five seconds: the share of a core the process burns meanwhile (`cpu_share`); a field of
//   ten characters is the floor.
//
// Measured under wine64 on a loaded 2-core machine (2026-12): paste of 1,000,000 digits 20 ms
// (10-13 ms CPU), a keystroke at its end 1.1-2.0 ms (0.6-0.8 ms CPU), idle share 0.004 (the
// ten-character floor 0.006; 10 ms steps of wine's process times) - the Qt field in bench_input:
// 71 ms CPU, 1.5 ms, about 0.002. Calculate until the error box is drawn: 69-94 ms at 1,000,000
// characters and 0.55-0.68 s at 16,000,000 (when the box's message went into a multiline EDIT:
// 2.9-5.2 s and 53-86 s); `until_closed` 2.1 and 2.6-2.7 s. BM_MessageBoxAlone: 144-186 ms at
// 9,939 characters (the EDIT), 67-72 ms at 10,039 (the box's own view), 72-103 ms at 1,000,000
// (the EDIT took 3.4 s) and 0.28-0.42 s at 16,000,000.

#include <windows.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "form/Application.h"
#include "form/TForm1.h"
#include "win32/OleSession.h"
#include "win32/Win32Announcer.h"
#include "win32/Win32Clipboard.h"
#include "win32/Win32MainWindow.h"
#include "win32/Win32MessageBox.h"
#include "win32/Win32MessageDialogs.h"

namespace {

// The window as Kestrin.exe starts it, shown.
struct Kestrin {
  Kestrin() {
    dialogs.SetOwner(window.Handle());
    clipboard.SetOwner(window.Handle());
    ShowWindow(window.Handle(), SW_SHOW);
    UpdateWindow(window.Handle());
    Pump();
  }

  static void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  win32ui::OleSession ole;
  win32ui::Win32MessageDialogs dialogs{u"Kestrin"};
  form::Application application{u"Kestrin.exe", dialogs};
  win32ui::Win32MainWindow window{application};
  win32ui::Win32Clipboard clipboard;
  win32ui::Win32Announcer announcer;
  form::TForm1 form{window, clipboard, dialogs, announcer};
};

// Shift held for the thread while this lives, as GetKeyState reports it.
class ShiftHeld {
 public:
  ShiftHeld() {
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = 0x80;
    SetKeyboardState(state);
  }
  ~ShiftHeld() { SetKeyboardState(saved_); }
  ShiftHeld(const ShiftHeld&) = delete;
  ShiftHeld& operator=(const ShiftHeld&) = delete;

 private:
  BYTE saved_[256] = {};
};

std::u16string Digits(std::size_t length) {
  std::u16string digits(length, u'0');
  for (std::size_t i = 0; i < length; ++i) {
    digits[i] = static_cast<char16_t>(u'0' + i % 10);
  }
  return digits;
}

double ProcessSeconds() {
  FILETIME creation{};
  FILETIME exit{};
  FILETIME kernel{};
  FILETIME user{};
  GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
  const auto ticks = [](const FILETIME& time) {
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32U) | time.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
}

// The box, once it is up: drawn whole, the time taken, closed.
struct BoxCloser {
  static void CALLBACK Tick(HWND /*window*/, UINT /*message*/, UINT_PTR /*id*/, DWORD /*time*/) {
    const HWND box = FindWindowW(L"KestrinMessageBox", nullptr);
    if (box == nullptr || IsWindowVisible(box) == FALSE || shown >= 0) {
      return;
    }
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    shown = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PostMessageW(box, WM_CLOSE, 0, 0);
  }
  static inline std::chrono::steady_clock::time_point start;
  static inline double shown = -1;
};

void BM_ErrorBoxAfterLongPaste(benchmark::State& state) {
  Kestrin kestrin;
  win32ui::Win32MainWindow& window = kestrin.window;
  const std::u16string text(static_cast<std::size_t>(state.range(0)), u'x');
  window.VoltEdt().SetFocus();
  SendMessageW(window.VoltEdt().Handle(), EM_SETSEL, 0, -1);
  window.VoltEdt().PasteText(text);
  window.OhmEdt().SetText(u"4");
  Kestrin::Pump();
  const UINT_PTR timer = SetTimer(nullptr, 0, 1, &BoxCloser::Tick);
  double untilClosed = 0;
  for (auto _ : state) {
    BoxCloser::shown = -1;
    BoxCloser::start = std::chrono::steady_clock::now();
    SendMessageW(window.CalculateBtn().Handle(), BM_CLICK, 0, 0);  // returns once closed
    const double closed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - BoxCloser::start).count();
    if (BoxCloser::shown < 0) {
      state.SkipWithError("no error box");
      break;
    }
    state.SetIterationTime(BoxCloser::shown);
    untilClosed += closed;
    Kestrin::Pump();
  }
  KillTimer(nullptr, timer);
  state.counters["characters"] = static_cast<double>(window.VoltEdt().Text().size());
  state.counters["until_closed"] =
      benchmark::Counter(untilClosed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ErrorBoxAfterLongPaste)
    ->Arg(1'000'000)
    ->Arg(16'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_MessageBoxAlone(benchmark::State& state) {
  const std::u16string message = u"'" +
                                 std::u16string(static_cast<std::size_t>(state.range(0)), u'x') +
                                 u"' is not a valid floating point value";
  const UINT_PTR timer = SetTimer(nullptr, 0, 1, &BoxCloser::Tick);
  for (auto _ : state) {
    BoxCloser::shown = -1;
    BoxCloser::start = std::chrono::steady_clock::now();
    win32ui::Win32MessageBox::Show(nullptr, u"Kestrin", message,
                                   win32ui::Win32MessageBox::Icon::Error);
    if (BoxCloser::shown < 0) {
      state.SkipWithError("no box");
      break;
    }
    state.SetIterationTime(BoxCloser::shown);
  }
  KillTimer(nullptr, timer);
}
// The run's length: a message of 9,939 characters still goes into the EDIT, one of 10,039 into the
// box's own view (controls::kLongMessage).
BENCHMARK(BM_MessageBoxAlone)
    ->Arg(9'900)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Arg(16'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_PasteIntoField(benchmark::State& state) {
  Kestrin kestrin;
  win32ui::Win32Edit& field = kestrin.window.VoltEdt();
  kestrin.clipboard.SetAsText(Digits(static_cast<std::size_t>(state.range(0))));
  field.SetFocus();
  Kestrin::Pump();
  for (auto _ : state) {
    SendMessageW(field.Handle(), EM_SETSEL, 0, -1);
    {
      const ShiftHeld shift;
      SendMessageW(field.Handle(), WM_KEYDOWN, VK_INSERT, 1);
    }
    UpdateWindow(field.Handle());
  }
  state.counters["characters"] = static_cast<double>(field.Text().size());
}
BENCHMARK(BM_PasteIntoField)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_KeystrokeInLongField(benchmark::State& state) {
  Kestrin kestrin;
  win32ui::Win32Edit& field = kestrin.window.VoltEdt();
  field.SetFocus();
  field.PasteText(Digits(static_cast<std::size_t>(state.range(0))));
  UpdateWindow(field.Handle());
  for (auto _ : state) {
    SendMessageW(field.Handle(), WM_CHAR, u'5', 1);
    UpdateWindow(field.Handle());
    state.PauseTiming();
    SendMessageW(field.Handle(), WM_CHAR, VK_BACK, 1);
    UpdateWindow(field.Handle());
    state.ResumeTiming();
  }
  state.counters["characters"] = static_cast<double>(field.Text().size());
}
BENCHMARK(BM_KeystrokeInLongField)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_IdleFieldWithLongText(benchmark::State& state) {
  Kestrin kestrin;
  win32ui::Win32Edit& field = kestrin.window.VoltEdt();
  field.SetFocus();
  field.PasteText(Digits(static_cast<std::size_t>(state.range(0))));
  UpdateWindow(field.Handle());
  double share = 0;
  for (auto _ : state) {
    const double cpuBefore = ProcessSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    const auto end = wallBefore + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      Kestrin::Pump();
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    share = (ProcessSeconds() - cpuBefore) / wall;
  }
  state.counters["cpu_share"] = share;
}
BENCHMARK(BM_IdleFieldWithLongText)
    ->Arg(10)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
