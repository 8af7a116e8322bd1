// The display check before start-up: it follows Qt's choice of platform, asks only the displays
// Qt would connect to, and explains a missing display in one line. No application object here.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "linuxqt/DisplayCheck.h"

namespace linuxqt_test {
namespace {

using Strings = std::vector<std::string>;
// Stands for a variable that is not set at all, which the cases keep apart from one set to an
// empty string: WAYLAND_DISPLAY as "" still puts wayland first, while kUnset with only DISPLAY set
// gives just xcb.
constexpr std::nullopt_t kUnset = std::nullopt;

// Environments by field: QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE,
// XDG_RUNTIME_DIR.
linuxqt::DisplayEnvironment Environment(std::optional<std::string> platform,
                                        std::optional<std::string> display,
                                        std::optional<std::string> waylandDisplay,
                                        std::optional<std::string> sessionType = kUnset,
                                        std::optional<std::string> runtime = "/run/user/1000") {
  // The braces fill the fields by position, and the arguments passed here share one type, so two
  // swapped ones would still compile and quietly test another environment.
  return {std::move(platform), std::move(display), std::move(waylandDisplay),
          std::move(sessionType), std::move(runtime)};
}

// The expected platforms are compared as a whole vector, so their order counts as well: it is the
// order in which they are tried.
struct PlatformCase {
  const char* name;
  linuxqt::DisplayEnvironment environment;
  Strings platforms;
};

TEST(DisplayCheckTest, PlatformsFollowQtsOwnRuleUnlessQtQpaPlatformNamesThem) {
  // In the row with arguments, "Wayland-EGL:opt=1;;xcb:x" splits at ';' into three entries. The
  // empty middle one is dropped, the others lose what follows ':', and the case is lowered, which
  // leaves wayland-egl and xcb. An empty QT_QPA_PLATFORM counts as not set, so WAYLAND_DISPLAY
  // decides there.
  const PlatformCase cases[] = {
      {"nothing set", Environment(kUnset, kUnset, kUnset), {"xcb"}},
      {"X only", Environment(kUnset, ":0", kUnset), {"xcb"}},
      {"Wayland only", Environment(kUnset, kUnset, "wayland-1"), {"wayland", "xcb"}},
      {"both", Environment(kUnset, ":0", "wayland-1"), {"wayland", "xcb"}},
      {"Wayland set but empty", Environment(kUnset, ":0", ""), {"wayland", "xcb"}},
      {"Wayland session", Environment(kUnset, ":0", kUnset, "wayland"), {"wayland", "xcb"}},
      {"X11 session with Wayland", Environment(kUnset, ":0", "w", "x11"), {"wayland", "xcb"}},
      {"empty QT_QPA_PLATFORM", Environment("", kUnset, "w"), {"wayland", "xcb"}},
      {"xcb chosen", Environment("xcb", ":0", "wayland-1"), {"xcb"}},
      {"Wayland then X chosen", Environment("wayland;xcb", kUnset, kUnset), {"wayland", "xcb"}},
      {"arguments, case, empty entries",
       Environment("Wayland-EGL:opt=1;;xcb:x", kUnset, kUnset),
       {"wayland-egl", "xcb"}},
      {"offscreen", Environment("offscreen", kUnset, kUnset), {"offscreen"}},
  };
  for (const PlatformCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(linuxqt::PlatformsQtTries(c.environment), c.platforms);
  }
}

struct SocketPathCase {
  const char* name;
  linuxqt::DisplayEnvironment environment;
  std::optional<std::string> path;
};

TEST(DisplayCheckTest, WaylandSocketIsFoundWhereLibwaylandLooks) {
  // A relative name is joined to the runtime directory with '/', and wayland-0 takes the place of
  // a name that is not set. An absolute name is used as it stands and needs no runtime directory.
  // Without a runtime directory, or with a relative one such as "run", a relative name yields no
  // path at all.
  const SocketPathCase cases[] = {
      {"named", Environment(kUnset, kUnset, "wl-7", kUnset, "/run/u"), "/run/u/wl-7"},
      {"default name", Environment(kUnset, kUnset, kUnset, kUnset, "/run/u"), "/run/u/wayland-0"},
      {"absolute, no runtime directory", Environment(kUnset, kUnset, "/tmp/s", kUnset, kUnset),
       "/tmp/s"},
      {"no runtime directory", Environment(kUnset, kUnset, "wl-7", kUnset, kUnset), kUnset},
      {"relative runtime directory", Environment(kUnset, kUnset, "wl-7", kUnset, "run"), kUnset},
  };
  for (const SocketPathCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(linuxqt::WaylandSocketPath(c.environment), c.path);
  }
}

// Display servers that answer, and a record of every one the check asked.
class FakeDisplays {
 public:
  FakeDisplays(std::set<std::string> waylandSockets, std::set<std::string> xDisplays)
      : wayland_(std::move(waylandSockets)), x_(std::move(xDisplays)) {}

  // Both functions capture this object by pointer, so it must outlive the probes made from it.
  // Each notes the question before it answers, so displays that turn out dead are recorded too.
  // The prefixes "wayland " and "x " let one list show the order across both kinds.
  linuxqt::DisplayProbes Probes() {
    return {[this](const std::string& path) {
              asked_.push_back("wayland " + path);
              return wayland_.count(path) > 0;
            },
            [this](const std::string& display) {
              asked_.push_back("x " + display);
              return x_.count(display) > 0;
            }};
  }
  const Strings& Asked() const { return asked_; }

 private:
  std::set<std::string> wayland_;
  std::set<std::string> x_;
  Strings asked_;
};

// One environment with the displays that are alive in it. The list of displays asked must match
// exactly, so a needless connection fails the case even if the outcome is right, and an empty list
// means that nothing may be contacted.
struct ProblemCase {
  const char* name;
  linuxqt::DisplayEnvironment environment;
  std::set<std::string> liveWayland;
  std::set<std::string> liveX;
  bool starts;
  Strings asked;     // the displays the check connects to, in order
  Strings mentions;  // words the one line must contain
};

// These two paths rely on the default runtime directory of Environment, joined with the name
// wayland-1 or with the default name wayland-0.
const std::string kSocket = "/run/user/1000/wayland-1";
const std::string kDefaultSocket = "/run/user/1000/wayland-0";

TEST(DisplayCheckTest, AsksOnlyTheDisplaysQtWouldUseAndExplainsFailureInOneLine) {
  const ProblemCase cases[] = {
      // Wayland sessions: the X display (Xwayland, started on demand) is never touched.
      {"Wayland only",
       Environment(kUnset, kUnset, "wayland-1"),
       {kSocket},
       {},
       true,
       {"wayland " + kSocket},
       {}},
      {"both set",
       Environment(kUnset, ":1", "wayland-1"),
       {kSocket},
       {":1"},
       true,
       {"wayland " + kSocket},
       {}},
      {"stale DISPLAY",
       Environment(kUnset, ":9", "wayland-1"),
       {kSocket},
       {},
       true,
       {"wayland " + kSocket},
       {}},
      {"Wayland session, default socket",
       Environment(kUnset, kUnset, kUnset, "wayland"),
       {kDefaultSocket},
       {},
       true,
       {"wayland " + kDefaultSocket},
       {}},
      {"wayland chosen",
       Environment("wayland", ":1", "wayland-1"),
       {kSocket},
       {":1"},
       true,
       {"wayland " + kSocket},
       {}},
      // Qt falls back to X when the compositor is gone, and so does the check.
      {"stale Wayland, live X",
       Environment(kUnset, ":1", "wayland-1"),
       {},
       {":1"},
       true,
       {"wayland " + kSocket, "x :1"},
       {}},
      {"X only", Environment(kUnset, ":1", kUnset), {}, {":1"}, true, {"x :1"}, {}},
      {"xcb chosen beside a live compositor",
       Environment("xcb", ":1", "wayland-1"),
       {kSocket},
       {":1"},
       true,
       {"x :1"},
       {}},
      {"offscreen", Environment("offscreen", kUnset, kUnset), {}, {}, true, {}, {}},
      // Nothing to connect to, whatever platform is asked for.
      {"nothing set",
       Environment(kUnset, kUnset, kUnset),
       {},
       {},
       false,
       {},
       {"neither WAYLAND_DISPLAY nor DISPLAY is set"}},
      {"wayland chosen, no compositor",
       Environment("wayland", ":1", kUnset),
       {},
       {":1"},
       false,
       {"wayland " + kDefaultSocket},
       {kDefaultSocket}},
      {"wayland;xcb, nothing there",
       Environment("wayland;xcb", kUnset, kUnset),
       {},
       {},
       false,
       {"wayland " + kDefaultSocket},
       {kDefaultSocket, "DISPLAY is not set"}},
      {"xcb chosen, no X",
       Environment("xcb", kUnset, "wayland-1"),
       {kSocket},
       {},
       false,
       {},
       {"DISPLAY is not set"}},
      {"both stale",
       Environment(kUnset, ":987654", "wayland-1"),
       {},
       {},
       false,
       {"wayland " + kSocket, "x :987654"},
       {kSocket, "':987654'"}},
      {"no runtime directory",
       Environment(kUnset, kUnset, "wayland-1", kUnset, kUnset),
       {},
       {},
       false,
       {},
       {"XDG_RUNTIME_DIR", "'wayland-1'"}},
      {"control characters stay on the line, visibly",
       Environment(kUnset,
                   ":1\n:2\x9b"
                   "2J\xe2\x80\xae\\",
                   "a\rb"),
       {},
       {},
       false,
       {"wayland /run/user/1000/a\rb",
        "x :1\n:2\x9b"
        "2J\xe2\x80\xae\\"},
       {"':1\\x0a:2\\x9b2J\\u202e\\\\'", "/a\\x0db'"}},
      {"no platform named",
       Environment(";", ":1", kUnset),
       {},
       {":1"},
       false,
       {},
       {"QT_QPA_PLATFORM"}},
  };
  for (const ProblemCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record for each case, so that questions from an earlier case cannot appear in this
    // one.
    FakeDisplays displays(c.liveWayland, c.liveX);
    const std::optional<std::string> problem =
        linuxqt::DisplayProblem(c.environment, displays.Probes());
    // No problem means that the program may start; the message is printed if the two disagree.
    EXPECT_EQ(!problem.has_value(), c.starts) << problem.value_or("");
    EXPECT_EQ(displays.Asked(), c.asked);
    if (problem) {
      // With a start position of 0, rfind can match only at the very beginning, so this checks a
      // prefix without searching the whole text.
      EXPECT_EQ(problem->rfind("no display to connect to (", 0), 0u) << *problem;
      EXPECT_EQ(problem->find_first_of("\r\n"), std::string::npos) << *problem;
      for (const std::string& word : c.mentions) {
        EXPECT_NE(problem->find(word), std::string::npos) << word << " in " << *problem;
      }
    }
  }
}

// An empty platform occurs both when nothing answers and when the choice is left to Qt, so the
// problem flag is needed to tell the two apart.
struct ChoiceCase {
  const char* name;
  linuxqt::DisplayEnvironment environment;
  std::set<std::string> liveWayland;
  std::set<std::string> liveX;
  std::string platform;  // empty: left to Qt
  bool problem;
  Strings asked;
};

TEST(DisplayCheckTest, NamesThePlatformQtStartsOnAndLeavesUnknownOnesToQt) {
  // One unknown name leaves the whole list to Qt: "xcb;foo" without DISPLAY gives neither a
  // platform nor a problem, though xcb alone would be reported as failing. Names are not trimmed,
  // so " xcb" with its leading blank is unknown too, and the live X display is not asked. By
  // contrast wayland-egl is known, and it is returned under that name rather than as wayland.
  const ChoiceCase cases[] = {
      {"Wayland",
       Environment(kUnset, ":1", "wayland-1"),
       {kSocket},
       {":1"},
       "wayland",
       false,
       {"wayland " + kSocket}},
      {"wayland-egl asked for",
       Environment("wayland-egl", kUnset, "wayland-1"),
       {kSocket},
       {},
       "wayland-egl",
       false,
       {"wayland " + kSocket}},
      {"stale Wayland, live X",
       Environment(kUnset, ":1", "wayland-1"),
       {},
       {":1"},
       "xcb",
       false,
       {"wayland " + kSocket, "x :1"}},
      // Names that only start like a Wayland platform are no platform of Qt's: Qt says so.
      {"waylandx beside a live compositor",
       Environment("waylandx", kUnset, "wayland-1"),
       {kSocket},
       {},
       "",
       false,
       {}},
      {"wayland-foo",
       Environment("wayland-foo", kUnset, "wayland-1"),
       {kSocket},
       {},
       "",
       false,
       {}},
      {"xcb;foo without X", Environment("xcb;foo", kUnset, kUnset), {}, {}, "", false, {}},
      {"' xcb'", Environment(" xcb", ":1", kUnset), {}, {":1"}, "", false, {}},
      {"linuxfb", Environment("linuxfb", kUnset, kUnset), {}, {}, "", false, {}},
      {"nothing answers",
       Environment(kUnset, ":1", "wayland-1"),
       {},
       {},
       "",
       true,
       {"wayland " + kSocket, "x :1"}},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDisplays displays(c.liveWayland, c.liveX);
    const linuxqt::DisplayChoice choice = linuxqt::ChooseDisplay(c.environment, displays.Probes());
    EXPECT_EQ(choice.platform, c.platform);
    EXPECT_EQ(choice.problem.has_value(), c.problem) << choice.problem.value_or("");
    EXPECT_EQ(displays.Asked(), c.asked);
  }
}

// A private directory with Unix sockets in the states a Wayland socket can be found in.
class WaylandSocketTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name over the X characters, so this must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/kestrin-display-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  void TearDown() override {
    // Closing a Unix socket does not remove its file from the file system; the files go with the
    // directory below.
    for (const int fd : listeners_) {
      ::close(fd);
    }
    std::filesystem::remove_all(directory_);
  }

  // A compositor's socket: bound and listening, but never accepting.
  std::string Listening(const std::string& name, int backlog = 16) {
    std::string path = directory_ + "/" + name;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed first, and the copy below stops one byte short of the end, so the path always ends in
    // a null byte.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(::listen(fd, backlog), 0);
    // The descriptor has to stay open for as long as the socket should answer, so the fixture
    // holds it until TearDown.
    listeners_.push_back(fd);
    return path;
  }

  // The socket file a crashed compositor leaves behind.
  std::string Stale(const std::string& name) {
    // Made by binding a real socket and then closing it: the file stays on disk with nobody
    // listening behind it.
    std::string path = Listening(name);
    ::close(listeners_.back());
    // Taken off the list so that TearDown does not close the same number again, which the system
    // may have given to another file by then.
    listeners_.pop_back();
    return path;
  }

  std::string directory_;
  // The descriptors still open; the fixture owns them and closes them in TearDown.
  std::vector<int> listeners_;
};

TEST_F(WaylandSocketTest, OnlyAListeningSocketAnswers) {
  const std::string regularFile = directory_ + "/file";
  // The temporary stream is destroyed at the end of this statement, so the file is written and
  // closed before it is probed.
  std::ofstream(regularFile) << "not a socket";
  EXPECT_TRUE(linuxqt::WaylandSocketAnswers(Listening("wayland-1")));
  EXPECT_FALSE(linuxqt::WaylandSocketAnswers(Stale("wayland-2")));
  EXPECT_FALSE(linuxqt::WaylandSocketAnswers(directory_ + "/missing"));
  EXPECT_FALSE(linuxqt::WaylandSocketAnswers(regularFile));
  EXPECT_FALSE(linuxqt::WaylandSocketAnswers(directory_));
  EXPECT_FALSE(linuxqt::WaylandSocketAnswers(""));
  // At 201 characters this path does not fit in sun_path, which holds 108 bytes on Linux, so it
  // can name no socket address.
  EXPECT_FALSE(linuxqt::WaylandSocketAnswers("/" + std::string(200, 'x')));
}

TEST_F(WaylandSocketTest, ABusyCompositorStillAnswers) {
  // Its queue of unaccepted clients is full: a further connection would wait, not fail.
  const std::string path = Listening("busy", 0);
  // Nothing here calls accept, so clients from earlier rounds stay queued; the repeats make sure
  // that later rounds meet a full queue.
  for (int attempt = 0; attempt < 8; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_TRUE(linuxqt::WaylandSocketAnswers(path));
  }
}

TEST_F(WaylandSocketTest, TheSystemProbesFindALiveCompositorAndNeverAskX) {
  Listening("wayland-1");
  // An X display that does not exist would fail the start if it were asked.
  const auto live = Environment(kUnset, ":987654", "wayland-1", kUnset, directory_);
  // Called without probes, unlike in the table tests, so real sockets are tried here.
  EXPECT_EQ(linuxqt::DisplayProblem(live), std::nullopt);
  // The same live socket, now reached by its absolute name with no runtime directory set.
  const auto absolute = Environment(kUnset, kUnset, directory_ + "/wayland-1", kUnset, kUnset);
  EXPECT_EQ(linuxqt::DisplayProblem(absolute), std::nullopt);

  Stale("wayland-2");
  // With both displays dead, the check moves on from the Wayland socket to X, so the one message
  // has to name both of them.
  const auto stale = Environment(kUnset, ":987654", "wayland-2", kUnset, directory_);
  const std::optional<std::string> problem = linuxqt::DisplayProblem(stale);
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find(directory_ + "/wayland-2"), std::string::npos) << *problem;
  EXPECT_NE(problem->find("':987654'"), std::string::npos) << *problem;
  EXPECT_FALSE(linuxqt::XDisplayAnswers(":987654"));
}

}  // namespace
}  // namespace linuxqt_test
