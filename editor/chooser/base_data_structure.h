#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "editor/chooser/keyed_list.h"
#include "record/package/resource_package.h"

namespace qz {

// Base of the package managers: the nested packages of a library package, cached by entry name
// and owned.
class TBaseManager {
 public:
  virtual ~TBaseManager() = default;
  // The nested package of that name; it stays owned by the manager.
  [[nodiscard]] virtual tZipRecord& GetZipRecord(const std::string& packageName) = 0;

 protected:
  TKeyedList<std::unique_ptr<tZipRecord>> FDatSourceManager;
};

// The kinds of root category; a root id 1 to 8 selects one of them, any other id rcNone.
enum class TRootCatagoryEnum {
  rcNone,
  rcGrade,
  rcClassify,
  rcEatMethod,
  rcKillMethod,
  rcKillType,
  rcLiveMethod,
  rcNormalDieOrLive,
  rcNormalHand,
};

// A category: its name (the row text) and its id.
struct TBaseCatagory {
  std::string Name;
  std::string ID;
};

// A category below a root category.
struct TChildCatagory : TBaseCatagory {
  std::string ParentID;  // the root id
};

// A root category and its children keyed by child id, in the order they were added.
class TRootCatagory : public TBaseCatagory {
 public:
  // Lists child under key; a child listed under key already is replaced in place (and freed).
  void AddItem(const std::string& key, std::unique_ptr<TChildCatagory> child);
  // The child at index; nullptr for an index outside the list (-1 included).
  [[nodiscard]] const TChildCatagory* GetItem(int index) const;
  // The child listed under key (ASCII case ignored); nullptr when there is none.
  [[nodiscard]] const TChildCatagory* GetItem(std::string_view key) const;
  // Reads ID as a decimal number and sets the kind from it for 1 to 8 (another number leaves the
  // kind as it was); ChooserError when ID is not a number.
  TRootCatagoryEnum GetCatagoryType();

  // The number of children.
  [[nodiscard]] int CatagoryCount() const { return static_cast<int>(FChildManager.Count()); }
  // The kind last set by GetCatagoryType (rcNone until then).
  [[nodiscard]] TRootCatagoryEnum CatagoryType() const { return FCatagoryType; }

 private:
  TKeyedList<std::unique_ptr<TChildCatagory>> FChildManager;
  TRootCatagoryEnum FCatagoryType = TRootCatagoryEnum::rcNone;
};

// One classified exercise: a line of the classification list, thirteen texts.
struct TSingleClassifyItem {
  // Takes the thirteen "`"-separated fields of inStr in order (CutQuotedToken): fields are not
  // trimmed at their end, quoted fields keep their quotes, missing fields are empty and text
  // after the thirteenth is ignored.
  explicit TSingleClassifyItem(std::string inStr);

  std::string ExerciseID;
  std::string ChapterID;
  std::string FileName;     // the record entry, with extension
  std::string PackageName;  // the nested package holding the record
  std::string Grade;
  std::string DetailGrade;
  std::string Classify;
  std::string EatChessBasicMethod;
  std::string KillChessBasicMethod;
  std::string KillChessBasicType;
  std::string LiveChessBasicMethod;
  std::string NormalDeadOrLiveShape;
  std::string NormalHandType;
};

// The field of a classified exercise that each root category kind selects, for root ids 1 to 8.
inline constexpr std::array<std::pair<TRootCatagoryEnum, std::string TSingleClassifyItem::*>, 8> kCatagoryFields{{
    {TRootCatagoryEnum::rcGrade, &TSingleClassifyItem::Grade},
    {TRootCatagoryEnum::rcClassify, &TSingleClassifyItem::Classify},
    {TRootCatagoryEnum::rcEatMethod, &TSingleClassifyItem::EatChessBasicMethod},
    {TRootCatagoryEnum::rcKillMethod, &TSingleClassifyItem::KillChessBasicMethod},
    {TRootCatagoryEnum::rcKillType, &TSingleClassifyItem::KillChessBasicType},
    {TRootCatagoryEnum::rcLiveMethod, &TSingleClassifyItem::LiveChessBasicMethod},
    {TRootCatagoryEnum::rcNormalDieOrLive, &TSingleClassifyItem::NormalDeadOrLiveShape},
    {TRootCatagoryEnum::rcNormalHand, &TSingleClassifyItem::NormalHandType},
}};

}  // namespace qz
