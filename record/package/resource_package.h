#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "record/package/package_entry.h"

namespace qz {

// What a package write did.
enum class PackageSaveStatus {
  Written,  // the package file was replaced
  NoMatch,  // no file of that name: nothing to remove, nothing written
  Failed,   // nothing written; message says why
};

// The outcome of a package write; the message is for the user.
struct PackageSaveResult {
  PackageSaveStatus status = PackageSaveStatus::Failed;
  std::string message;
};

// An opened resource package: every file decompressed into dataStream, one fileList line per
// file ("name|offset|size|", offset and size into dataStream), plus the package's version and
// machine string. Copies files out by name and rewrites the package file with one file
// replaced, added or removed.
class tZipRecord {
 public:
  // Empties the package: no name, data, files or machine string; version -1.
  void Clear();

  // Copies the named file into theStream: the first file whose name, compared without regard
  // to ASCII case, equals filename or ends in "\" followed by it. False, with theStream left
  // alone, when the package holds no file; false with theStream empty when none matches.
  // RecordError when the matching line points outside dataStream, or when a malformed line
  // comes before it (or before the end, when none matches). Takes time in the length of
  // filename and the files sharing its last "\"-part, not in the size of the package.
  bool LoadFileFromPackage(std::string_view filename, std::string& theStream) const;

  // A copy of every fileList line; empty when the package holds no file.
  [[nodiscard]] std::vector<std::string> getFileList() const { return fileList; }
  // Appends lines in the fileList form (used when a package is assembled from another source)
  // and indexes them for the look-up by name.
  void SetFileList(const std::vector<std::string>& inList);
  // Appends bytes to dataStream.
  void Writedata(std::string_view bytes) { dataStream.append(bytes); }

  // Rewrites the package file with every file whose name is exactly AFileName (case-sensitive)
  // given AData, or with AData added as the last file when no name matches. The file written
  // is the package's own file name in the folder of ASavePath (the package's own path when
  // ASavePath has no folder); it must exist. Empty files, AData included, are left out of the
  // rewritten package. The in-memory content is not refreshed.
  [[nodiscard]] PackageSaveResult UpdateFileToPackage(const std::string& AFileName, std::string_view AData,
                                                      const std::filesystem::path& ASavePath);
  // Rewrites the package file without the files named exactly AFileName; NoMatch, writing
  // nothing, when there is none. Target and in-memory content as for UpdateFileToPackage.
  [[nodiscard]] PackageSaveResult RemoveFileInPackage(const std::string& AFileName,
                                                      const std::filesystem::path& ASavePath);

  std::string dataStream;     // the decompressed files one after another
  std::string name;           // path of the package file
  std::int32_t version = -1;  // -1 until a package is read
  std::string macString;      // carried from reading to writing, not interpreted

 private:
  struct Line {
    std::string fileName;
    std::size_t offset = 0;
    std::size_t size = 0;
  };
  // A file-list line as the look-up by name sees it.
  struct IndexedLine {
    Line line;
    std::string upperName;  // the name with ASCII letters upper-cased
  };
  [[nodiscard]] static Line ParseLine(const std::string& line);
  [[nodiscard]] std::string_view Bytes(const Line& line) const;
  [[nodiscard]] PackageSaveResult SaveUpdateToPackage(const std::filesystem::path& ASavePath);
  // Parses a line appended to fileList into the index; past a malformed line nothing is indexed,
  // since every look-up that reaches that line fails.
  void IndexLine(const std::string& text);

  std::vector<std::string> fileList;
  std::vector<TSingleRecord> FUpdateList;
  // The well-formed lines before the first malformed one, in order, and their positions in it
  // by the upper-cased last "\"-part of their names (a name's whole when it has no "\"): a file
  // that matches a name in either form shares its last part.
  std::vector<IndexedLine> indexed_;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::vector<std::size_t>, TextHash, std::equal_to<>> byLastPart_;
  std::optional<std::string> malformedLine_;  // the error of the first malformed line
};

// Opens a package held in memory; name becomes the package's name. zip is created when
// absent and replaced only when the whole package was read: a damaged package, one that
// decompresses to more than the QZ_PACKAGE_MAX_MB setting allows, or one there is not memory
// for raises RecordError and leaves zip as it was.
void LoadPackageFromBytes(std::string_view bytes, std::string name, std::unique_ptr<tZipRecord>& zip);

// Reads a package file whole (see LoadPackageFromBytes); its path becomes the name.
// RecordError when the file cannot be read or is damaged.
void LoadPackageFromFile(const std::filesystem::path& path, std::unique_ptr<tZipRecord>& zip);

}  // namespace qz
