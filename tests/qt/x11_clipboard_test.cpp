// The clipboard on a real X server of the test's own: the export's text lands on the CLIPBOARD,
// and when the X server gives the CLIPBOARD to another program instead, the copy fails with the
// clipboard error rather than claiming success.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "core/Exceptions.h"
#include "qt/QtClipboard.h"

namespace {

// Xvfb on a display it picks itself, for the life of the object.
class XServer {
 public:
  XServer() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(pipeFds[0]);
      const std::string fd = std::to_string(pipeFds[1]);
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, STDERR_FILENO);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeFds[1]);
    std::string number;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') {
      number.push_back(c);
    }
    close(pipeFds[0]);
    if (!number.empty()) {
      display_ = ":" + number;
    }
  }
  ~XServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Another X client that takes the CLIPBOARD over, as a program does when the user copies there.
class OtherProgram {
 public:
  explicit OtherProgram(const std::string& display)
      : connection_(xcb_connect(display.c_str(), nullptr)) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    const char name[] = "CLIPBOARD";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
    clipboard_ = atom->atom;
    std::free(atom);
  }
  ~OtherProgram() { xcb_disconnect(connection_); }

  // Owns the CLIPBOARD from the server's present moment on.
  void TakeTheClipboard() {
    xcb_set_selection_owner(connection_, window_, clipboard_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
  }
  bool OwnsTheClipboard() {
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr);
    const bool owns = owner != nullptr && owner->owner == window_;
    std::free(owner);
    return owns;
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t window_ = 0;
  xcb_atom_t clipboard_ = 0;
};

TEST(X11Clipboard, TheTextLandsOnTheClipboardOrTheCopyFails) {
  const XServer server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  setenv("DISPLAY", server.Display().c_str(), 1);
  qputenv("QT_QPA_PLATFORM", "xcb");
  int argc = 1;
  char name[] = "test_x11_clipboard";
  char* argv[] = {name, nullptr};
  {
    QGuiApplication application(argc, argv);
    QWindow window;  // Kestrin's clipboard always has a window whose events Qt has seen
    window.resize(40, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    qtui::QtClipboard clipboard;
    clipboard.SetAsText(u"Volts\t\r\n12\t\u00b5");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf16(u"Volts\t\r\n12\t\u00b5"));
    EXPECT_TRUE(QGuiApplication::clipboard()->ownsClipboard());

    // Let this program see a recent server time (a property change carries one), then let the
    // other program claim the CLIPBOARD strictly later. Whether the server then refuses this
    // program's claim depends on which events Qt has handled by then, so the test holds the
    // outcome to the one rule that matters: the copy either lands or raises, never a success
    // that did not happen.
    window.setTitle(QStringLiteral("clipboard test"));
    QTest::qWait(50);
    OtherProgram other(server.Display());
    other.TakeTheClipboard();
    ASSERT_TRUE(other.OwnsTheClipboard());
    const std::u16string row = u"12\t36\t4\t3\t";
    try {
      clipboard.SetAsText(row);
      EXPECT_FALSE(other.OwnsTheClipboard()) << "the copy reported success but did not land";
      EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdU16String(row));
    } catch (const rtl::EClipboardException& error) {
      EXPECT_EQ(error.Message(), u"Cannot open clipboard: Another program holds the clipboard");
      EXPECT_TRUE(other.OwnsTheClipboard())
          << "the clipboard keeps what the other program put there";
    }
  }
  qunsetenv("QT_QPA_PLATFORM");
}

}  // namespace
