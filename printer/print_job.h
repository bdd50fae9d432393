#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The print job of qzPrinter's command line: its decoding, its mode and its job files.
namespace qz {

// The field separator of a print job text.
inline constexpr char kJobSeparator = '`';

// The job text the command-line arguments carry: the arguments are joined as lines (CR LF after
// each), trimmed and Base64-decoded, and the bytes must be UTF-8. An empty text means there is
// no job. PrintJobError when the Base64 or the UTF-8 is malformed.
[[nodiscard]] std::string DecodePrintJobText(std::span<const std::string> arguments);

// What a job asks for, by its first field.
enum class TPrintJobMode : std::uint8_t {
  Unknown,        // any other mode: the job is ignored
  Record,         // "1": a record job follows
  MatchPage,      // "2": an HTML page follows
  MatchPageFile,  // "3": the path of a UTF-8 file holding an HTML page follows
  RecordFile,     // "4": the path of a UTF-8 file holding a record job follows
};

// The mode named by a (trimmed) mode field.
[[nodiscard]] TPrintJobMode PrintJobModeOf(std::string_view field);

// The line added to the job window after a job of the mode ran; empty for Unknown.
[[nodiscard]] std::string_view PrintJobModeLine(TPrintJobMode mode);

// A job file's text: the file is read as UTF-8 (a byte-order mark skipped) and its lines are
// joined with CR LF after every line. PrintJobError when the file is missing, not a regular
// file, too large or not UTF-8. The path is trimmed first.
[[nodiscard]] std::string ReadPrintJobFileText(std::string_view path);

}  // namespace qz
