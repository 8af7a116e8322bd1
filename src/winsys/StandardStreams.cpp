#include "winsys/StandardStreams.h"

#include <fcntl.h>
#include <io.h>

#include <initializer_list>

namespace winsys {

void UseBinaryStandardStreams() {
  for (const int fd : {0, 1, 2}) {
    _setmode(fd, _O_BINARY);  // fails only for a stream that is not open, which stays unused
  }
}

}  // namespace winsys
