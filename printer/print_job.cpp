/*
 * Turns what arrives on the command line into job text and classifies it. One path joins and
 * Base64-decodes the arguments, another reads a job file, and both end in a UTF-8 check before
 * text is returned. Failures of the platform helpers are rethrown as PrintJobError, so callers
 * handle one exception type. The two mode lookups share one table.
 */
#include "printer/print_job.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "platform/base64.h"
#include "platform/bom.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "printer/print_job_error.h"

namespace qz {
namespace {

// A job file is a record job or one HTML page; anything larger is not a job.
constexpr std::uintmax_t kMaxJobFileBytes = 64u << 20;

struct ModeEntry {
  std::string_view field;
  TPrintJobMode mode;
  std::string_view line;
};

// Unknown has no row, so both lookups fall through to their defaults for it.
constexpr std::array<ModeEntry, 4> kModes{{
    {"1", TPrintJobMode::Record, "打印棋谱"},
    {"2", TPrintJobMode::MatchPage, "打印比赛"},
    {"3", TPrintJobMode::MatchPageFile, "从文件中打印比赛信息"},
    {"4", TPrintJobMode::RecordFile, "从文件中打印棋谱"},
}};

}  // namespace

std::string DecodePrintJobText(std::span<const std::string> arguments) {
  std::string joined;
  for (const std::string& argument : arguments) joined += argument + "\r\n";
  // The trim drops the CR LF added after the last argument, so blank arguments count as no job.
  const std::string base64 = Trim(joined);
  if (base64.empty()) return {};
  std::string text;
  try {
    text = Base64Decode(base64);
  } catch (const PlatformError& error) {
    throw PrintJobError("The print job is not Base64 text: " + std::string(error.what()));
  }
  if (!IsValidUtf8(text)) throw PrintJobError("The decoded print job is not UTF-8 text");
  return text;
}

TPrintJobMode PrintJobModeOf(std::string_view field) {
  for (const ModeEntry& entry : kModes)
    if (entry.field == field) return entry.mode;
  return TPrintJobMode::Unknown;
}

std::string_view PrintJobModeLine(TPrintJobMode mode) {
  for (const ModeEntry& entry : kModes)
    if (entry.mode == mode) return entry.line;
  return {};
}

std::string ReadPrintJobFileText(std::string_view path) {
  namespace fs = std::filesystem;
  const fs::path file(Trim(path));
  std::error_code error;
  // exists returns false when the query itself fails, so an unreachable path is also reported as
  // missing.
  if (file.empty() || !fs::exists(file, error))
    throw PrintJobError("The print job file does not exist: \"" + file.string() + "\"");
  if (!fs::is_regular_file(file, error))
    throw PrintJobError("The print job file is not a regular file: \"" + file.string() + "\"");
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) throw PrintJobError("The print job file cannot be read: \"" + file.string() + "\"");
  // Checked before the read, so an oversized file is not loaded; exactly 64 MiB still passes.
  if (size > kMaxJobFileBytes)
    throw PrintJobError("The print job file is too large: \"" + file.string() + "\"");
  std::string bytes;
  try {
    bytes = ReadWholeFile(file);
  } catch (const PlatformError& failure) {
    throw PrintJobError(failure.what());
  }
  const ByteOrderMark mark = DetectByteOrderMark(bytes);
  // A UTF-16 mark stays in place: its bytes FE and FF cannot occur in UTF-8, so the next check
  // rejects the file.
  if (mark.encoding == TextEncoding::Utf8) bytes.erase(0, mark.length);
  if (!IsValidUtf8(bytes)) throw PrintJobError("The print job file is not UTF-8 text: \"" + file.string() + "\"");

  std::string text;
  for (const std::string_view line : SplitLines(bytes)) text.append(line).append("\r\n");
  return text;
}

}  // namespace qz
