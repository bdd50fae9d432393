/*
 * Fills the chooser's two classification lists from text entries of one package. Each line is cut
 * from the left, so the order of the cuts is the file format. Categories are grouped under their
 * roots as the lines arrive, while exercises are simply appended.
 */
#include "editor/chooser/classify_readers.h"

#include <optional>
#include <string>

#include "editor/chooser/common_utils.h"
#include "editor/chooser/local_exercise.h"

namespace qz {

void LoadCatagories(const tZipRecord* classifyRecord, TRootCatagoryList& roots) {
  const std::optional<std::string> bytes = ReadPackageEntry(classifyRecord, kCatagoryEntry, "LoadCatagories");
  if (!bytes) return;
  for (std::string line : LoadTextLines(*bytes)) {
    static_cast<void>(CutToken(line, '`'));
    const std::string childId = CutToken(line, '`');
    const std::string rootId = CutToken(line, '`');
    const std::string childName = CutToken(line, '`');
    const std::string rootName = CutToken(line, '`');
    // Only the first line with a root id gives the root its name; the root name on later lines is
    // read and dropped.
    std::unique_ptr<TRootCatagory>* root = roots.Find(rootId);
    if (!root) {
      auto created = std::make_unique<TRootCatagory>();
      created->Name = rootName;
      created->ID = rootId;
      roots.Add(rootId, std::move(created));
      // Add appends, so the root just created is the last value.
      root = &roots.Value(roots.Count() - 1);
    }
    auto child = std::make_unique<TChildCatagory>();
    child->Name = childName;
    child->ID = childId;
    child->ParentID = rootId;
    (*root)->AddItem(childId, std::move(child));
  }
}

void LoadClassifyItems(const tZipRecord* classifyRecord, TClassifyItemList& items) {
  const std::optional<std::string> bytes =
      ReadPackageEntry(classifyRecord, kClassifyItemEntry, "LoadClassifyItems");
  if (!bytes) return;
  for (std::string& line : LoadTextLines(*bytes)) {
    auto item = std::make_unique<TSingleClassifyItem>(std::move(line));
    // The id is copied out first because the next call moves the item away, and the order in which
    // arguments are evaluated is not fixed.
    std::string id = item->ExerciseID;
    items.Add(std::move(id), std::move(item));
  }
}

}  // namespace qz
