/*
 * Runs user actions and turns whatever they throw into an error box. Dispatch catches everything,
 * and HandleException rethrows it to sort it by type.
 */
#include "form/Application.h"

#include <exception>
#include <new>

#include "core/ErrorMessage.h"
#include "core/Exceptions.h"
#include "core/Utf.h"
#include "form/ApplicationTitle.h"

namespace form {

Application::Application(std::u16string_view executablePath, MessageDialogs& dialogs)
    : title_(ApplicationTitleFromPath(executablePath)), dialogs_(dialogs) {}

void Application::Dispatch(const std::function<void()>& action) {
  try {
    action();
  } catch (...) {
    HandleException();
  }
}

void Application::HandleException() {
  try {
    // With no exception in flight this would end the program through std::terminate.
    throw;
  } catch (rtl::Exception& e) {
    // The full stop goes after the message, never into the quote.
    const rtl::QuotedPart quoted = e.Quoted();
    // The quoted range is read first, before TakeMessage takes the text out of the exception.
    dialogs_.ShowQuotingError(rtl::MessageWithFullStop(e.TakeMessage()), quoted);
  } catch (const std::bad_alloc&) {
    // Must precede std::exception, its base class.
    ShowException(u"Out of memory");
  } catch (const std::exception& e) {
    ShowException(rtl::FromUtf8Lossy(e.what()));
  } catch (...) {
    ShowException(u"Unknown error");
  }
}

void Application::ShowException(const std::u16string& message) {
  dialogs_.ShowError(rtl::MessageWithFullStop(message));
}

}  // namespace form
