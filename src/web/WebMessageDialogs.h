#pragma once
// The application's boxes as modal <dialog> elements named by the application title. The page
// cannot wait for a box to close, so each call queues one and returns; nothing in the logic runs
// after a box within the same handler, and the page takes no other input while one is open.

#include <string>
#include <utility>

#include "form/MessageDialogs.h"

namespace web {

class WebMessageDialogs final : public form::MessageDialogs {
 public:
  // The application's title, which every box shows as its own.
  void SetTitle(std::u16string title) { title_ = std::move(title); }

  void ShowMessagePos(const std::u16string& message, int x, int y) override;
  void ShowError(const std::u16string& text) override;
  // NOLINTNEXTLINE(performance-unnecessary-value-param): the interface takes it by value.
  void ShowQuotingError(std::u16string text, rtl::QuotedPart quoted) override;

 private:
  std::u16string title_;
};

}  // namespace web
