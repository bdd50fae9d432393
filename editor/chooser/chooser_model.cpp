/*
 * Turns a choice in one of the chooser's two trees into lists of records. A library leaf goes
 * through DecodeWorkList, which makes a package current and fills the work list with entry names
 * whose bytes GetWorkRecord fetches later. A category goes through ShowCatagoryExercises, which
 * filters the exercises read by the constructor and loads the matching records at once. The two
 * routes keep separate results, and each choice empties its own route's lists before filling them.
 */
#include "editor/chooser/chooser_model.h"

#include "editor/chooser/common_utils.h"
#include "editor/chooser/log_utils.h"
#include "platform/text.h"

namespace qz {
namespace {

constexpr std::string_view kTag = "TChooserModel";

// Whether text holds part at its second character or later (so a list name that is only an
// extension is no list).
bool ContainsFromSecond(const std::string& text, std::string_view part) {
  // ".txt" is found at 0 and refused, while "a.txt" is found at 1 and accepted.
  const std::size_t at = text.find(part);
  return at != std::string::npos && at > 0;
}

// The first two "-" fields of text as numbers; false when either is not one.
bool ReadNumberPair(std::string text, int& first, int& second) {
  // The text is taken by value because each CutToken removes what it returns; "5-3-x" gives 5 and
  // 3. On failure the first number may already have been written.
  const std::string a = CutToken(text, '-');
  const std::string b = CutToken(text, '-');
  return TryStrToInt(a, first) && TryStrToInt(b, second);
}

}  // namespace

TChooserModel::TChooserModel(TLocalExerciseManager& manager) : manager_(manager) {
  // The item list is filled only here, which keeps the plain pointers in FCurrentExerciseList
  // valid for the model's lifetime.
  LoadCatagories(manager_.ClassifyRecord(), FRootCatagoryManager);
  LoadClassifyItems(manager_.ClassifyRecord(), FClassifyExerciseManager);
}

TLibraryTree TChooserModel::BuildLibraryTree() const {
  std::string bytes;
  if (!manager_.LoadResourceFromStream(kLibraryTreeEntry, bytes)) return {};
  std::string text;
  // Splitting and rejoining decodes the bytes and leaves "\n" as the one line break the tree
  // builder meets.
  for (const std::string& line : LoadTextLines(bytes)) text += line + "\n";
  return qz::BuildLibraryTree(text);
}

void TChooserModel::DecodeWorkList(const std::string& path) {
  std::string rest = path;
  const std::string packageName = CutToken(rest, '`');
  const std::string listName = CutToken(rest, '`');
  const std::string range = CutToken(rest, '`');
  // The package becomes current before its list is looked up, so GetWorkRecord reads from the new
  // package even when the list turns out to be missing.
  FCurrentZipRecord = &manager_.GetZipRecord(packageName);
  // Every leaf starts from an empty work list, so a leaf whose list is missing shows nothing
  // rather than the records of the leaf chosen before.
  FListManager.clear();
  FCurrentWorkList.clear();
  const std::optional<std::string> list = ReadPackageEntry(FCurrentZipRecord, listName, "DecodeWorkList");
  if (listName.empty() || !list) return;
  FListManager = LoadTextLines(*list);
  if (ContainsFromSecond(listName, ".txt")) {
    ReadTxtList(range);
  } else if (ContainsFromSecond(listName, ".prj")) {
    ReadThirdFields(FListManager);
  } else if (ContainsFromSecond(listName, ".file")) {
    std::string folder = range;
    std::string file;
    if (ContainsFromSecond(range, "-")) {
      // The range "12-3" names the entry "12\3"; the range "12" followed by a fourth path field
      // "3" names the same one.
      std::string parts = range;
      folder = CutToken(parts, '-');
      file = CutToken(parts, '-');
    } else {
      file = CutToken(rest, '`');
    }
    const std::optional<std::string> second =
        ReadPackageEntry(FCurrentZipRecord, folder + "\\" + file, "DecodeWorkList");
    if (!second) return;
    // For a ".file" list the first entry only has to exist; its lines are replaced by those of the
    // second entry before anything is read from them.
    FListManager = LoadTextLines(*second);
    ReadThirdFields(FListManager);
  }
}

void TChooserModel::ReadTxtList(const std::string& range) {
  if (Trim(range).empty()) {
    FCurrentWorkList = FListManager;
    return;
  }
  int rangeFirst = 0;
  int rangeSecond = 0;
  if (!ReadNumberPair(range, rangeFirst, rangeSecond)) {
    LogError(kTag, "DecodeWorkList", "the range '" + range + "' is not two numbers");
    return;
  }
  // The second number decides: with the range "1-3", a line beginning "2-3-" is kept and one
  // beginning "1-4-" is not. Kept lines go in whole, and an unreadable line does not stop the
  // loop.
  for (std::size_t i = 0; i < FListManager.size(); ++i) {
    int first = 0;
    int second = 0;
    if (!ReadNumberPair(FListManager[i], first, second))
      LogError(kTag, "DecodeWorkList", "line " + std::to_string(i + 1) + " of the list does not begin with two numbers");
    else if (second == rangeSecond)
      FCurrentWorkList.push_back(FListManager[i]);
  }
}

void TChooserModel::ReadThirdFields(const std::vector<std::string>& lines) {
  // Each line is copied because CutToken consumes it, while the caller's list, which is
  // FListManager itself, must stay whole.
  for (std::string line : lines) {
    static_cast<void>(CutToken(line, '`'));
    static_cast<void>(CutToken(line, '`'));
    FCurrentWorkList.push_back(CutToken(line, '`'));
  }
}

std::optional<std::string> TChooserModel::GetWorkRecord(const std::string& recordEntry) const {
  return ReadPackageEntry(FCurrentZipRecord, StripExtension(recordEntry), "GetWorkRecord");
}

void TChooserModel::ShowCatagoryExercises(const std::string& path) {
  std::string rest = path;
  const std::string rootId = CutToken(rest, '`');
  const std::string childId = CutToken(rest, '`');
  // The filter must run first, since the loading step walks the list it leaves. An id that selects
  // nothing therefore empties the records too.
  FilterClassifyItems(rootId, childId);
  LoadClassifiedStreams();
}

void TChooserModel::FilterClassifyItems(const std::string& rootId, const std::string& childId) {
  FCurrentExerciseList.Clear();
  int id = 0;
  if (!TryStrToInt(rootId, id)) {
    LogError(kTag, "FilterClassifyItems", "the root category id '" + rootId + "' is not a number");
    return;
  }
  if (id < 1 || id > static_cast<int>(kCatagoryFields.size())) return;
  // The root id picks which text of the exercise is compared: 3 selects EatChessBasicMethod. The
  // comparison is between texts, so "01" does not match "1".
  const auto field = kCatagoryFields[static_cast<std::size_t>(id - 1)].second;
  for (const auto& [exerciseId, item] : FClassifyExerciseManager)
    if ((*item).*field == childId) FCurrentExerciseList.Add(exerciseId, item.get());
}

void TChooserModel::LoadClassifiedStreams() {
  // The places are indexes into the stream list, so both must be emptied together. Exercises whose
  // record cannot be fetched are skipped, so positions here need not match those in
  // FCurrentExerciseList.
  FSelectedClassifyStreamList.Clear();
  FSelectedClassifyStreamPlaces.clear();
  for (const auto& [exerciseId, item] : FCurrentExerciseList)
    if (std::optional<std::string> record = manager_.GetRecordBytes(item->PackageName, item->FileName))
      AddClassifiedStream(item->PackageName + "`" + item->FileName, std::move(*record));
}

void TChooserModel::AddClassifiedStream(const std::string& key, std::string stream) {
  // Count() is taken before the Add below, so it is the index the new entry will get at the end of
  // the list.
  const auto [listed, added] =
      FSelectedClassifyStreamPlaces.try_emplace(FoldedKey(key), FSelectedClassifyStreamList.Count());
  if (added) {
    FSelectedClassifyStreamList.Add(key, std::move(stream));
    return;
  }
  // With A, B, C listed, adding C again finds 2: A's place becomes 2, C's becomes 0 and the list
  // becomes C, B, A. The first key must be read before the exchange, and as it is in the map
  // already, looking it up inserts nothing and leaves the iterator valid.
  const std::size_t at = listed->second;
  if (at == 0) return;
  // The first entry takes the listed one's place.
  FSelectedClassifyStreamPlaces[FoldedKey(FSelectedClassifyStreamList.Key(0))] = at;
  listed->second = 0;
  FSelectedClassifyStreamList.Exchange(at, 0);
}

}  // namespace qz
