#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "editor/chooser/classify_readers.h"
#include "editor/chooser/keyed_list.h"
#include "editor/chooser/library_tree.h"
#include "editor/chooser/local_exercise.h"

namespace qz {

// The record chooser's library model, without its widgets: the library tree, the records of
// the library leaf chosen last, the categories, and the records of the category chosen last.
// One per chooser; the packages come from the exercise library manager, which must outlive it.
class TChooserModel {
 public:
  // Reads the categories and the classified exercises from the manager's classification
  // package (none when it is absent).
  explicit TChooserModel(TLocalExerciseManager& manager);

  // Reads the library tree from the library package's "total.txt"; no nodes when the package
  // or the entry is missing.
  [[nodiscard]] TLibraryTree BuildLibraryTree() const;

  // Chooses a library leaf by its value path: "package`list`range`" and, for a ".file" list, an
  // optional "file`". Makes the named nested package current and fills the work list with the
  // record entries of the list entry, read by the list's name:
  // - ".txt": every line; with a range "a-b", the lines "x-y-…" whose y equals b (a and x must
  //   be numbers too; a line whose numbers cannot be read is left out and logged);
  // - ".prj": the third "`" field of each line;
  // - ".file": the third "`" field of each line of the entry "folder\file", where the range is
  //   "folder-file", or the folder with the file in the path's fourth field.
  // A missing package, list entry or second list, a range that is not "number-number", or any
  // other kind of name leaves the work list empty.
  void DecodeWorkList(const std::string& path);

  // Chooses a category by its value path "root id`child id`": the exercises whose field selected
  // by the root id (1 to 8) equals the child id exactly, and their records keyed by
  // "package`file" (see AddClassifiedStream). Any other root id selects nothing; one that is not
  // a number is logged.
  void ShowCatagoryExercises(const std::string& path);

  // The nested package of the leaf chosen last; nullptr before any.
  [[nodiscard]] const tZipRecord* CurrentZipRecord() const { return FCurrentZipRecord; }
  // The record entries of the leaf chosen last.
  [[nodiscard]] const std::vector<std::string>& CurrentWorkList() const { return FCurrentWorkList; }
  // The bytes of a record entry of the current package (looked up by its text before the first
  // "."); nothing when it is missing.
  [[nodiscard]] std::optional<std::string> GetWorkRecord(const std::string& recordEntry) const;

  [[nodiscard]] const TRootCatagoryList& RootCatagories() const { return FRootCatagoryManager; }
  [[nodiscard]] const TClassifyItemList& ClassifyExercises() const { return FClassifyExerciseManager; }
  // The exercises of the category chosen last, keyed by exercise id; not owned.
  [[nodiscard]] const TKeyedList<const TSingleClassifyItem*>& CurrentExerciseList() const {
    return FCurrentExerciseList;
  }
  // The records of those exercises, keyed by "package`file".
  [[nodiscard]] const TKeyedList<std::string>& SelectedClassifyStreams() const { return FSelectedClassifyStreamList; }

 private:
  void ReadTxtList(const std::string& range);
  void ReadThirdFields(const std::vector<std::string>& lines);
  void FilterClassifyItems(const std::string& rootId, const std::string& childId);
  void LoadClassifiedStreams();
  // Lists a record under key; when the key is listed already the new record is dropped and the
  // listed entry, unless it is the first, changes places with the first.
  void AddClassifiedStream(const std::string& key, std::string stream);

  TLocalExerciseManager& manager_;
  const tZipRecord* FCurrentZipRecord = nullptr;
  std::vector<std::string> FListManager;
  std::vector<std::string> FCurrentWorkList;
  TRootCatagoryList FRootCatagoryManager;
  TClassifyItemList FClassifyExerciseManager;
  TKeyedList<const TSingleClassifyItem*> FCurrentExerciseList;
  TKeyedList<std::string> FSelectedClassifyStreamList;
  // Where each key of FSelectedClassifyStreamList stands, by its folded form, so that a category
  // of many records finds a key listed already without walking the list.
  std::unordered_map<std::string, std::size_t> FSelectedClassifyStreamPlaces;
};

}  // namespace qz
