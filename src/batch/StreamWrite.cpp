#include "batch/StreamWrite.h"

#include <cerrno>

namespace batch {

int WriteToStream(std::FILE* stream, std::string_view bytes) {
  errno = 0;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
    return errno != 0 ? errno : EIO;
  }
  errno = 0;
  if (std::fflush(stream) != 0) {
    return errno != 0 ? errno : EIO;
  }
  return 0;
}

bool IsReaderGone(int error) {
  return error == EPIPE;  // with SIGPIPE ignored; by default the signal has ended the process
}

}  // namespace batch
