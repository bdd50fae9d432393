#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// A record job: the fields of a game record to print, and the print text made of them.
namespace qz {

// The eleven fields of a record job, in job order.
struct TRecordJob {
  std::string RecordText;
  std::int32_t BoardSize = 0;
  std::int32_t Coordinates = 0;  // coordinates are printed when it is 1
  std::string BPlayer;
  std::string WPlayer;
  std::string MatchName;
  std::string MatchTime;
  std::string MatchResult;
  std::int32_t TotalSteps = 0;
  std::int32_t PrintTotal = 0;  // handed to the record printer as its decimal text
  std::int32_t PrintStep = 0;
  friend bool operator==(const TRecordJob&, const TRecordJob&) = default;
};

// Cuts a record job into its fields; missing fields are empty. PrintJobError naming the field
// when a number field is not a decimal integer (an empty one included), and saying how many
// fields the job holds and that it needs eleven when it ends before a number field.
[[nodiscard]] TRecordJob ParseRecordJob(std::string text);

// The record printer's print text of a job (eleven header lines, then the main line's moves): a
// record of the job's board size is loaded with its record text and gets the players, match
// name, time and result of the job and the match location given, each on one line (a CR or LF
// inside becomes a blank). PrintJobError with the reader's message when the record text is damaged.
[[nodiscard]] std::string RecordPrintText(const TRecordJob& job, const std::string& matchLocation);

}  // namespace qz
