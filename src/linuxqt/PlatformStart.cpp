#include "linuxqt/PlatformStart.h"

#include <QApplication>
#include <QScreen>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include "linuxqt/DisplayCheck.h"

namespace linuxqt {

namespace {

// A message past this many bytes (a platform name of 100,000 characters, say) is cut, and says so.
constexpr std::size_t kMessageLimit = 200;

std::string FirstLine(std::string_view text) {
  return std::string(text.substr(0, text.find('\n')));
}

// "...initialized. Reinstalling the application may fix this problem." keeps its first sentence.
std::string FirstSentence(std::string_view text) {
  const std::string line = FirstLine(text);
  const std::size_t end = line.find(". ");
  return end == std::string::npos ? line : line.substr(0, end);
}

std::string Bounded(const std::string& text) {
  if (text.size() <= kMessageLimit) {
    return text;
  }
  std::size_t cut = kMessageLimit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
    --cut;  // not inside a UTF-8 sequence
  }
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

void WriteLine(const std::string& program, const std::string& why) {
  const std::string line = program + ": " + why + ".\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

// Holds Qt's messages while the application object is built; the fatal one ends the process
// with the one line. Only one exists at a time: Qt's handler is a plain function.
class StartMessages {
 public:
  explicit StartMessages(std::string program) : program_(std::move(program)) {
    current_ = this;
    previous_ = qInstallMessageHandler(&StartMessages::Handle);
  }
  ~StartMessages() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  StartMessages(const StartMessages&) = delete;
  StartMessages& operator=(const StartMessages&) = delete;

  // Hands what was held to the handler that was there before, as if it had never been held.
  void Release() {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const QtStartMessage& message : messages_) {
      const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
      const QString text = QString::fromStdString(message.text);
      if (previous_ != nullptr) {
        previous_(message.type, context, text);
      }
    }
    messages_.clear();
  }

  std::vector<QtStartMessage> Messages() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
  }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartMessages* const self = current_;
    if (self == nullptr) {
      return;
    }
    const std::lock_guard<std::mutex> lock(self->mutex_);
    self->messages_.push_back(
        {type, context.category != nullptr ? context.category : "", text.toStdString()});
    if (type == QtFatalMsg) {
      WriteLine(self->program_, PlatformFailure(self->messages_));
      std::_Exit(1);  // Qt would abort next; nothing of the half-built application may run
    }
  }

  static inline StartMessages* current_ = nullptr;
  std::string program_;
  QtMessageHandler previous_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<QtStartMessage> messages_;
};

}  // namespace

std::string PlatformFailure(const std::vector<QtStartMessage>& messages) {
  std::string reasons;
  for (const QtStartMessage& message : messages) {
    if (message.type == QtDebugMsg || message.type == QtInfoMsg) {
      continue;
    }
    const std::string reason = OnOneLine(Bounded(
        message.type == QtFatalMsg ? FirstSentence(message.text) : FirstLine(message.text)));
    if (!reason.empty()) {
      reasons += (reasons.empty() ? "" : "; ") + reason;
    }
  }
  if (reasons.empty()) {
    reasons = "Qt gave no reason";
  }
  return "no display platform could be started (" + reasons + ")";
}

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, const std::string& program) {
  if (const std::optional<std::string> problem = DisplayProblem(CurrentDisplayEnvironment())) {
    WriteLine(program, *problem);
    return nullptr;
  }
  StartMessages messages(program);
  auto application = std::make_unique<QApplication>(argc, argv);
  if (QGuiApplication::screens().isEmpty()) {
    // A platform without a screen (linuxfb without a framebuffer) starts, but no window can.
    const std::string why = PlatformFailure(messages.Messages());
    application.reset();
    WriteLine(program, why);
    return nullptr;
  }
  messages.Release();
  return application;
}

}  // namespace linuxqt
