// WM_DPICHANGED as Windows sends it when the window moves to another monitor, and as no monitor
// could send it: a DPI far outside what monitors have, or no proposed rectangle.

#include <gtest/gtest.h>
#include <windows.h>

#include "controls/FormDefinition.h"
#include "controls/FormLayout.h"
#include "win32/Win32Driver.h"

namespace win32_test {
namespace {

// The defaulted comparison lets one EXPECT_EQ check width and height together, so a failure shows
// both numbers at once.
struct Size {
  int width;
  int height;
  bool operator==(const Size&) const = default;
};

// GetClientRect gives coordinates relative to the client area itself, so left and top are zero and
// right and bottom are already the width and height.
Size ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// Measured in screen coordinates with the frame included, so the origin has to be subtracted, and
// the result is not comparable with ClientSize.
Size WindowSize(HWND window) {
  RECT outer{};
  GetWindowRect(window, &outer);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Size;
// without it a failure would print raw bytes.
void PrintTo(const Size& size, std::ostream* out) {
  *out << size.width << "x" << size.height;
}

TEST(DpiChange, ADpiNoMonitorHasIsRefusedAndAMissingRectangleIsNotRead) {
  struct DpiCase {
    const char* name;
    int dpi;
    bool proposesRectangle;
    int expectedDpi;
  };
  const DpiCase cases[] = {
      {"one", 1, true, 96},
      {"zero", 0, true, 96},
      {"far too high", 65535, true, 96},
      {"just below the lowest", 47, true, 96},
      {"the lowest", 48, false, 48},
      {"no rectangle", 144, false, 144},
      {"the highest", 960, true, 960},
      {"a real monitor", 120, true, 120},
  };
  for (const DpiCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new driver for each case, so that every one starts from 96 DPI and the designed size
    // whatever the case before it did.
    Win32Driver driver;
    win32ui::Win32MainWindow& window = driver.Controls();
    ASSERT_EQ(window.Dpi(), 96);
    const Size before = WindowSize(window.Handle());
    RECT proposed{};
    GetWindowRect(window.Handle(), &proposed);
    proposed.right = proposed.left + 700;
    proposed.bottom = proposed.top + 800;
    // Both words of wParam carry the DPI, horizontal and vertical, and 65535 is the most a word
    // can hold. SendMessageW returns only after the window has handled the message, so a pointer
    // to the local rectangle is valid throughout.
    SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                 c.proposesRectangle ? reinterpret_cast<LPARAM>(&proposed) : 0);
    EXPECT_EQ(window.Dpi(), c.expectedDpi);
    const Size client = ClientSize(window.Handle());
    // An expected 96 marks the refused cases. Each of them proposes a rectangle, so an unchanged
    // size shows that the rectangle was ignored along with the DPI.
    if (c.expectedDpi == 96) {
      EXPECT_EQ(WindowSize(window.Handle()), before) << "a refused DPI moved or sized the window";
      EXPECT_EQ(client,
                (Size{controls::kForm1.window.clientWidth, controls::kForm1.window.clientHeight}));
    } else if (c.proposesRectangle) {
      EXPECT_EQ(WindowSize(window.Handle()), (Size{700, 800}));
    } else {
      // With no rectangle to follow, the client area is expected at the designed size times DPI /
      // 96: half of it at 48, one and a half times at 144.
      EXPECT_EQ(client,
                (Size{controls::ScaleLength(controls::kForm1.window.clientWidth, c.dpi, 96),
                      controls::ScaleLength(controls::kForm1.window.clientHeight, c.dpi, 96)}));
    }
    // The fields keep a size a user can type into.
    RECT field{};
    GetClientRect(window.VoltEdt().Handle(), &field);
    EXPECT_GT(field.right, 10);
    EXPECT_GT(field.bottom, 5);
  }
}

}  // namespace
}  // namespace win32_test
