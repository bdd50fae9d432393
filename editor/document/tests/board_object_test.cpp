// The board object: clicks answered with moves of the chosen colour, the record file written at
// the end of every edit, and the undo snapshots it takes.
#include "editor/document/board_object.h"
#include "editor/document/page.h"
#include "editor/document/tests/document_fixture.h"
#include "platform/file_io.h"

namespace qz::editor {
namespace {

using testing::DocumentTest;

class BoardObjectTest : public DocumentTest {
 protected:
  TMBoardObject* NewBoard() {
    doc_->MakeAPage();
    doc_->ActivePage(0);
    return doc_->AddBoard();
  }
};

TEST_F(BoardObjectTest, ClicksPlayTheChosenColour) {
  struct Case {
    int stoneMode;
    std::vector<std::string> clicks;
    std::string moves;      // the record's line afterwards
    std::string lastAnswer; // the command text after the last click
  };
  const std::vector<Case> cases = {
      {0, {"STEP DD", "STEP PP", "STEP DP"}, "B[DD];W[PP];B[DP];", "B[DP]"},
      {1, {"STEP DD", "STEP PP"}, "B[DD];B[PP];", "B[PP]"},
      {2, {"STEP DD", "STEP PP", "STEP DP"}, "W[DD];W[PP];W[DP];", "W[DP]"},
      {0, {"STEP WW"}, "", "B[WW]"},           // no point: nothing is played
      {0, {"1", "DBClick"}, "", "DBClick"},    // other commands are left alone
  };
  for (const Case& c : cases) {
    TMBoardObject* board = NewBoard();
    board->SetCurHeibai(c.stoneMode);
    board->BeginEdit();
    std::string command;
    for (const std::string& click : c.clicks) {
      command = click;
      board->OnBoardCommand(command);
    }
    EXPECT_EQ(command, c.lastAnswer) << c.moves;
    EXPECT_EQ(board->Record().GetToCurrent(true), c.moves);
    doc_->ClearAll();
  }
}

// Every end of an edit writes the record as a version-3500 file under a new name; only an edit
// that played a move takes a snapshot. A snapshot taken during an edit holds no board keys.
TEST_F(BoardObjectTest, EndEditWritesANewRecordFileAndRecordsOnlyChanges) {
  TMBoardObject* board = NewBoard();
  TMPage* page = doc_->CurPage;
  const std::size_t snapshots = page->Operations().size();

  board->BeginEdit();
  page->AddRecord();  // as the main window does before loading a chosen record into the board
  EXPECT_FALSE(page->Operations().back()["contents"][0].contains("boardfile"));
  board->EndEdit();
  const std::string first = board->FileName();
  EXPECT_EQ(page->Operations().size(), snapshots + 1);
  EXPECT_EQ(ReadWholeFile(Work(first)), board->Record().SaveToBytes(3500));

  board->BeginEdit();
  std::string click = "STEP DD";
  board->OnBoardCommand(click);
  board->EndEdit();
  EXPECT_NE(board->FileName(), first);
  EXPECT_EQ(page->Operations().size(), snapshots + 2);
  EXPECT_EQ(page->Operations().back()["contents"][0]["boardfile"], board->FileName());

  ASSERT_TRUE(page->Undo());  // the snapshot taken while editing: an empty 19-line board
  auto* restored = dynamic_cast<TMBoardObject*>(page->Objects().at(0));
  EXPECT_EQ(restored->Board().BoardSize(), 19);
  EXPECT_EQ(restored->Board().BoardValue, 1);
  EXPECT_EQ(restored->Board().qiziValue, 1);
  EXPECT_EQ(restored->Record().GetTotalSteps(), 0);
  ASSERT_TRUE(page->Redo());
  restored = dynamic_cast<TMBoardObject*>(page->Objects().at(0));
  EXPECT_EQ(restored->Record().GetToCurrent(true), "B[DD];");
}

// A missing record file leaves an empty board of the stored size and pictures.
TEST_F(BoardObjectTest, MissingRecordFileGivesAnEmptyBoardOfTheStoredSize) {
  doc_->LoadFromJson(Json::parse(R"({"pages":[{"bkgname":"","contents":[
      {"class":"TMBoardObject","id":"1","x":"0","y":"0","width":"250","height":"250","angle":"0","anitype":"0",
       "boardfile":"gone.ctn","boardvalue":"3","qizivalue":"2","boardsize":"13"}],"osarr":[]}]})"));
  auto* board = dynamic_cast<TMBoardObject*>(doc_->GetPage(0)->Objects().at(0));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->Board().BoardSize(), 13);
  EXPECT_EQ(board->Board().BoardValue, 3);
  EXPECT_EQ(board->Board().qiziValue, 2);
  EXPECT_EQ(board->Record().GetTotalSteps(), 0);
}

}  // namespace
}  // namespace qz::editor
