/*
 * Tests the homework data classes: question and answer texts by index, a homework list keyed by
 * id, and field copying through AssignTo. Each test builds its own objects, so no state passes
 * between tests and their order does not matter.
 */
#include "editor/chooser/homework_types.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/chooser/chooser_error.h"

namespace qz {
namespace {

using namespace std::chrono;

TEST(TPlatHomework, IndexesOutsideTheQuestionsReadEmptyAndWriteNothing) {
  // Two slots make 0 and 1 the valid indexes. The writes to 2 and -1 below have to be dropped:
  // they neither enlarge the list nor raise an error.
  TPlatHomework work(2);
  work.SetQuestion(0, "B[pd];W[dp];");
  work.SetAnswer(1, "B[qf];");
  work.SetQuestion(2, "lost");
  work.SetAnswer(-1, "lost");
  EXPECT_EQ(work.WorkCount(), 2);
  EXPECT_EQ(work.Question(0), "B[pd];W[dp];");
  EXPECT_EQ(work.Question(1), "");
  EXPECT_EQ(work.Answer(1), "B[qf];");
  for (int outside : {-1, 2, 100}) {
    EXPECT_EQ(work.Question(outside), "") << outside;
    EXPECT_EQ(work.Answer(outside), "") << outside;
  }
  // A negative count is taken as zero.
  EXPECT_EQ(TPlatHomework(-3).WorkCount(), 0);
}

std::unique_ptr<TSingleHomeWork> Homework(const std::string& id, const std::string& title) {
  auto work = std::make_unique<TSingleHomeWork>();
  work->WorkID = id;
  work->Title = title;
  return work;
}

TEST(THistoryWorkSeries, ALaterHomeworkOfTheSameIdReplacesTheFirstInPlace) {
  THistoryWorkSeries series;
  series.AddHomework(Homework("w1", "first"));
  series.AddHomework(Homework("w2", "second"));
  // Ids match without regard to case, so W1 replaces w1. The count stays 2 and the new homework
  // takes position 0 instead of moving behind w2.
  series.AddHomework(Homework("W1", "first again"));
  EXPECT_EQ(series.HomeworkCount(), 2);
  ASSERT_EQ(series.HomeworkManager().Count(), 2u);
  EXPECT_EQ(series.HomeworkManager().Value(0)->Title, "first again");
  EXPECT_EQ(series.HomeworkManager().Value(1)->Title, "second");
  EXPECT_EQ(series.GetHomework("w2")->Title, "second");
  EXPECT_EQ(series.GetHomework("w3"), nullptr);
  EXPECT_EQ(series.DateFormat().ShortDateFormat, "yyyy-mm-dd");
  EXPECT_EQ(series.DateFormat().DateSeparator, '-');
}

TEST(HomeworkAssignTo, CopiesTheFieldsOfItsClassAndRefusesAnUnrelatedDestination) {
  TSingleHomeWork source;
  source.Title = "死活题";
  source.WorkID = "7";
  source.PackageName = "pkg.dat";
  source.FileName = "a.rec";
  source.UpdateTime = sys_days{2026y / 3 / 4} + 5h;
  source.DataStream = "record bytes";
  TSingleHomeWork dest;
  // Preset to a different text than the source holds, to show that AssignTo leaves DataStream out
  // of the copy.
  dest.DataStream = "kept";
  source.AssignTo(dest);
  EXPECT_EQ(dest.Title, "死活题");
  EXPECT_EQ(dest.FileName, "a.rec");
  EXPECT_EQ(dest.UpdateTime, source.UpdateTime);
  EXPECT_EQ(dest.DataStream, "kept");

  THistoryWorkSeries history;
  history.AddHomework(Homework("w1", "kept item"));
  TWorkSeries series;
  series.Title = "第一周";
  series.ArrangeDate = 2026y / 12 / 17;
  series.HasSubmit = true;
  // A history series accepts the fields of a plain series, and the homework it already holds
  // stays.
  series.AssignTo(history);
  EXPECT_EQ(history.Title, "第一周");
  EXPECT_EQ(history.ArrangeDate, 2026y / 12 / 17);
  EXPECT_TRUE(history.HasSubmit);
  EXPECT_EQ(history.HomeworkCount(), 1);

  EXPECT_THROW(series.AssignTo(dest), ChooserError);
  EXPECT_THROW(source.AssignTo(series), ChooserError);
}

}  // namespace
}  // namespace qz
