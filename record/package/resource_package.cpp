/*
 * Opens packages in memory, finds files in them by name and writes changed packages to disk.
 * Loading decodes the bytes into one data string and a list of "name|offset|size|" lines;
 * SetFileList also indexes those lines by the upper-cased last part of the name, which lookups
 * use. Updating and removing walk the lines themselves, collect the resulting files in FUpdateList
 * and hand over to SaveUpdateToPackage, which encodes that queue. The loaded object's list and
 * data stay as they were, so a change shows only after loading the package again.
 */
#include "record/package/resource_package.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <new>

#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/settings.h"
#include "record/package/package_format.h"
#include "record/record_error.h"

namespace qz {
namespace fs = std::filesystem;
namespace {

// toupper is undefined for most negative values, so bytes go in as unsigned char.
std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

// The text after the last "\\" of a name; the whole name when it has none.
std::string_view LastPart(std::string_view name) {
  const std::size_t bar = name.rfind('\\');
  return bar == std::string_view::npos ? name : name.substr(bar + 1);
}

std::size_t ParseField(std::string_view field, const std::string& line) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The number must fill the field: an empty field, a sign, trailing text such as "12x" or an
  // overflow is refused.
  if (field.empty() || error != std::errc() || end != field.data() + field.size())
    throw RecordError("Bad package file-list line: " + line);
  return value;
}

PackageSaveResult SaveFailure(const std::string& reason) {
  return {PackageSaveStatus::Failed, "ERROR in SaveUpdateToPackage:" + reason};
}

}  // namespace

void tZipRecord::Clear() { *this = tZipRecord(); }

// "name|offset|size|": the two numbers are taken from the end, so a name may hold "|".
tZipRecord::Line tZipRecord::ParseLine(const std::string& line) {
  const std::size_t last = line.size() - 1;
  // For "a|b|10|5|" last is 8, sizeBar 6 and offsetBar 3, giving name "a|b", offset 10 and size 5.
  // An empty line makes last wrap, but the empty test comes before its use.
  const std::size_t sizeBar = line.empty() || line[last] != '|' ? std::string::npos : line.rfind('|', last - 1);
  const std::size_t offsetBar = sizeBar == std::string::npos || sizeBar == 0 ? std::string::npos
                                                                               : line.rfind('|', sizeBar - 1);
  if (offsetBar == std::string::npos) throw RecordError("Bad package file-list line: " + line);
  const std::string_view text(line);
  return {line.substr(0, offsetBar), ParseField(text.substr(offsetBar + 1, sizeBar - offsetBar - 1), line),
          ParseField(text.substr(sizeBar + 1, last - sizeBar - 1), line)};
}

std::string_view tZipRecord::Bytes(const Line& line) const {
  // The offset is tested first so that the subtraction cannot wrap.
  if (line.offset > dataStream.size() || line.size > dataStream.size() - line.offset)
    throw RecordError("The package entry \"" + line.fileName + "\" lies outside the package data");
  return std::string_view(dataStream).substr(line.offset, line.size);
}

bool tZipRecord::LoadFileFromPackage(std::string_view filename, std::string& theStream) const {
  if (fileList.empty()) return false;
  theStream.clear();
  if (filename.empty()) return false;
  const std::string wanted = AsciiUpper(filename);
  // A match must share its last part with the request, so only those entries are compared.
  // "A\B.PNG" finds "X\A\B.PNG" but not "XA\B.PNG"; among several matches the earliest line wins.
  if (const auto sharing = byLastPart_.find(LastPart(wanted)); sharing != byLastPart_.end()) {
    for (const std::size_t at : sharing->second) {
      // The name itself, or a longer name ending in "\" followed by it.
      const std::string& name = indexed_[at].upperName;
      if (name.ends_with(wanted) && (name.size() == wanted.size() || name[name.size() - wanted.size() - 1] == '\\')) {
        theStream.assign(Bytes(indexed_[at].line));
        return true;
      }
    }
  }
  // A bad line is reported only when the lines before it hold no match.
  if (malformedLine_) throw RecordError(*malformedLine_);
  return false;
}

void tZipRecord::SetFileList(const std::vector<std::string>& inList) {
  fileList.insert(fileList.end(), inList.begin(), inList.end());
  for (const std::string& text : inList) IndexLine(text);
}

void tZipRecord::IndexLine(const std::string& text) {
  // Indexing ends at the first bad line, so lookups by name do not reach the lines after it.
  if (malformedLine_) return;
  Line line;
  try {
    line = ParseLine(text);
  } catch (const RecordError& e) {
    malformedLine_ = e.what();
    return;
  }
  std::string upper = AsciiUpper(line.fileName);
  // Stores the position that the push_back below will fill; the key is a copy because upper is
  // moved from there.
  byLastPart_[std::string(LastPart(upper))].push_back(indexed_.size());
  indexed_.push_back({std::move(line), std::move(upper)});
}

// Compares names exactly, case included, unlike LoadFileFromPackage. Every entry with that name
// gets the new data; without one the file is added at the end.
PackageSaveResult tZipRecord::UpdateFileToPackage(const std::string& AFileName, std::string_view AData,
                                                  const fs::path& ASavePath) {
  FUpdateList.clear();
  try {
    bool matched = false;
    for (const std::string& text : fileList) {
      const Line line = ParseLine(text);
      const bool replace = line.fileName == AFileName;
      matched = matched || replace;
      FUpdateList.push_back({line.fileName, std::string(replace ? AData : Bytes(line))});
    }
    if (!matched) FUpdateList.push_back({AFileName, std::string(AData)});
  } catch (const std::exception& e) {
    FUpdateList.clear();
    return SaveFailure(e.what());
  }
  return SaveUpdateToPackage(ASavePath);
}

PackageSaveResult tZipRecord::RemoveFileInPackage(const std::string& AFileName, const fs::path& ASavePath) {
  FUpdateList.clear();
  bool matched = false;
  try {
    for (const std::string& text : fileList) {
      const Line line = ParseLine(text);
      if (line.fileName == AFileName)
        matched = true;
      else
        FUpdateList.push_back({line.fileName, std::string(Bytes(line))});
    }
  } catch (const std::exception& e) {
    FUpdateList.clear();
    return SaveFailure(e.what());
  }
  // Without a match the package on disk is not rewritten.
  if (!matched) {
    FUpdateList.clear();
    return {PackageSaveStatus::NoMatch, {}};
  }
  // Removing the last file writes a package without files rather than keeping the file.
  return SaveUpdateToPackage(ASavePath);
}

PackageSaveResult tZipRecord::SaveUpdateToPackage(const fs::path& ASavePath) {
  std::vector<TSingleRecord> queue = std::move(FUpdateList);
  FUpdateList.clear();
  // Empty files are left out of a rewritten package.
  std::erase_if(queue, [](const TSingleRecord& file) { return file.FData.empty(); });
  // Only the folder of ASavePath counts, the file name comes from the loaded package: name
  // "/data/a.pkg" with "out/b.pkg" gives "out/a.pkg". Without a folder the target is name itself.
  const fs::path target =
      ASavePath.has_parent_path() ? ASavePath.parent_path() / fs::path(name).filename() : fs::path(name);
  try {
    std::error_code ec;
    if (!fs::is_regular_file(target, ec)) return SaveFailure("The package file does not exist: " + target.string());
    // Encoding finishes before ReplaceFile is called, so a package that cannot be encoded leaves
    // the target untouched.
    ReplaceFile(target, EncodePackage(queue, version, macString));
  } catch (const std::exception& e) {
    return SaveFailure(e.what());
  }
  return {PackageSaveStatus::Written, {}};
}

// Fills a local object and hands it to zip last, so a package that fails to decode leaves zip as
// it was.
void LoadPackageFromBytes(std::string_view bytes, std::string name, std::unique_ptr<tZipRecord>& zip) {
  PackageContent content;
  try {
    content = DecodePackage(bytes, settings::PackageDataLimit());
  } catch (const RecordError& e) {
    throw RecordError("Damaged package " + name + ": " + e.what());
  } catch (const std::bad_alloc&) {
    throw RecordError("Not enough memory to open the package " + name);
  }
  tZipRecord loaded;
  loaded.name = std::move(name);
  loaded.version = content.version;
  loaded.macString = std::move(content.macString);
  loaded.dataStream = std::move(content.data);
  std::vector<std::string> lines;
  lines.reserve(content.files.size());
  for (const PackedFile& file : content.files)
    lines.push_back(file.name + "|" + std::to_string(file.offset) + "|" + std::to_string(file.size) + "|");
  loaded.SetFileList(lines);
  // Assigning in place keeps pointers to an existing object valid.
  if (zip)
    *zip = std::move(loaded);
  else
    zip = std::make_unique<tZipRecord>(std::move(loaded));
}

void LoadPackageFromFile(const fs::path& path, std::unique_ptr<tZipRecord>& zip) {
  std::string bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const PlatformError& e) {
    throw RecordError(std::string("Cannot read package: ") + e.what());
  }
  LoadPackageFromBytes(bytes, path.string(), zip);
}

}  // namespace qz
