/*
 * Hands each announcement straight to the page's script, keeping no state.
 */
#include "web/WebAnnouncer.h"

#include "web/PageBridge.h"

namespace web {

void WebAnnouncer::Announce(const std::u16string& text) {
  page::Announce(text);
}

}  // namespace web
