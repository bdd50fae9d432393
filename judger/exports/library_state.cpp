/*
 * Keeps what outlives a single export call: process-wide state and its lock, created on first use,
 * and one set of result buffers per thread. The shape table writer relies on its caller holding
 * the lock, because it tests and sets a plain flag.
 */
#include "judger/exports/library_state.h"

#include <array>

#include "judger/analysis/shapes/shape_tables.h"
#include "platform/file_io.h"

namespace qz::judger {

const std::uint8_t* TResultBuffer::Set(std::span<const std::uint8_t> data) {
  const auto length = static_cast<std::uint32_t>(data.size());
  // Low byte first: 199 bytes of data give 199, 0, 0, 0. This overwrites the old contents, so data
  // must not point into bytes_.
  bytes_.assign({static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                 static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)});
  bytes_.insert(bytes_.end(), data.begin(), data.end());
  // Taken after the insert, which may reallocate; the next Set on this buffer invalidates it.
  return bytes_.data() + 4;
}

TLibraryState& Library() {
  static TLibraryState state;
  return state;
}

TThreadResults& ThreadResults() {
  thread_local TThreadResults results;
  return results;
}

std::mutex& ExportLock() {
  static std::mutex lock;
  return lock;
}

void WriteShapeTablesOnce() {
  TLibraryState& state = Library();
  if (state.TablesWritten) return;
  try {
    for (TShapeTable table : {TShapeTable::Four, TShapeTable::Five, TShapeTable::Six, TShapeTable::Pattern}) {
      const std::span<const std::uint8_t> bytes = EmbeddedShapeTable(table);
      ReplaceFile(std::string(ShapeTableFileName(table)),
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // Reached only after all four writes, so a failure at the third makes the next call rewrite
    // the first two as well.
    state.TablesWritten = true;
  } catch (...) {
    // The judgement reads the built-in tables; the files are for hosts, and the next call tries again.
  }
}

}  // namespace qz::judger
