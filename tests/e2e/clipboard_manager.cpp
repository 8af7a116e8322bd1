// A clipboard manager for the end-to-end tests, as small as the X11 clipboard-manager convention
// allows: it owns CLIPBOARD_MANAGER; when the owner of the CLIPBOARD asks it to SAVE_TARGETS (as
// a program does when it exits), it fetches the clipboard's UTF-8 text, takes the CLIPBOARD over
// and serves that text from then on. It prints "ready" once it is the manager and
// "saved <n> bytes" after each hand-over, then runs until it is killed.

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// xcb hands out replies and events as malloc'ed blocks that the caller must release with free, not
// delete.
struct FreeDeleter {
  void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// The 0 asks the server to create the atom if it does not exist yet. Waits for the reply, and
// gives XCB_ATOM_NONE if none comes.
xcb_atom_t Intern(xcb_connection_t* connection, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Run dispatches events to Answer, which calls Save for a hand-over. Save waits in an event loop
// of its own, so Run is suspended until the text has arrived or the attempt has failed.
class Manager {
 public:
  explicit Manager(xcb_connection_t* connection) : connection_(connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    window_ = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    manager_ = Intern(connection, "CLIPBOARD_MANAGER");
    saveTargets_ = Intern(connection, "SAVE_TARGETS");
    clipboard_ = Intern(connection, "CLIPBOARD");
    utf8_ = Intern(connection, "UTF8_STRING");
    targets_ = Intern(connection, "TARGETS");
    buffer_ = Intern(connection, "KESTRIN_TEST_SAVED");
  }

  // Setting a selection owner brings no reply, so the owner is read back; a failed query counts as
  // not being the manager.
  bool BecomeManager() {
    xcb_set_selection_owner(connection_, window_, manager_, XCB_CURRENT_TIME);
    const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection_, xcb_get_selection_owner(connection_, manager_), nullptr));
    return owner && owner->owner == window_;
  }

  void Run() {
    // A null event means the connection has broken, which is the only way out of this loop.
    while (xcb_generic_event_t* raw = xcb_wait_for_event(connection_)) {
      const Reply<xcb_generic_event_t> event(raw);
      // The top bit marks events sent by another client through SendEvent; masking it leaves the
      // plain event type.
      switch (event->response_type & 0x7F) {
        case XCB_SELECTION_REQUEST:
          Answer(*reinterpret_cast<xcb_selection_request_event_t*>(event.get()));
          break;
        case XCB_SELECTION_CLEAR:
          if (reinterpret_cast<xcb_selection_clear_event_t*>(event.get())->selection ==
              clipboard_) {
            ownsClipboard_ = false;  // someone copied something new
          }
          break;
        default:
          break;
      }
    }
  }

 private:
  void Answer(const xcb_selection_request_event_t& request) {
    // XCB_ATOM_NONE tells the requestor it was refused. Unknown targets, a failed Save and a
    // clipboard no longer owned all end this way, and still get their notification.
    xcb_atom_t property = XCB_ATOM_NONE;
    if (request.selection == manager_ && request.target == saveTargets_) {
      if (Save(request.time)) {
        property = request.property;
      }
    } else if (request.selection == clipboard_ && ownsClipboard_) {
      // Older clients may name no property; by convention the target atom then serves as the
      // property name.
      const xcb_atom_t target =
          request.property != XCB_ATOM_NONE ? request.property : request.target;
      if (request.target == targets_) {
        const xcb_atom_t offered[] = {targets_, utf8_};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, target,
                            XCB_ATOM_ATOM, 32, 2, offered);
        property = target;
      } else if (request.target == utf8_) {
        // Format 8 makes the length a count of bytes, so the text needs no terminator.
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, target, utf8_, 8,
                            static_cast<std::uint32_t>(saved_.size()), saved_.data());
        property = target;
      }
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    // Sent after the property is written, so the data is in place when the requestor hears of it.
    // With an empty event mask it goes to the client that created the window.
    xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    // Requests sit in xcb's buffer until flushed; without this the requestor could wait while the
    // loop sleeps.
    xcb_flush(connection_);
  }

  // Fetches the clipboard's text from its owner, then owns the clipboard itself.
  bool Save(xcb_timestamp_t time) {
    // Asks the current owner to write its text into a property on this window; the SelectionNotify
    // awaited below tells when that is done.
    xcb_convert_selection(connection_, window_, clipboard_, utf8_, buffer_, time);
    xcb_flush(connection_);
    while (xcb_generic_event_t* raw = xcb_wait_for_event(connection_)) {
      const Reply<xcb_generic_event_t> event(raw);
      if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) {
        continue;  // the exiting owner waits for us; nothing else needs an answer meanwhile
      }
      const auto& notify = *reinterpret_cast<xcb_selection_notify_event_t*>(event.get());
      // The owner could not deliver UTF-8 text. The previously saved text and the ownership flag
      // stay as they were.
      if (notify.property == XCB_ATOM_NONE) {
        return false;
      }
      // The 1 deletes the property once it is read to its end. The length limit counts four-byte
      // units, so 1 << 24 allows 64 MiB.
      const Reply<xcb_get_property_reply_t> text(
          xcb_get_property_reply(connection_,
                                 xcb_get_property(connection_, 1, window_, buffer_,
                                                  XCB_GET_PROPERTY_TYPE_ANY, 0, 1U << 24),
                                 nullptr));
      if (!text) {
        return false;
      }
      const auto* bytes = static_cast<const char*>(xcb_get_property_value(text.get()));
      saved_.assign(bytes, bytes + xcb_get_property_value_length(text.get()));
      // Taken only once the text is held, and before Answer notifies the old owner, which may exit
      // as soon as it hears back.
      xcb_set_selection_owner(connection_, window_, clipboard_, XCB_CURRENT_TIME);
      ownsClipboard_ = true;
      std::printf("saved %zu bytes\n", saved_.size());
      // Output to a pipe is buffered in blocks, so a test reading it would not see the line
      // without the flush.
      std::fflush(stdout);
      return true;
    }
    return false;
  }

  xcb_connection_t* connection_;
  xcb_window_t window_ = 0;
  xcb_atom_t manager_ = 0, saveTargets_ = 0, clipboard_ = 0, utf8_ = 0, targets_ = 0, buffer_ = 0;
  // Raw UTF-8 bytes without a terminator; they outlive a loss of the clipboard but are served only
  // while ownsClipboard_ is set.
  std::vector<char> saved_;
  bool ownsClipboard_ = false;
};

}  // namespace

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  // xcb_connect returns a connection object even on failure, so the error has to be asked for; a
  // null check would miss it.
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "clipboard manager: no X display\n");
    return 1;
  }
  Manager manager(connection);
  if (!manager.BecomeManager()) {
    std::fprintf(stderr, "clipboard manager: another manager runs\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  manager.Run();
  xcb_disconnect(connection);
  return 0;
}
