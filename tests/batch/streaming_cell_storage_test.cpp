/*
 * Tests a cell store that remembers row 0 and the latest other row: a write to row 2 makes row 1
 * read as empty, while the header stays. A cell that was never written reads as empty text, and
 * AppendCell must add exactly what Cell returns.
 */
#include "batch/StreamingCellStorage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using batch::StreamingCellStorage;

TEST(StreamingCellStorage, KeepsTheHeaderAndTheLatestRow) {
  StreamingCellStorage cells;
  cells.SetCell(0, 0, u"Volts");
  cells.SetCell(3, 0, u"Amperes");
  cells.SetCell(0, 1, u"12");
  cells.SetCell(3, 1, u"3");
  EXPECT_EQ(cells.Cell(0, 1), u"12");
  EXPECT_EQ(cells.Cell(3, 1), u"3");
  EXPECT_EQ(cells.Cell(1, 1), u"") << "never written";

  cells.SetCell(1, 2, u"36");
  EXPECT_EQ(cells.Cell(1, 2), u"36");
  EXPECT_EQ(cells.Cell(0, 2), u"") << "nothing of row 1 carries over";
  EXPECT_EQ(cells.Cell(0, 1), u"") << "row 1 is forgotten";

  EXPECT_EQ(cells.Cell(0, 0), u"Volts");
  EXPECT_EQ(cells.Cell(3, 0), u"Amperes");
  EXPECT_EQ(cells.Cell(4, 0), u"");
  EXPECT_EQ(cells.Cell(1000, 0), u"");
}

TEST(StreamingCellStorage, AppendsWhatCellReads) {
  StreamingCellStorage cells;
  cells.SetCell(0, 0, u"Volts");
  cells.SetCell(0, 1, u"12");
  cells.SetCell(2, 2, u"8.33333333333333");
  for (const auto& [col, row] : {std::pair{0, 0}, {1, 0}, {9, 0}, {0, 1}, {2, 2}, {3, 2}, {2, 3}}) {
    // The leading character shows that AppendCell adds to the string and does not replace it, even
    // for an empty cell.
    std::u16string out = u"<";
    cells.AppendCell(col, row, out);
    EXPECT_EQ(out, u"<" + cells.Cell(col, row)) << col << ", " << row;
  }
}

}  // namespace
