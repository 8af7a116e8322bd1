// The one line Kestrin writes when Qt cannot start a display platform, built from what Qt said.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linuxqt/PlatformStart.h"

namespace linuxqt_test {
namespace {

using linuxqt::QtStartMessage;

// Qt's closing message in full. The expected lines keep only its first sentence, without the full
// stop; the advice to reinstall and the list of plugins are dropped.
const std::string kNoPlugin =
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\n"
    "Available platform plugins are: wayland-egl, minimal, linuxfb, offscreen, xcb, eglfs.\n";

QtStartMessage Warning(std::string text, std::string category = "qt.qpa.plugin") {
  return {QtWarningMsg, std::move(category), std::move(text)};
}
QtStartMessage Fatal(std::string text) {
  return {QtFatalMsg, "default", std::move(text)};
}

// The messages are given in the order Qt sent them, and the line must match in full, punctuation
// included.
struct FailureCase {
  const char* name;
  std::vector<QtStartMessage> messages;
  std::string line;
};

TEST(PlatformFailureTest, QtsOwnReasonsInOrderOnOneLine) {
  // Warnings, critical and fatal messages become reasons, joined by "; ", whatever their category.
  // Debug and info messages are left out, even the info one saying that xcb could not be loaded.
  // Control characters are written as escapes, so 0x1b becomes \x1b and the carriage return \x0d.
  // With no messages at all, a fixed text takes the place of the reasons.
  const FailureCase cases[] = {
      {"unknown platform",
       {Warning("Could not find the Qt platform plugin \"foo\" in \"\""), Fatal(kNoPlugin)},
       "no display platform could be started (Could not find the Qt platform plugin \"foo\" in "
       "\"\"; This application failed to start because no Qt platform plugin could be "
       "initialized)"},
      {"X display gone, then an unknown one",
       {Warning("could not connect to display :80.1", "qt.qpa.xcb"),
        {QtInfoMsg, "qt.qpa.plugin",
         "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
        {QtCriticalMsg, "qt.qpa.plugin", "Could not find the Qt platform plugin \"foo\" in \"\""},
        Fatal(kNoPlugin)},
       "no display platform could be started (could not connect to display :80.1; Could not "
       "find the Qt platform plugin \"foo\" in \"\"; This application failed to start because "
       "no Qt platform plugin could be initialized)"},
      {"a fatal message of its own, debug and info left out",
       {{QtDebugMsg, "qt.qpa", "probing"},
        {QtInfoMsg, "default", "hello"},
        Fatal("Could not find DRM device!")},
       "no display platform could be started (Could not find DRM device!)"},
      {"a platform without a screen, no fatal message",
       {Warning("Unable to figure out framebuffer device. Specify it manually.", "default"),
        Warning("linuxfb: Failed to initialize screen", "default")},
       "no display platform could be started (Unable to figure out framebuffer device. Specify "
       "it manually.; linuxfb: Failed to initialize screen)"},
      {"control characters from the environment",
       {Warning("Could not find the Qt platform plugin \"a\x1b]0;x\x07\rb\" in \"\"")},
       "no display platform could be started (Could not find the Qt platform plugin "
       "\"a\\x1b]0;x\\x07\\x0db\" in \"\")"},
      {"nothing said", {}, "no display platform could be started (Qt gave no reason)"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(linuxqt::PlatformFailure(c.messages), c.line);
  }
}

TEST(PlatformFailureTest, AHugeMessageIsCutAtACharacterAndSaysHowLongItWas) {
  // A QT_QPA_PLATFORM of 100,000 characters comes back inside Qt's message.
  const std::string message =
      "Could not find the Qt platform plugin \"" + std::string(100000, 'x') + "\" in \"\"";
  // The first message is 100,046 bytes long: 39 before the name, 100,000 of name and 7 after it.
  // That full size must appear behind the dots, although the whole line stays under 600 bytes.
  const std::string huge = linuxqt::PlatformFailure({Warning(message), Fatal(kNoPlugin)});
  EXPECT_LT(huge.size(), 600u);
  EXPECT_NE(huge.find("... (" + std::to_string(message.size()) + " bytes)"), std::string::npos)
      << huge;
  // The reason after the long one must survive to its end, so the long message is shortened by
  // itself and not the line as a whole.
  EXPECT_NE(huge.find("no Qt platform plugin could be initialized)"), std::string::npos);

  // A long name of two-byte characters is not cut inside one.
  std::string accents;
  // Makes 300 bytes, 301 with the leading "x", which is long enough to be cut.
  for (int i = 0; i < 150; ++i) {
    accents += "\xc3\xa9";
  }
  const std::string line = linuxqt::PlatformFailure({Warning("x" + accents)});
  const std::size_t cut = line.find("... (");
  ASSERT_NE(cut, std::string::npos) << line;
  // "x" and whole two-byte characters before the cut: an odd count of bytes after "(".
  const std::size_t start = line.find('(') + 1;
  // With n whole characters kept, the count is 1 + 2n; an even count would mean that a character
  // was split.
  EXPECT_EQ((cut - start) % 2, 1u) << line;
}

}  // namespace
}  // namespace linuxqt_test
