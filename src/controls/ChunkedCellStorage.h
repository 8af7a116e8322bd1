#pragma once
// The default cell store: every row kept as one compact record, rows held in fixed-size chunks so
// that growing never moves the rows already stored and the millionth row costs what the tenth
// does.

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/CellStorage.h"

namespace controls {

class ChunkedCellStorage final : public CellStorage {
 public:
  static constexpr int kRowsPerChunk = 4096;

  std::u16string Cell(int col, int row) const override;
  void SetCell(int col, int row, std::u16string_view text) override;

  // Bytes held for the records of the rows, without the chunk tables (for tests and benchmarks).
  std::size_t RecordBytes(int row) const;

 private:
  // A record: one flag byte (bit 0: code units stored as 16 bits, else as 8 bits), the number of
  // cells and each cell's length as LEB128 varints, then the code units of every cell in order.
  using Record = std::unique_ptr<std::uint8_t[]>;
  using Chunk = std::unique_ptr<Record[]>;

  const std::uint8_t* Find(int row) const;
  Record& Slot(int row);

  std::vector<Chunk> chunks_;
  // Scratch for SetCell, reused so that recording a row allocates only the record itself.
  std::vector<std::uint32_t> oldLengths_;
  std::vector<std::uint32_t> lengths_;
};

}  // namespace controls
