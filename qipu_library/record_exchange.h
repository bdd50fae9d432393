#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Records in and out of files for the library's hosts.
namespace qz::qipu {

// "<board size>`<record text of the whole tree>" for a ".ctn" file (line breaks removed) or an
// ".sgf" file ("0`" when the import fails; an SGF file without stones gives the start position
// its comments and marks went to, "I[00]" and tags); an empty text for a missing file or another
// extension. RecordError and PlatformError pass for a damaged or unreadable record file;
// RecordError also for a record or SGF file that holds more moves than a record may hold
// (kMostRecordMoves).
[[nodiscard]] std::string LoadRecordFromFile(const std::filesystem::path& path);

// Loads the record text into a record of boardSize lines and saves it as ".ctn" (version 3500)
// or ".sgf", chosen by the extension in any case. A text that is a start position ("I[" …, as
// LoadRecordFromFile gives it) becomes the record's start position, without moves. False for another extension; errors pass, and
// a text of more moves than a record may hold is a RecordError (nothing is written).
[[nodiscard]] bool SaveRecordToFile(std::string_view recordText, int boardSize, const std::filesystem::path& path);

// The text of a file of record text: decoded by its byte-order mark or the ANSI code page,
// lines joined with CR LF, trimmed. None for a missing file.
[[nodiscard]] std::optional<std::string> ReadRecordTextFile(const std::filesystem::path& path);

// The extension of path in upper case (".CTN").
[[nodiscard]] std::string UpperExtension(const std::filesystem::path& path);

}  // namespace qz::qipu
