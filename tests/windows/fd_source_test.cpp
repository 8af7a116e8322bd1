#include "batch/FdSource.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

namespace {

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// Standard input replaced by the read end of an anonymous pipe for one test, as when a program
// pipes into kestrin-batch.exe; the test writes into the other end.
class PipedStandardInput : public testing::Test {
 protected:
  PipedStandardInput() {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (CreatePipe(&read, &write, nullptr, 0) == 0)
      ADD_FAILURE() << "CreatePipe: " << GetLastError();
    writer_.reset(write);
    // The descriptor owns the read end from here on; _dup2 gives standard input a copy.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(read), _O_RDONLY | _O_BINARY);
    _dup2(fd, 0);
    _close(fd);
  }
  ~PipedStandardInput() override {
    _dup2(saved_, 0);
    _close(saved_);
  }

  void Write(const std::string& text) {
    DWORD written = 0;
    ASSERT_NE(
        WriteFile(writer_.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr),
        0);
    ASSERT_EQ(written, text.size());
  }
  void CloseWriter() { writer_.reset(); }

 private:
  int saved_ = _dup(0);
  UniqueHandle writer_;
};

TEST_F(PipedStandardInput, ReadsWhatWasWrittenAndTheClosedWriterAsTheEnd) {
  batch::FdSource source;
  EXPECT_FALSE(source.Ready());  // nothing written yet: the output may go out first
  Write("12\t\t4\r\n");
  EXPECT_TRUE(source.Ready());
  std::string buffer(64, '\0');
  ASSERT_EQ(source.Read(buffer.data(), buffer.size()), 7U);
  EXPECT_EQ(buffer.substr(0, 7), "12\t\t4\r\n");  // binary: the CR stays
  EXPECT_FALSE(source.Ready());
  CloseWriter();
  EXPECT_TRUE(source.Ready());
  EXPECT_EQ(source.Read(buffer.data(), buffer.size()), 0U);  // a broken pipe is the end
}

// A file and a folder with names no ANSI code page holds.
class NamedInput : public testing::Test {
 protected:
  NamedInput() {
    CreateDirectoryW(kFolder, nullptr);
    std::FILE* file = _wfopen(kFile, L"wb");
    std::fputs("1\t2\r\n\x1a", file);  // Ctrl+Z ends text-mode input, not this
    std::fclose(file);
  }
  ~NamedInput() override {
    DeleteFileW(kFile);
    RemoveDirectoryW(kFolder);
  }

  static constexpr const wchar_t* kFile = L"kestrin-z\u00e4hlung-\u4e2d.tsv";
  static constexpr const char* kFileUtf8 = "kestrin-z\xc3\xa4hlung-\xe4\xb8\xad.tsv";
  static constexpr const wchar_t* kFolder = L"kestrin-\u00f6rdner";
  static constexpr const char* kFolderUtf8 = "kestrin-\xc3\xb6rdner";
};

TEST_F(NamedInput, OpensAUtf8NameAndReadsItsBytesUnchanged) {
  EXPECT_FALSE(batch::FdSource::CheckReadable(kFileUtf8));
  batch::FdSource source(kFileUtf8);
  EXPECT_TRUE(source.Ready());
  std::string buffer(64, '\0');
  ASSERT_EQ(source.Read(buffer.data(), buffer.size()), 6U);
  EXPECT_EQ(buffer.substr(0, 6), "1\t2\r\n\x1a");
  EXPECT_EQ(source.Read(buffer.data(), buffer.size()), 0U);
}

TEST_F(NamedInput, RefusesWhatCannotBeReadWithThePosixReasons) {
  struct Case {
    const char* name;
    int error;
  };
  for (const Case c : {Case{kFolderUtf8, EISDIR}, Case{"kestrin-missing.tsv", ENOENT}}) {
    EXPECT_EQ(batch::FdSource::CheckReadable(c.name),
              std::error_code(c.error, std::generic_category()))
        << c.name;
    try {
      batch::FdSource source(c.name);
      ADD_FAILURE() << c.name << " opened";
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code(), std::error_code(c.error, std::generic_category())) << c.name;
    }
  }
}

}  // namespace
