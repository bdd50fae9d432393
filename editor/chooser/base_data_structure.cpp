/*
 * Keeps a root category's children in a keyed list and cuts a classification line into an
 * exercise's texts. A root's kind is not known when its ID is assigned: GetCatagoryType works it
 * out from the ID text and stores it for CatagoryType to return.
 */
#include "editor/chooser/base_data_structure.h"

#include "editor/chooser/chooser_error.h"
#include "editor/chooser/common_utils.h"
#include "record/package/quoted_token.h"

namespace qz {

void TRootCatagory::AddItem(const std::string& key, std::unique_ptr<TChildCatagory> child) {
  // Assigning over the listed pointer frees the old child, so a pointer got earlier from GetItem
  // for that key must not be kept across this call.
  if (std::unique_ptr<TChildCatagory>* listed = FChildManager.Find(key))
    *listed = std::move(child);
  else
    FChildManager.Add(key, std::move(child));
}

const TChildCatagory* TRootCatagory::GetItem(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= FChildManager.Count()) return nullptr;
  return FChildManager.Value(static_cast<std::size_t>(index)).get();
}

const TChildCatagory* TRootCatagory::GetItem(std::string_view key) const {
  const std::unique_ptr<TChildCatagory>* listed = FChildManager.Find(key);
  return listed ? listed->get() : nullptr;
}

TRootCatagoryEnum TRootCatagory::GetCatagoryType() {
  int id = 0;
  if (!TryStrToInt(ID, id)) throw ChooserError("'" + ID + "' is not a valid integer value");
  // Ids count from 1 and the table from 0: ID "3" reads entry 2, rcEatMethod.
  if (id >= 1 && id <= static_cast<int>(kCatagoryFields.size()))
    FCatagoryType = kCatagoryFields[static_cast<std::size_t>(id - 1)].first;
  return FCatagoryType;
}

TSingleClassifyItem::TSingleClassifyItem(std::string inStr) {
  // Each cut shortens inStr, so this order must match the order of the fields in the line.
  for (std::string TSingleClassifyItem::*field :
       {&TSingleClassifyItem::ExerciseID, &TSingleClassifyItem::ChapterID, &TSingleClassifyItem::FileName,
        &TSingleClassifyItem::PackageName, &TSingleClassifyItem::Grade, &TSingleClassifyItem::DetailGrade,
        &TSingleClassifyItem::Classify, &TSingleClassifyItem::EatChessBasicMethod,
        &TSingleClassifyItem::KillChessBasicMethod, &TSingleClassifyItem::KillChessBasicType,
        &TSingleClassifyItem::LiveChessBasicMethod, &TSingleClassifyItem::NormalDeadOrLiveShape,
        &TSingleClassifyItem::NormalHandType})
    this->*field = CutQuotedToken(inStr, '`');
}

}  // namespace qz
