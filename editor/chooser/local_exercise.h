#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/chooser/base_data_structure.h"
#include "record/package/resource_package.h"

namespace qz {

// The library package and the classification package, below the current folder.
inline constexpr const char* kHomeworkDatPath = "hwsy/homework.dat";
inline constexpr const char* kClassifyDatPath = "hwsy/classify.dat";
// The name a package opened from a stream gets.
inline constexpr const char* kStreamPackageName = "11";

// The local exercise library: the library package with its nested packages opened on demand and
// cached, and the classification package. One manager per process. A package file that is
// missing leaves its package absent; a damaged one does too, with the error logged.
class TLocalExerciseManager : public TBaseManager {
 public:
  // The single manager, created on the first call from the two package paths (relative ones
  // taken against the current folder); the paths of later calls are ignored.
  [[nodiscard]] static TLocalExerciseManager& GetInstance(const std::filesystem::path& path = kHomeworkDatPath,
                                                          const std::filesystem::path& classifyPath = kClassifyDatPath);
  // Frees the single manager and its packages; the next GetInstance creates a new one.
  static void ReleaseInstance();

  // The nested package of that name, opened from the library package at the first request and
  // cached. A name the library lacks (or a damaged nested package, logged) caches an empty
  // package in which every look-up fails.
  [[nodiscard]] tZipRecord& GetZipRecord(const std::string& packageName) override;

  // Replaces AStream with the library package's entry AFileName; false, with AStream empty,
  // when the library package is absent or lacks the entry.
  bool LoadResourceFromStream(const std::string& AFileName, std::string& AStream) const;

  // The bytes of a record: the entry of the nested package named by the record entry's text
  // before its first "."; nothing when the package or the record is missing.
  [[nodiscard]] std::optional<std::string> GetRecordBytes(const std::string& packageName,
                                                          const std::string& recordEntry);

  // The opened library package; nullptr when its file is missing or damaged.
  [[nodiscard]] const tZipRecord* TotalZipRecord() const { return FTotalZipRecord.get(); }
  // The opened classification package; nullptr when its file is missing or damaged.
  [[nodiscard]] const tZipRecord* ClassifyRecord() const { return FClassifyRecord.get(); }

  TLocalExerciseManager(const TLocalExerciseManager&) = delete;
  TLocalExerciseManager& operator=(const TLocalExerciseManager&) = delete;

 private:
  TLocalExerciseManager(const std::filesystem::path& path, const std::filesystem::path& classifyPath);

  std::unique_ptr<tZipRecord> FTotalZipRecord;
  std::unique_ptr<tZipRecord> FClassifyRecord;
};

// Opens a package held in memory into package (created when absent, emptied otherwise) under
// the name "11". A damaged package leaves it empty and logs the error.
void LoadZipRecordFromStream(std::string stream, std::unique_ptr<tZipRecord>& package);

// The entry of a package, or nothing when the package is absent or lacks it. A damaged file
// list is logged as an error of routine and reads as a missing entry.
[[nodiscard]] std::optional<std::string> ReadPackageEntry(const tZipRecord* package, std::string_view entry,
                                                          std::string_view routine);

}  // namespace qz
