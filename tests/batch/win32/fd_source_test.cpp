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
#include <thread>
#include <vector>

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
    if (CreatePipe(&read, &write, nullptr, 0) == 0) {
      ADD_FAILURE() << "CreatePipe: " << GetLastError();
    }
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

// A message-mode pipe as standard input, as a program that made one may hand it over: a message
// longer than a read comes in parts, each with ERROR_MORE_DATA but the buffer full.
class MessagePipeInput : public testing::Test {
 protected:
  static constexpr std::size_t kRequest = 4096;

  // Writes the messages (then closes its end) and returns all FdSource reads with requests of
  // kRequest bytes, in order.
  static std::string ReadThrough(const std::vector<std::string>& messages) {
    static int serial = 0;
    const std::wstring name = L"\\\\.\\pipe\\kestrin-fd-source-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++serial);
    UniqueHandle server(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND,
                                         PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1,
                                         1 << 20, 1 << 20, 0, nullptr));
    if (server.get() == INVALID_HANDLE_VALUE) {
      ADD_FAILURE() << "CreateNamedPipeW: " << GetLastError();
      static_cast<void>(server.release());  // nothing to close
      return {};
    }
    HANDLE client = CreateFileW(name.c_str(), GENERIC_READ | FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (client == INVALID_HANDLE_VALUE) {
      ADD_FAILURE() << "CreateFileW: " << GetLastError();
      return {};
    }
    DWORD mode = PIPE_READMODE_MESSAGE;
    EXPECT_NE(SetNamedPipeHandleState(client, &mode, nullptr, nullptr), 0);
    const int saved = _dup(0);
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(client), _O_RDONLY | _O_BINARY);
    _dup2(fd, 0);
    _close(fd);

    // The writer in its own thread: a message may be larger than the pipe holds.
    std::thread writer([&server, &messages] {
      for (const std::string& message : messages) {
        DWORD written = 0;
        WriteFile(server.get(), message.data(), static_cast<DWORD>(message.size()), &written,
                  nullptr);
      }
      FlushFileBuffers(server.get());
      server.reset();
    });
    std::string all;
    try {
      batch::FdSource source;
      std::string buffer(kRequest, '\0');
      while (const std::size_t read = source.Read(buffer.data(), buffer.size())) {
        all.append(buffer, 0, read);
      }
    } catch (const std::system_error& e) {
      ADD_FAILURE() << "Read: " << e.what();
    }
    writer.join();
    _dup2(saved, 0);
    _close(saved);
    return all;
  }
};

TEST_F(MessagePipeInput, ReadsMessagesOfEverySizeAroundTheRequestWhole) {
  for (const std::size_t size :
       {std::size_t{1}, kRequest - 1, kRequest, kRequest + 1, 2 * kRequest - 1, 2 * kRequest,
        2 * kRequest + 1, std::size_t{70000}}) {
    std::string message;
    for (std::size_t i = 0; i < size; ++i) {
      message += static_cast<char>('a' + i % 26);
    }
    const std::string all = ReadThrough({message, "12\t\t4\t\n", message});
    EXPECT_EQ(all.size(), 2 * size + 7) << size;
    EXPECT_TRUE(all == message + "12\t\t4\t\n" + message) << size;
  }
}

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
