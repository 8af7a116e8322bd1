#pragma once
// How assistive technology sees the main window: as a window (an AT-SPI frame), not as a plain
// container, so that screen readers announce it as one.

namespace qtui {

// Idempotent; takes effect for main windows whose accessible interface is made afterwards.
void InstallMainWindowAccessibility();

}  // namespace qtui
