#pragma once
// Writing to standard output and error: the second place where the batch front end uses the
// system. StreamWrite.cpp for POSIX; win32/StreamWrite.cpp for Windows, where a console takes
// UTF-16 text (its code page would garble UTF-8) while pipes and files keep the UTF-8 bytes.

#include <cstdio>
#include <string_view>

namespace batch {

// Writes all the bytes (UTF-8 where they are text) and flushes; 0, or the errno of the failure.
int WriteToStream(std::FILE* stream, std::string_view bytes);

// Whether a failure of WriteToStream means that the reader has gone (a closed pipe, `| head`):
// the end of the run, not a fault to report.
bool IsReaderGone(int error);

}  // namespace batch
