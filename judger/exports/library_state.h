#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "judger/judge/judge_pipelines.h"

// The process-wide state of the judging library: the result buffers, the last counts and whether
// the shape tables have been written to the current folder.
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

struct TLibraryState {
  TResultBuffer Result;      // the record or count text of the six move-triplet exports
  TResultBuffer FileResult;  // the result of the file export
  std::u16string CocosText;  // the comma list of the text export
  TLastCounts LastCounts;
  bool TablesWritten = false;
};

[[nodiscard]] TLibraryState& Library();

// Writes the four shape tables into the current folder unless that was done before; a failed
// write leaves the flag false so that the next call tries again. Never throws.
void WriteShapeTablesOnce();

}  // namespace qz::judger
