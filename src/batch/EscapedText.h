#pragma once
// Text from the input or the command line made safe for one line on a terminal.

#include <string>
#include <string_view>

namespace batch {

// Control characters (C0, DEL, C1), the line and paragraph separators and the bidirectional
// formatting characters become visible escapes: \xHH below U+0080, \uHHHH above. Bytes that are
// not UTF-8 become \xHH too. Everything else, backslashes included, passes unchanged.
std::string EscapeControls(std::string_view utf8);

}  // namespace batch
