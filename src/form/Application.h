#pragma once
// The application object: its title and the default display of an error that leaves a handler.

#include <string>

#include "controls/EventBoundary.h"
#include "form/MessageDialogs.h"

namespace form {

class Application final : public controls::EventBoundary {
 public:
  // The title is derived from the executable's path.
  Application(std::u16string_view executablePath, MessageDialogs& dialogs);

  const std::u16string& Title() const { return title_; }

  // Runs a handler for a user action. An exception that leaves it is shown and swallowed: the
  // window goes on in the state the handler reached.
  void Dispatch(const std::function<void()>& action) override;

 private:
  // Shows the exception being handled; call it only inside a catch block.
  void HandleException();
  // The error box with the message, ended with a full stop if it has none.
  void ShowException(const std::u16string& message);

  std::u16string title_;
  MessageDialogs& dialogs_;
};

}  // namespace form
