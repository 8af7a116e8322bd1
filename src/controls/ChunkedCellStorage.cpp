/*
 * Packs each row into one exactly sized byte record and finds it through a table of chunks
 * allocated on first use. A record cannot change size in place, so SetCell decodes the old
 * lengths, builds a whole new record from the old payload and the new text, then swaps it in.
 * Reading walks the lengths to find where a cell's units begin. A row whose cells are all empty
 * has no record.
 */
#include "controls/ChunkedCellStorage.h"

#include <algorithm>
#include <cstring>

namespace controls {
namespace {

constexpr std::uint8_t kWide = 1;

// Seven value bits go in a byte: 127 takes one, 128 takes two. Must agree with PutVarint, since
// SetCell allocates by this count.
std::size_t VarintSize(std::uint32_t value) {
  std::size_t size = 1;
  while (value >= 0x80) {
    value >>= 7;
    ++size;
  }
  return size;
}

// Low bits go first, with 0x80 set on each byte that has a successor: 300 becomes AC 02.
std::uint8_t* PutVarint(std::uint8_t* out, std::uint32_t value) {
  while (value >= 0x80) {
    *out++ = static_cast<std::uint8_t>(value | 0x80);
    value >>= 7;
  }
  *out++ = static_cast<std::uint8_t>(value);
  return out;
}

const std::uint8_t* GetVarint(const std::uint8_t* in, std::uint32_t& value) {
  value = 0;
  int shift = 0;
  while (*in & 0x80) {
    value |= static_cast<std::uint32_t>(*in++ & 0x7F) << shift;
    shift += 7;
  }
  value |= static_cast<std::uint32_t>(*in++) << shift;
  return in;
}

bool NeedsWide(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c > 0xFF; });
}

// Copies `count` code units from a record payload into `out`; each side is narrow (a byte a
// unit) or wide (two bytes a unit) as its flag says.
std::uint8_t* CopyUnits(std::uint8_t* out, bool outWide, const std::uint8_t* in, bool inWide,
                        std::uint32_t count) {
  // Also covers a row without an old record, where in is null.
  if (count == 0) {
    return out;
  }
  if (outWide == inWide) {
    const std::size_t bytes = count * (inWide ? 2u : 1u);
    std::memcpy(out, in, bytes);
    return out + bytes;
  }
  // Only narrow -> wide happens: a record widens when a wide text arrives.
  for (std::uint32_t i = 0; i < count; ++i) {
    const char16_t unit = in[i];
    std::memcpy(out, &unit, 2);
    out += 2;
  }
  return out;
}

std::uint8_t* CopyText(std::uint8_t* out, bool outWide, std::u16string_view text) {
  if (outWide) {
    std::memcpy(out, text.data(), text.size() * 2);
    return out + text.size() * 2;
  }
  for (const char16_t c : text) {
    *out++ = static_cast<std::uint8_t>(c);
  }
  return out;
}

}  // namespace

const std::uint8_t* ChunkedCellStorage::Find(int row) const {
  const auto chunk = static_cast<std::size_t>(row / kRowsPerChunk);
  // A chunk pointer is null when a later chunk was created first.
  if (chunk >= chunks_.size() || !chunks_[chunk]) {
    return nullptr;
  }
  return chunks_[chunk][row % kRowsPerChunk].get();
}

ChunkedCellStorage::Record& ChunkedCellStorage::Slot(int row) {
  const auto chunk = static_cast<std::size_t>(row / kRowsPerChunk);
  if (chunk >= chunks_.size()) {
    chunks_.resize(chunk + 1);
  }
  if (!chunks_[chunk]) {
    // The records start out null, which Find's callers take as an empty row.
    chunks_[chunk] = std::make_unique<Record[]>(kRowsPerChunk);
  }
  return chunks_[chunk][row % kRowsPerChunk];
}

std::u16string ChunkedCellStorage::Cell(int col, int row) const {
  const std::uint8_t* record = Find(row);
  if (!record) {
    return {};
  }
  const bool wide = record[0] & kWide;
  std::uint32_t count = 0;
  const std::uint8_t* in = GetVarint(record + 1, count);
  if (static_cast<std::uint32_t>(col) >= count) {
    return {};
  }
  std::size_t offset = 0;
  std::uint32_t length = 0;
  // Runs through every length even after col is found, because the text starts behind the last
  // one. With lengths 3, 0, 2 and col 2, offset is 3 and length 2.
  for (std::uint32_t c = 0; c < count; ++c) {
    std::uint32_t len = 0;
    in = GetVarint(in, len);
    if (c < static_cast<std::uint32_t>(col)) {
      offset += len;
    }
    if (c == static_cast<std::uint32_t>(col)) {
      length = len;
    }
  }
  std::u16string text(length, u'\0');
  if (wide) {
    std::memcpy(text.data(), in + offset * 2, length * 2);
  } else {
    for (std::uint32_t i = 0; i < length; ++i) {
      text[i] = in[offset + i];
    }
  }
  return text;
}

void ChunkedCellStorage::SetCell(int col, int row, std::u16string_view text) {
  const std::uint8_t* old = Find(row);
  bool oldWide = false;
  std::uint32_t oldCount = 0;
  const std::uint8_t* oldPayload = nullptr;
  oldLengths_.clear();
  if (old) {
    oldWide = old[0] & kWide;
    const std::uint8_t* in = GetVarint(old + 1, oldCount);
    for (std::uint32_t c = 0; c < oldCount; ++c) {
      std::uint32_t len = 0;
      in = GetVarint(in, len);
      oldLengths_.push_back(len);
    }
    // Points into the old record, which must stay alive until the new one is complete.
    oldPayload = in;
  }
  const auto target = static_cast<std::uint32_t>(col);
  if (text.empty() && target >= oldCount) {
    return;  // already empty
  }

  // The new cell lengths; trailing empty cells are not stored.
  lengths_ = oldLengths_;
  if (target >= lengths_.size()) {
    lengths_.resize(target + 1, 0);
  }
  lengths_[target] = static_cast<std::uint32_t>(text.size());
  // Clearing the last cell of lengths 3, 0, 2 leaves just 3, as the empty middle cell is now
  // trailing too.
  while (!lengths_.empty() && lengths_.back() == 0) {
    lengths_.pop_back();
  }
  if (lengths_.empty()) {
    Slot(row).reset();
    return;
  }

  // A wide row stays wide even when its wide text is overwritten; only emptying the row lets it
  // start narrow again.
  const bool wide = oldWide || NeedsWide(text);
  std::size_t size = 1 + VarintSize(static_cast<std::uint32_t>(lengths_.size()));
  std::size_t units = 0;
  for (const std::uint32_t len : lengths_) {
    size += VarintSize(len);
    units += len;
  }
  // Cells "ab", "" and "c" take 1 flag, 1 count, 3 length and 3 text bytes, 8 in all, or 11 when
  // wide.
  size += units * (wide ? 2 : 1);

  Record record(new std::uint8_t[size]);
  std::uint8_t* out = record.get();
  *out++ = wide ? kWide : 0;
  out = PutVarint(out, static_cast<std::uint32_t>(lengths_.size()));
  for (const std::uint32_t len : lengths_) {
    out = PutVarint(out, len);
  }
  const std::uint8_t* in = oldPayload;
  for (std::uint32_t c = 0; c < lengths_.size(); ++c) {
    const std::uint32_t oldLen = c < oldLengths_.size() ? oldLengths_[c] : 0;
    if (c == target) {
      out = CopyText(out, wide, text);
    } else {
      out = CopyUnits(out, wide, in, oldWide, oldLen);
    }
    // Steps over the target's old text as well, so that the next cell is copied from its own
    // start.
    if (in) {
      in += oldLen * (oldWide ? 2 : 1);
    }
  }
  // Frees the old record, so this comes after the last read through in.
  Slot(row) = std::move(record);
}

std::size_t ChunkedCellStorage::RecordBytes(int row) const {
  const std::uint8_t* record = Find(row);
  if (!record) {
    return 0;
  }
  const bool wide = record[0] & kWide;
  std::uint32_t count = 0;
  const std::uint8_t* in = GetVarint(record + 1, count);
  std::size_t units = 0;
  for (std::uint32_t c = 0; c < count; ++c) {
    std::uint32_t len = 0;
    in = GetVarint(in, len);
    units += len;
  }
  // After the lengths are read, in stands at the payload, so the difference is the header's size.
  return static_cast<std::size_t>(in - record) + units * (wide ? 2 : 1);
}

}  // namespace controls
