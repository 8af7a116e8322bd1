/*
 * Checks that the cell store returns exactly what was written, reads unwritten cells as empty and
 * keeps rows compact. Each test fills its own store through SetCell, reads it back through Cell
 * and, where space matters, compares RecordBytes before and after a change or between distant
 * rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/ChunkedCellStorage.h"

namespace {

using controls::ChunkedCellStorage;

void WriteRow(ChunkedCellStorage& store, int row,
              std::initializer_list<std::u16string_view> cells) {
  int col = 0;
  for (const std::u16string_view text : cells) {
    store.SetCell(col++, row, text);
  }
}

TEST(ChunkedCellStorage, RoundTripsNarrowWideAndEmptyCells) {
  ChunkedCellStorage store;
  struct Case {
    const char* name;
    std::u16string text;
  };
  const Case cases[] = {
      {"ascii", u"12.5"},
      {"latin-1 stays narrow", u"\u00e9\u00ff"},
      {"beyond latin-1", u"\u20ac1"},
      {"surrogate pair", u"\U0001F600"},
      {"NUL inside", std::u16string(u"a\0b", 3)},
      {"long", std::u16string(1000, u'7')},  // lengths beyond one varint byte
  };
  int col = 0;
  for (const Case& c : cases) {
    store.SetCell(col++, 5, c.text);
  }
  col = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(store.Cell(col++, 5), c.text) << c.name;
  }
  // After six cases col is 6, one past the last written cell; rows 4 and 6 were never written.
  EXPECT_EQ(store.Cell(col, 5), u"");
  EXPECT_EQ(store.Cell(0, 4), u"");
  EXPECT_EQ(store.Cell(0, 6), u"");
}

TEST(ChunkedCellStorage, WideningARowKeepsItsNarrowCells) {
  ChunkedCellStorage store;
  WriteRow(store, 0, {u"12", u"\u00e936", u"4"});
  // U+20AC lies above U+00FF, so this write widens a row whose three cells were narrow until now.
  store.SetCell(3, 0, u"\u20ac");
  EXPECT_EQ(store.Cell(0, 0), u"12");
  EXPECT_EQ(store.Cell(1, 0), u"\u00e936");
  EXPECT_EQ(store.Cell(2, 0), u"4");
  EXPECT_EQ(store.Cell(3, 0), u"\u20ac");
  store.SetCell(1, 0, u"x");  // overwriting in a wide row keeps the neighbours
  EXPECT_EQ(store.Cell(0, 0), u"12");
  EXPECT_EQ(store.Cell(1, 0), u"x");
  EXPECT_EQ(store.Cell(3, 0), u"\u20ac");
}

TEST(ChunkedCellStorage, EmptyingCellsReleasesTheirSpace) {
  ChunkedCellStorage store;
  WriteRow(store, 3, {u"1", u"2", u"3"});
  store.SetCell(9, 3, u"");  // an empty write beyond the row stores nothing
  // Measured after the empty write, so the baseline covers the three filled cells.
  const std::size_t three = store.RecordBytes(3);
  store.SetCell(2, 3, u"");
  EXPECT_LT(store.RecordBytes(3), three);
  EXPECT_EQ(store.Cell(1, 3), u"2");
  // Column 0 goes while column 1 still holds text; the record drops to zero bytes only once the
  // last text is gone.
  store.SetCell(0, 3, u"");
  store.SetCell(1, 3, u"");
  EXPECT_EQ(store.RecordBytes(3), 0u);
  EXPECT_EQ(store.Cell(0, 3), u"");
}

TEST(ChunkedCellStorage, RowsOnBothSidesOfChunkBoundariesAreIndependent) {
  ChunkedCellStorage store;
  constexpr int kChunk = ChunkedCellStorage::kRowsPerChunk;
  const auto text = [](int row) { return u"r" + std::u16string(1, char16_t(u'0' + row % 10)); };
  // kChunk - 1 and kChunk sit on either side of a boundary, and the last row leaves a long
  // unwritten gap before it.
  const int written[] = {0, kChunk - 1, kChunk, 2 * kChunk + 1, 1'000'000};
  for (const int row : written) {
    store.SetCell(1, row, text(row));
  }
  for (const int row : written) {
    EXPECT_EQ(store.Cell(1, row), text(row)) << row;
  }
  // Mostly direct neighbours of written rows, which would show a write landing one row off, plus a
  // row far past the last one written.
  for (const int row : {1, kChunk - 2, kChunk + 1, 2 * kChunk, 999'999, 1'000'001, 5'000'000}) {
    EXPECT_EQ(store.Cell(1, row), u"") << row;
  }
}

TEST(ChunkedCellStorage, ARecordedRowIsCompactAndCostsTheSameAtAnyIndex) {
  ChunkedCellStorage store;
  // Fifteen significant digits and an exponent: about the longest texts the calculator writes.
  WriteRow(store, 10, {u"1.23456789012346E17", u"0.333333333333333", u"8.33333333333333", u"3"});
  WriteRow(store, 999'999,
           {u"1.23456789012346E17", u"0.333333333333333", u"8.33333333333333", u"3"});
  // The four texts hold 19 + 17 + 16 + 1 = 53 characters. With 8-byte pointers the limit below
  // leaves 128 - 8 - 16 = 104 bytes for the record, so two bytes per character (106) would already
  // exceed it.
  const std::size_t record = store.RecordBytes(10);
  EXPECT_EQ(store.RecordBytes(999'999), record);
  // Plus one slot pointer and the allocator's rounding, well under 128 bytes a row.
  EXPECT_LE(record + sizeof(void*) + 16, 128u);
}

}  // namespace
