/*
 * Gives access to exercise packages through one shared manager. The main library package contains
 * further packages as entries; each is unpacked on first request and kept by name, and records are
 * then read from it. Load and read failures are logged and turned into an absent package, an empty
 * one or no bytes, so callers test results instead of catching exceptions.
 */
#include "editor/chooser/local_exercise.h"

#include <exception>

#include "editor/chooser/common_utils.h"
#include "editor/chooser/log_utils.h"

namespace qz {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kTag = "TLocalExerciseManager";

// Null until the first GetInstance and again after ReleaseInstance.
std::unique_ptr<TLocalExerciseManager> ExerciseManagerInstance;

// Opens a package file when it exists; a damaged one stays absent and is logged.
std::unique_ptr<tZipRecord> OpenPackageFile(const fs::path& path) {
  std::unique_ptr<tZipRecord> package;
  // A relative path is resolved against the current folder at the moment of opening.
  const fs::path full = fs::absolute(path);
  std::error_code ec;
  // With the error_code overload, a check that fails counts as a missing file instead of throwing.
  if (!fs::exists(full, ec)) return package;
  try {
    LoadPackageFromFile(full, package);
  } catch (const std::exception& e) {
    LogError(kTag, "Create", e.what());
    package.reset();
  }
  return package;
}

}  // namespace

// The paths matter only to the call that creates the manager; later calls ignore them until
// ReleaseInstance.
TLocalExerciseManager& TLocalExerciseManager::GetInstance(const fs::path& path, const fs::path& classifyPath) {
  if (!ExerciseManagerInstance) ExerciseManagerInstance.reset(new TLocalExerciseManager(path, classifyPath));
  return *ExerciseManagerInstance;
}

// References obtained from GetInstance or GetZipRecord dangle after this.
void TLocalExerciseManager::ReleaseInstance() { ExerciseManagerInstance.reset(); }

// Either record may stay null; construction still succeeds and reads from a null package yield
// nothing.
TLocalExerciseManager::TLocalExerciseManager(const fs::path& path, const fs::path& classifyPath)
    : FTotalZipRecord(OpenPackageFile(path)), FClassifyRecord(OpenPackageFile(classifyPath)) {}

// A package that cannot be read is cached as well, so later requests get the same record without
// another attempt.
tZipRecord& TLocalExerciseManager::GetZipRecord(const std::string& packageName) {
  if (std::unique_ptr<tZipRecord>* cached = FDatSourceManager.Find(packageName)) return **cached;
  auto package = std::make_unique<tZipRecord>();
  if (std::optional<std::string> bytes = ReadPackageEntry(FTotalZipRecord.get(), packageName, "GetZipRecord"))
    LoadZipRecordFromStream(std::move(*bytes), package);
  // Taken before the move: the record stays at its heap address while ownership passes to the
  // list.
  tZipRecord& result = *package;
  FDatSourceManager.Add(packageName, std::move(package));
  return result;
}

bool TLocalExerciseManager::LoadResourceFromStream(const std::string& AFileName, std::string& AStream) const {
  // Cleared first, so a failed read leaves no old bytes behind.
  AStream.clear();
  std::optional<std::string> bytes = ReadPackageEntry(FTotalZipRecord.get(), AFileName, "LoadResourceFromStream");
  if (!bytes) return false;
  AStream = std::move(*bytes);
  return true;
}

// Two steps: the package comes from the cache or the library, then the entry is read under its
// name without extension.
std::optional<std::string> TLocalExerciseManager::GetRecordBytes(const std::string& packageName,
                                                                 const std::string& recordEntry) {
  return ReadPackageEntry(&GetZipRecord(packageName), StripExtension(recordEntry), "GetRecordBytes");
}

// An existing record is emptied and reused, so references to it survive a reload.
void LoadZipRecordFromStream(std::string stream, std::unique_ptr<tZipRecord>& package) {
  if (package)
    package->Clear();
  else
    package = std::make_unique<tZipRecord>();
  package->name = kStreamPackageName;
  try {
    LoadPackageFromBytes(stream, kStreamPackageName, package);
  } catch (const std::exception& e) {
    LogError(kTag, "LoadZipRecordFromStream", e.what());
  }
}

// An absent package, an entry not found and a thrown error all give nullopt; only the last is
// logged, under the caller's routine name.
std::optional<std::string> ReadPackageEntry(const tZipRecord* package, std::string_view entry,
                                            std::string_view routine) {
  if (!package) return std::nullopt;
  std::string bytes;
  try {
    if (package->LoadFileFromPackage(entry, bytes)) return bytes;
  } catch (const std::exception& e) {
    LogError(kTag, routine, e.what());
  }
  return std::nullopt;
}

}  // namespace qz
