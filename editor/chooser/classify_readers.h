#pragma once
#include <memory>

#include "editor/chooser/base_data_structure.h"
#include "editor/chooser/keyed_list.h"
#include "record/package/resource_package.h"

namespace qz {

// The classification package's entries: the categories and the classified exercises.
inline constexpr const char* kCatagoryEntry = "alltype.txt";
inline constexpr const char* kClassifyItemEntry = "AllTimu.txt";

// Root categories keyed by root id, owned.
using TRootCatagoryList = TKeyedList<std::unique_ptr<TRootCatagory>>;
// Classified exercises keyed by exercise id (ids may repeat), owned.
using TClassifyItemList = TKeyedList<std::unique_ptr<TSingleClassifyItem>>;

// Adds the categories of the classification package's "alltype.txt" to roots. Each line has
// five "`" fields, each trimmed: not used, child id, root id, child name, root name. A root is
// created at the first line with its id; a line whose child id is listed already replaces that
// child. Nothing happens when the package is absent or lacks the entry.
void LoadCatagories(const tZipRecord* classifyRecord, TRootCatagoryList& roots);

// Adds one classified exercise per line of the classification package's "AllTimu.txt" (blank
// lines included) to items, in line order. Nothing happens when the package is absent or lacks
// the entry.
void LoadClassifyItems(const tZipRecord* classifyRecord, TClassifyItemList& items);

}  // namespace qz
