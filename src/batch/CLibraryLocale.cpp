/*
 * Works out the decimal separator a C program would have after setlocale(LC_ALL, ""), from
 * environment variables and locale files alone, without changing the process's own locale. For
 * each category the variables give a locale name, the name gives the spellings to try, and these
 * are looked up in the archive and the locale folders. One category that cannot be found settles
 * the answer as the C locale's point. Otherwise the LC_NUMERIC name, stripped of its codeset, is
 * looked up in the caller's table, which must be sorted by locale name.
 */
#include "batch/CLibraryLocale.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace batch {

namespace {

constexpr std::u16string_view kCPoint = u".";

// Every category whose locale must load for setlocale(LC_ALL, "") to succeed.
constexpr std::array<const char*, 12> kCategories = {
    "LC_CTYPE", "LC_NUMERIC", "LC_TIME",    "LC_COLLATE",   "LC_MONETARY",    "LC_MESSAGES",
    "LC_PAPER", "LC_NAME",    "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

struct FileCloser {
  // unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// An unset variable and an empty one both come back as an empty string, so callers pass over them
// alike.
std::string Setting(const std::function<const char*(const char*)>& getenv, const char* name) {
  const char* value = getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// The locale a category takes: LC_ALL, then its own variable, then LANG; "C" without any.
std::string CategoryLocale(const std::function<const char*(const char*)>& getenv,
                           const char* category) {
  // With LC_ALL empty, LC_NUMERIC=de_DE.UTF-8 and LANG=en_US.UTF-8, LC_NUMERIC takes de_DE.UTF-8
  // and the other categories en_US.UTF-8.
  for (const char* name : {"LC_ALL", category, "LANG"}) {
    if (std::string value = Setting(getenv, name); !value.empty()) {
      return value;
    }
  }
  return "C";
}

bool IsBuiltIn(std::string_view name) {
  return name == "C" || name == "POSIX";
}

// glibc's form of a codeset in a locale name: letters lowercased, digits kept, the rest dropped;
// only digits get "iso" before them ("UTF-8" is "utf8", "8859-1" is "iso88591").
std::string NormalizedCodeset(std::string_view codeset) {
  std::string out;
  bool letters = false;
  for (const char c : codeset) {
    if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
      letters = true;
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
      out += c;
    }
  }
  return letters ? out : "iso" + out;
}

struct LocaleName {
  std::string base;      // language and territory
  std::string codeset;   // without the point; may be empty
  std::string modifier;  // with its @; may be empty

  // The table's key: de_DE.UTF-8@euro becomes de_DE@euro.
  std::string Definition() const { return base + modifier; }
};

LocaleName Split(std::string_view name) {
  LocaleName parts;
  // The modifier is cut off first, so a point inside it is not taken for the start of a codeset.
  const std::size_t at = name.find('@');
  if (at != std::string_view::npos) {
    parts.modifier = std::string(name.substr(at));
    name = name.substr(0, at);
  }
  const std::size_t dot = name.find('.');
  if (dot != std::string_view::npos) {
    parts.codeset = std::string(name.substr(dot + 1));
    name = name.substr(0, dot);
  }
  parts.base = std::string(name);
  return parts;
}

// The names glibc tries for a locale, most specific first.
std::vector<std::string> Candidates(std::string_view name) {
  const LocaleName parts = Split(name);
  // For de_DE.UTF-8@euro the list is that name, de_DE.utf8@euro and de_DE@euro. A name without a
  // codeset is tried only as written.
  std::vector<std::string> names = {std::string(name)};
  if (!parts.codeset.empty()) {
    names.push_back(parts.base + "." + NormalizedCodeset(parts.codeset) + parts.modifier);
    names.push_back(parts.Definition());
  }
  return names;
}

bool IsFile(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file counts, while a folder of that name
  // does not.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::uint32_t Word(const unsigned char* bytes) {
  // The archive is written in the machine's byte order, which is little-endian here and in wasm.
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) |
         (static_cast<std::uint32_t>(bytes[3]) << 24);
}

bool ReadAt(std::FILE* file, long offset, unsigned char* out, std::size_t size) {
  // A short read counts as failure, so on true the whole buffer is filled.
  return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(out, 1, size, file) == size;
}

// The names of the locales in glibc's locale archive; none when there is no archive.
std::vector<std::string> ArchiveNames(const std::string& path) {
  constexpr std::uint32_t kMagic = 0xde020109;
  const File file(std::fopen(path.c_str(), "rb"));
  std::vector<std::string> names;
  unsigned char head[20];
  if (!file || !ReadAt(file.get(), 0, head, sizeof head) || Word(head) != kMagic) {
    return names;
  }
  const std::uint32_t hashOffset = Word(head + 8);
  const std::uint32_t hashSize = Word(head + 16);
  std::vector<unsigned char> entries(static_cast<std::size_t>(hashSize) * 12);
  if (hashSize > (1U << 20) ||
      !ReadAt(file.get(), static_cast<long>(hashOffset), entries.data(), entries.size())) {
    return names;
  }
  for (std::uint32_t i = 0; i < hashSize; ++i) {
    // The entry's word at byte 4 is the file offset of its name.
    const unsigned char* entry = entries.data() + static_cast<std::size_t>(i) * 12;
    if (Word(entry + 8) == 0) {
      continue;  // an empty slot of the hash table
    }
    if (std::fseek(file.get(), static_cast<long>(Word(entry + 4)), SEEK_SET) != 0) {
      continue;
    }
    std::string name;
    // A name ends at its NUL, at the end of the file or at 256 bytes, so a missing terminator
    // cannot make it grow without limit.
    for (int c = std::fgetc(file.get()); c != EOF && c != 0 && name.size() < 256;
         c = std::fgetc(file.get())) {
      name += static_cast<char>(c);
    }
    names.push_back(std::move(name));
  }
  return names;
}

std::vector<std::string> Folders(const std::function<const char*(const char*)>& getenv,
                                 const CLibraryPlaces& places, bool& useArchive) {
  std::vector<std::string> folders;
  const std::string locpath = Setting(getenv, "LOCPATH");
  // A non-empty LOCPATH turns the archive off, and its folders are searched ahead of the default
  // one.
  useArchive = locpath.empty();
  for (std::size_t at = 0; !locpath.empty() && at <= locpath.size();) {
    // Without a further colon find gives npos, which min turns into the end of the text. "/a::/b"
    // yields "/a" and "/b"; the empty part between the colons is dropped.
    const std::size_t end = std::min(locpath.find(':', at), locpath.size());
    if (end > at) {
      folders.push_back(locpath.substr(at, end - at));
    }
    at = end + 1;
  }
  folders.push_back(places.folder);
  return folders;
}

}  // namespace

std::u16string CLibraryDecimalSeparator(const std::function<const char*(const char*)>& getenv,
                                        std::span<const LocaleSeparator> table,
                                        const CLibraryPlaces& places) {
  bool useArchive = true;
  // Folders also sets useArchive, so it must run before the first call of exists.
  const std::vector<std::string> folders = Folders(getenv, places, useArchive);
  std::vector<std::string> archive;
  bool archiveRead = false;
  const auto exists = [&](const std::string& name) {
    if (IsBuiltIn(name)) {
      return true;
    }
    for (const std::string& candidate : Candidates(name)) {
      if (useArchive) {
        // The archive is read at most once, and only when a name other than C or POSIX is looked
        // up. The flag is needed because a missing archive also leaves the list empty and would be
        // opened again for each candidate.
        if (!archiveRead) {
          archive = ArchiveNames(places.archive);
          archiveRead = true;
        }
        if (std::find(archive.begin(), archive.end(), candidate) != archive.end()) {
          return true;
        }
      }
      for (const std::string& folder : folders) {
        // The LC_NUMERIC file stands for the whole locale, whichever category is being checked.
        if (IsFile(folder + "/" + candidate + "/LC_NUMERIC")) {
          return true;
        }
      }
    }
    return false;
  };
  for (const char* category : kCategories) {
    // If LC_TIME names a locale that is not installed, the result is a point even when LC_NUMERIC
    // names an installed one with a comma.
    if (!exists(CategoryLocale(getenv, category))) {
      return std::u16string(kCPoint);  // setlocale fails as a whole: the C locale stays
    }
  }
  const std::string numeric = Split(CategoryLocale(getenv, "LC_NUMERIC")).Definition();
  const auto found = std::lower_bound(
      table.begin(), table.end(), numeric,
      [](const LocaleSeparator& entry, const std::string& name) { return entry.locale < name; });
  // lower_bound gives the first entry not below the name, which may be a different locale, so
  // equality is checked. A locale missing from the table gets the point.
  if (found == table.end() || found->locale != numeric) {
    return std::u16string(kCPoint);
  }
  return std::u16string(found->decimalPoint);
}

}  // namespace batch
