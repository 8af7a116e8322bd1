#pragma once
// A temporary file for tests that write through a FILE*, and a way to read back what landed.

#include <cstdio>
#include <memory>
#include <string>

namespace batch_test {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

inline std::string Contents(std::FILE* file) {
  std::rewind(file);
  std::string all;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    all.append(chunk, n);
  }
  return all;
}

}  // namespace batch_test
