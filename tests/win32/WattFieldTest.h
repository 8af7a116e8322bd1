#pragma once
// A fixture for the tests of one native field: the window's Watts field, with the window owning
// the clipboard the test fills.

#include <windows.h>

#include <gtest/gtest.h>

#include "win32/Win32Clipboard.h"
#include "win32/Win32Driver.h"

namespace win32_test {

class WattFieldTest : public testing::Test {
 protected:
  WattFieldTest() { clipboard_.SetOwner(driver_.Controls().Handle()); }

  win32ui::Win32Edit& Edit() { return driver_.Controls().WattEdt(); }
  HWND Field() { return Edit().Handle(); }

  Win32Driver driver_;
  win32ui::Win32Clipboard clipboard_;
};

}  // namespace win32_test
