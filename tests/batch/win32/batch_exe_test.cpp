// kestrin-batch.exe started the way Windows starts it: wide command lines, standard handles that
// are pipes, missing or the NUL device.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "WindowsProcess.h"

namespace {

using windows_test::InputKind;
using windows_test::OutputKind;
using windows_test::RunProgram;
using windows_test::RunResult;

const std::wstring kProgram = windows_test::WindowsPath(KESTRIN_BATCH_EXE);
// The header and the data row below both end in a tab. A line break comes before the next row and
// not after the last one, so empty input gives exactly this text.
const std::string kHeader = "Volts\tWatts\tOhms\tAmperes\t";

// A fresh folder for files with chosen names, removed with what it holds.
class Folder {
 public:
  Folder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW ends its result with a backslash, so the name follows directly. The process id
    // keeps parallel test programs apart, but two Folder objects in one process would share the
    // folder.
    path_ = std::wstring(temp) + L"kestrin-batch-exe-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~Folder() {
    for (const std::wstring& name : names_) {
      DeleteFileW((path_ + L"\\" + name).c_str());
    }
    // RemoveDirectoryW removes only an empty folder, so the files have to go first.
    RemoveDirectoryW(path_.c_str());
  }
  // A copy would delete the same folder a second time, while the other object may still be using
  // it.
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // Whether the system could make the file.
  bool Write(const std::wstring& name, const std::string& bytes) {
    const HANDLE file = CreateFileW((path_ + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      return false;
    }
    names_.push_back(name);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return true;
  }
  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
  std::vector<std::wstring> names_;
};

TEST(BatchExe, NamesAFileWithALoneSurrogateByItsOwnName) {
  // wine's file system keeps no lone surrogate in a name, so only a missing one is tried here:
  // the name reaches the program whole (not as U+FFFD) and is shown as itself.
  Folder folder;
  // The name is relative and the program starts in the new, empty folder, so the file is sure to
  // be missing.
  windows_test::Run missing =
      windows_test::Command({std::wstring(L"b") + wchar_t(0xDC00) + L".tsv"});
  missing.directory = folder.Path();
  const RunResult refused = RunProgram(kProgram, missing);
  EXPECT_EQ(refused.status, 2U);
  EXPECT_NE(refused.err.find("cannot read 'b<U+DC00>.tsv'"), std::string::npos) << refused.err;
  // These three bytes are U+FFFD in UTF-8, which a lossy conversion of the name would leave in the
  // message.
  EXPECT_EQ(refused.err.find("\xEF\xBF\xBD"), std::string::npos) << refused.err;
}

TEST(BatchExe, AnOptionValueThatIsNoTextIsAUsageError) {
  // A low and a high surrogate, each without its partner, so neither has a valid UTF-8 form.
  for (const wchar_t surrogate : {wchar_t(0xDC00), wchar_t(0xD800)}) {
    const RunResult result = RunProgram(
        kProgram,
        windows_test::Command({L"--decimal-separator", std::wstring(1, surrogate)}, "1\t2\n"));
    EXPECT_EQ(result.status, 2U) << int(surrogate);
    // The input holds a usable row, so the empty output shows that the option is refused before
    // the header is written.
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("decimal separator"), std::string::npos) << result.err;
  }
}

TEST(BatchExe, NulIsTheEmptyInput) {
  // The device is known by its name in either case and by its device path; all three must give the
  // header alone.
  for (const wchar_t* name : {L"NUL", L"nul", L"\\\\.\\NUL"}) {
    const RunResult result = RunProgram(kProgram, windows_test::Command({name}));
    EXPECT_EQ(result.status, 0U) << result.err;
    EXPECT_EQ(result.out, kHeader);
    EXPECT_EQ(result.err, "");
  }
  // The same device again, this time as the standard input handle and not as a file argument.
  windows_test::Run run;
  run.inputKind = InputKind::kNulDevice;
  const RunResult fromNul = RunProgram(kProgram, run);
  EXPECT_EQ(fromNul.status, 0U) << fromNul.err;
  EXPECT_EQ(fromNul.out, kHeader);
}

TEST(BatchExe, HelpInWindowsWords) {
  for (const wchar_t* option : {L"/?", L"--help"}) {
    const RunResult result = RunProgram(kProgram, windows_test::Command({option}));
    EXPECT_EQ(result.status, 0U);
    EXPECT_TRUE(result.out.starts_with("Usage: kestrin-batch ")) << result.out;
    EXPECT_NE(result.out.find("the regional settings"), std::string::npos);
    EXPECT_EQ(result.out.find("LC_NUMERIC"), std::string::npos);
    EXPECT_NE(result.out.find("Ctrl+Z"), std::string::npos);
    EXPECT_NE(result.out.find("type measurements.tsv | kestrin-batch"), std::string::npos);
    // CR LF after every line, no LF alone.
    std::size_t lineFeeds = 0;
    for (std::size_t at = 0; (at = result.out.find('\n', at)) != std::string::npos; ++at) {
      ++lineFeeds;
      EXPECT_EQ(result.out[at - 1], '\r') << at;
    }
    // Without a lower bound, the loop above would also pass on a text that has no line breaks at
    // all.
    EXPECT_GT(lineFeeds, 20U);
  }
}

TEST(BatchExe, AFileNameReadsAsAWindowsPath) {
  // The doubled backslash makes x41 plain letters of the file name. They must come back unchanged,
  // while the real control character after them is shown as <U+001B>.
  const RunResult result =
      RunProgram(kProgram, windows_test::Command({L"C:\\kestrin-nowhere\\x41\x1b.tsv"}));
  EXPECT_EQ(result.status, 2U);
  EXPECT_TRUE(
      result.err.starts_with("kestrin-batch: cannot read 'C:\\kestrin-nowhere\\x41<U+001B>.tsv': "))
      << result.err;
}

// The user's sDecimal in the registry while a test runs kestrin-batch.exe, then put back.
class RegionalSeparator : public testing::Test {
 protected:
  static constexpr const wchar_t* kKey = L"Control Panel\\International";
  ~RegionalSeparator() override { Set(L"."); }
  static void Set(const std::wstring& value) {
    // The size is in bytes and includes the closing null: a value of one character takes (1 + 1) *
    // 2 = 4 bytes.
    RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"sDecimal", REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }
};

TEST_F(RegionalSeparator, OfSeveralCharactersOrNoneIsRefusedNotReplaced) {
  struct Case {
    std::wstring value;
    std::string problem;
  };
  // Two characters, none, and two single characters that are refused for what they are, each with
  // its own reason in the message.
  const Case cases[] = {
      {L",,",
       "the decimal separator must be one character (from the Basic Multilingual Plane), "
       "not ',,'"},
      {L"",
       "the decimal separator must be one character (from the Basic Multilingual Plane), "
       "not ''"},
      {L"\t", "the decimal separator must not be a control character"},
      {L"E", "the decimal separator must not be a digit, a sign, 'e', 'E' or a blank, not 'E'"},
  };
  for (const Case& c : cases) {
    Set(c.value);
    // No option names a separator, so the program has to take the one from the registry.
    const RunResult result = RunProgram(kProgram, windows_test::Command({}, "1,5\t\t2\n"));
    EXPECT_EQ(result.status, 2U) << c.problem;
    EXPECT_EQ(result.out, "");
    // The whole error text is compared, so a second message or a missing hint fails the test too.
    EXPECT_EQ(
        result.err,
        "kestrin-batch: the regional settings give a decimal separator that cannot be used: " +
            c.problem +
            "; give one with --decimal-separator\nTry 'kestrin-batch --help' for more "
            "information.\n");
  }
  Set(L",");
  const RunResult comma = RunProgram(kProgram, windows_test::Command({}, "1,5\t\t2\n"));
  // The comma is used for reading and for writing: 1,5 volts over 2 ohms give 1,5 / 2 = 0,75
  // amperes and 1,5 * 0,75 = 1,125 watts.
  EXPECT_EQ(comma.out, kHeader + "\r\n1,5\t1,125\t2\t0,75\t") << comma.err;
}

TEST(BatchExe, AReaderThatQuitsEndsItQuietly) {
  // An anonymous pipe's reader gone, and a named pipe's: their writes fail with other errors.
  for (const OutputKind kind : {OutputKind::kClosedPipe, OutputKind::kDisconnectedNamedPipe}) {
    windows_test::Run run = windows_test::Command({}, "12\t\t4\t\n");
    run.outputKind = kind;
    const RunResult result = RunProgram(kProgram, run);
    // Status 1 sets this apart from the refused arguments, files and settings above, which end
    // with 2.
    EXPECT_EQ(result.status, 1U) << static_cast<int>(kind);
    EXPECT_EQ(result.err, "") << static_cast<int>(kind);
  }
}

}  // namespace

namespace {

// What Explorer's Details tab shows of a program.
std::wstring VersionString(const std::wstring& program, const std::wstring& name) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  std::vector<char> data(size);
  if (size == 0 || GetFileVersionInfoW(program.c_str(), 0, size, data.data()) == 0) {
    // Problems come back as readable text in brackets, so a failed comparison shows which step
    // went wrong.
    return L"(no version information)";
  }
  void* value = nullptr;
  UINT length = 0;
  // The block is named by language and code page, here US English; a resource in another language
  // alone would not be found.
  const std::wstring path = L"\\StringFileInfo\\040904B0\\" + name;
  if (VerQueryValueW(data.data(), path.c_str(), &value, &length) == 0 || length == 0) {
    return L"(no " + name + L")";
  }
  // The value points into data, so it is copied into the returned string before data is destroyed.
  return static_cast<const wchar_t*>(value);
}

TEST(ProgramResources, VersionInformationIsCompleteInUsEnglish) {
  // The batch program is checked in each build, the window program only where the build defines
  // its path.
  std::vector<std::pair<std::wstring, std::wstring>> programs = {{kProgram, L"kestrin-batch.exe"}};
#ifdef KESTRIN_WINDOW_EXE
  programs.emplace_back(windows_test::WindowsPath(KESTRIN_WINDOW_EXE), L"Kestrin.exe");
#endif
  const std::string version = KESTRIN_PROJECT_VERSION;
  // Widening character by character is right only for ASCII, which is enough for a version number.
  const std::wstring wideVersion(version.begin(), version.end());
  for (const auto& [program, file] : programs) {
    SCOPED_TRACE(std::string(file.begin(), file.end()));
    EXPECT_EQ(VersionString(program, L"CompanyName"), L"The Kestrin developers");
    EXPECT_TRUE(VersionString(program, L"LegalCopyright").starts_with(L"Copyright (c) 2026 "));
    EXPECT_EQ(VersionString(program, L"OriginalFilename"), file);
    EXPECT_EQ(VersionString(program, L"ProductName"), L"Kestrin");
    EXPECT_EQ(VersionString(program, L"FileVersion"), wideVersion);
    EXPECT_EQ(VersionString(program, L"ProductVersion"), wideVersion);
    EXPECT_NE(VersionString(program, L"FileDescription").find(L"Kestrin"), std::wstring::npos);
    // The manifest is in too.
    const HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    // The program is loaded as data, so none of its code runs. Without a module the search below
    // would mean nothing, so the test stops here.
    ASSERT_NE(module, nullptr);
    // Type 24 is RT_MANIFEST, and 1 is the id under which Windows looks for the manifest of an
    // executable.
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)), nullptr);
    FreeLibrary(module);
  }
}

}  // namespace
