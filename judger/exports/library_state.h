#pragma once
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "judger/judge/judge_pipelines.h"

// The state of the judging library: the result buffers of each calling thread, and the
// process-wide last counts and whether the shape tables have been written to the current folder.
namespace qz::judger {

// A byte array handed to hosts with its length in front: four bytes of little-endian length,
// then the data, whose address the host receives.
class TResultBuffer {
 public:
  // Replaces the contents and returns the address of the first data byte.
  const std::uint8_t* Set(std::span<const std::uint8_t> data);

 private:
  std::vector<std::uint8_t> bytes_;
};

// The results handed to one thread: a call from another thread never replaces a result its
// caller is still reading.
struct TThreadResults {
  TResultBuffer Result;      // the record or count text of the six move-triplet exports
  TResultBuffer FileResult;  // the result of the file export
  std::u16string CocosText;  // the comma list of the text export
};

// Process-wide; read and written only while the export lock is held.
struct TLibraryState {
  TLastCounts LastCounts;
  bool TablesWritten = false;
};

[[nodiscard]] TLibraryState& Library();
// The calling thread's results, released when the thread ends.
[[nodiscard]] TThreadResults& ThreadResults();
// The lock every export holds while it runs, so calls from several threads run one at a time.
[[nodiscard]] std::mutex& ExportLock();

// Writes the four shape tables into the current folder unless that was done before; a failed
// write leaves the flag false so that the next call tries again. Never throws.
void WriteShapeTablesOnce();

}  // namespace qz::judger
