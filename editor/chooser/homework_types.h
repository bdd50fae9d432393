#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "editor/chooser/keyed_list.h"

// The homework types the preview pages' homework modes show: a platform homework set, a work
// series with its homework items, and one homework item.
namespace qz {

// A set of platform homework questions, each with its answer, indexed from 0.
class TPlatHomework {
 public:
  // workCount empty questions and answers.
  explicit TPlatHomework(int workCount);

  [[nodiscard]] int WorkCount() const { return FWorkCount; }
  // The text at index; empty for an index outside 0 to WorkCount - 1.
  [[nodiscard]] std::string Question(int index) const;
  [[nodiscard]] std::string Answer(int index) const;
  // Store the text at index; an index outside 0 to WorkCount - 1 is ignored.
  void SetQuestion(int index, std::string value);
  void SetAnswer(int index, std::string value);

  std::string Title;
  std::string ID;

 private:
  std::vector<std::string> FQuestionArray;
  std::vector<std::string> FAnswerArray;
  int FWorkCount = 0;
};

// Base of the homework objects whose fields can be copied into another object of their class.
class THomeworkItem {
 public:
  virtual ~THomeworkItem() = default;
  // Copies this object's fields into Dest; ChooserError when Dest is of an unrelated class.
  virtual void AssignTo(THomeworkItem& Dest) const = 0;
};

// A series of homework set for a class.
class TWorkSeries : public THomeworkItem {
 public:
  // Copies every field into Dest when it is a TWorkSeries (or derived from one).
  void AssignTo(THomeworkItem& Dest) const override;

  std::string SeriesNumber;
  std::string Title;
  std::string Grade;
  std::string ClassRoomName;
  std::string ClassRoomID;
  std::chrono::year_month_day ArrangeDate{};
  std::string SchoolID;
  std::string Score;
  bool HasSubmit = false;
  std::string CreatorID;
  std::string CreatorName;
  std::string WorkType;
};

// One homework item: which record it is and where it comes from, with the record's bytes.
class TSingleHomeWork : public THomeworkItem {
 public:
  // Copies every field but DataStream into Dest when it is a TSingleHomeWork.
  void AssignTo(THomeworkItem& Dest) const override;

  std::string Title;
  std::string WorkID;
  std::string PackageName;
  std::string FileName;
  std::string FileSource;
  std::string BelongTo;
  std::string NeedResponse;
  std::string BlackFirst;
  std::chrono::sys_seconds UpdateTime{};
  std::string DataStream;  // the record file's bytes
};

// Homework items keyed by a text, not owned: the lists a homework host hands the preview pages.
using THomeworkList = TKeyedList<TSingleHomeWork*>;

// The short date format of the work series: four-digit year, two-digit month and day, each
// separated by DateSeparator.
struct TDateFormat {
  std::string ShortDateFormat = "yyyy-mm-dd";
  char DateSeparator = '-';
};

// A work series handed in earlier, with its homework items keyed by WorkID (owned).
class THistoryWorkSeries : public TWorkSeries {
 public:
  // Lists homework under its WorkID; an item listed under that id already is replaced in place
  // (and freed).
  void AddHomework(std::unique_ptr<TSingleHomeWork> homework);
  // The item listed under id (ASCII case ignored); nullptr when there is none.
  [[nodiscard]] TSingleHomeWork* GetHomework(const std::string& id) const;

  [[nodiscard]] const TKeyedList<std::unique_ptr<TSingleHomeWork>>& HomeworkManager() const { return FHomeworkManager; }
  [[nodiscard]] int HomeworkCount() const { return FHomeworkCount; }
  [[nodiscard]] const TDateFormat& DateFormat() const { return FDateFormat; }

 private:
  TKeyedList<std::unique_ptr<TSingleHomeWork>> FHomeworkManager;
  int FHomeworkCount = 0;
  TDateFormat FDateFormat;
};

}  // namespace qz
