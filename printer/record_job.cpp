#include "printer/record_job.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

#include "platform/text.h"
#include "printer/print_job.h"
#include "printer/print_job_error.h"
#include "record/game/alias_qipu.h"
#include "record/tree/board_common.h"

namespace qz {
namespace {

// A decimal integer with an optional sign and nothing else, within 32 bits.
std::optional<std::int32_t> ParseJobInteger(std::string_view text) {
  if (text.starts_with('+') && !text.substr(1).starts_with('-')) text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

constexpr int kRecordJobFields = 11;

// The number of fields a job text holds: none when it is blank, else one more than its
// separators (a separator at the end opens an empty last field).
int JobFieldCount(std::string_view text) {
  if (TrimView(text).empty()) return 0;
  return static_cast<int>(std::count(text.begin(), text.end(), kJobSeparator)) + 1;
}

// Cuts the next field of a record job that holds `held` fields and reads it as an integer. A
// field the job does not reach is reported as the job being short, not as a bad number.
std::int32_t CutIntegerField(std::string& rest, int held, int number, std::string_view name) {
  if (number > held)
    throw PrintJobError("The record job holds " + std::to_string(held) + (held == 1 ? " field" : " fields") +
                        ", but a record job needs " + std::to_string(kRecordJobFields) +
                        ": record text, board size, coordinates flag, black player, white player, match "
                        "name, match time, match result, total steps, print total and print step");
  const std::string field = CutToken(rest, kJobSeparator);
  const std::optional<std::int32_t> value = ParseJobInteger(field);
  if (!value)
    throw PrintJobError("Field " + std::to_string(number) + " of the record job (" + std::string(name) +
                        ") is not an integer: \"" + field + "\"");
  return *value;
}

// A field the print text holds as one line: a line break inside it would shift every line after
// it, so CR and LF become blanks.
std::string OneLine(std::string field) {
  std::replace_if(field.begin(), field.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return field;
}

}  // namespace

TRecordJob ParseRecordJob(std::string text) {
  const int held = JobFieldCount(text);
  TRecordJob job;
  job.RecordText = CutToken(text, kJobSeparator);
  job.BoardSize = CutIntegerField(text, held, 2, "board size");
  job.Coordinates = CutIntegerField(text, held, 3, "coordinates flag");
  job.BPlayer = CutToken(text, kJobSeparator);
  job.WPlayer = CutToken(text, kJobSeparator);
  job.MatchName = CutToken(text, kJobSeparator);
  job.MatchTime = CutToken(text, kJobSeparator);
  job.MatchResult = CutToken(text, kJobSeparator);
  job.TotalSteps = CutIntegerField(text, held, 9, "total steps");
  job.PrintTotal = CutIntegerField(text, held, 10, "print total");
  job.PrintStep = CutIntegerField(text, held, 11, "print step");
  return job;
}

std::string RecordPrintText(const TRecordJob& job, const std::string& matchLocation) {
  TAliasQipu qipu;
  qipu.BoardSize = job.BoardSize;
  // A damaged record text would print a shortened game as if it were whole.
  if (const auto cut = qipu.LoadFromString(job.RecordText)) throw PrintJobError(cut->message);
  qipu.BPlayer = OneLine(job.BPlayer);
  qipu.WPlayer = OneLine(job.WPlayer);
  qipu.MatchName = OneLine(job.MatchName);
  qipu.MatchTime = OneLine(job.MatchTime);
  qipu.MatchResult = OneLine(job.MatchResult);
  qipu.MatchLocation = OneLine(matchLocation);
  return qipu.SaveToString();
}

}  // namespace qz
