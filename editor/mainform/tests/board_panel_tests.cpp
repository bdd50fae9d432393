#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "editor/document/board_object.h"
#include "editor/document/page.h"
#include "editor/mainform/board_panel.h"
#include "editor/mainform/font_panel.h"
#include "editor/mainform/panel_frame.h"
#include "editor/mainform/tests/main_form_fixture.h"
#include "editor/mainform/tests/panel_child.h"
#include "editor/objects/text_object.h"
#include "platform/tests/shared_data.h"

namespace qz::editor::testing {

namespace {

// A record text of count moves, black and white in turn, down the columns of a 19 board.
std::string Moves(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += i % 2 == 0 ? "B[" : "W[";
    text += static_cast<char>('A' + i / 19);
    text += static_cast<char>('A' + i % 19);
    text += "];";
  }
  return text;
}

}  // namespace

// A board on the current page being edited, with the panel shown for it.
class BoardPanelTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    board = form->CurrentPage()->AddBoard();
    board->BeginEdit();
  }

  template <typename T>
  T* Find(const char* name) {
    return PanelChild<T>(form->Boards().Frame(), name);
  }
  QComboBox* SizeCombo() { return Find<QComboBox>("cmb_BoardSize"); }
  void PlayMoves(int count) { board->Board().LoadFromString(Moves(count)); }
  [[nodiscard]] int Snapshots() const { return static_cast<int>(form->CurrentPage()->Operations().size()); }
  [[nodiscard]] int CurrentMove() const { return board->Record().GetCurrentSteps(); }
  // The file dialog answers with this file: written into the window's folder.
  QString ChooseFile(const QString& name, const QByteArray& content) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    files.answers.push_back(path);
    return path;
  }

  TMBoardObject* board = nullptr;
};

TEST_F(BoardPanelTest, ShowsForTheEditedBoardAndForgetsItWhenHidden) {
  EXPECT_TRUE(form->Boards().Frame()->isVisible() || !form->isVisible());
  EXPECT_EQ(form->Boards().CurrentBoardIns(), board);
  EXPECT_EQ(form->Boards().CurrentBoard(), &board->Item());
  EXPECT_EQ(SizeCombo()->currentText(), "19");

  form->Boards().HideBoardEditor();
  EXPECT_TRUE(form->Boards().Frame()->isHidden());
  EXPECT_EQ(form->Boards().CurrentBoardIns(), nullptr);

  // No board, no panel; a size the list lacks selects nothing.
  form->Boards().ShowBoardEditor(nullptr, board);
  EXPECT_EQ(form->Boards().CurrentBoardIns(), nullptr);
  board->Board().SetBoardSize(10);
  form->Boards().ShowBoardEditor(&board->Item(), board);
  EXPECT_EQ(SizeCombo()->currentIndex(), -1);
}

// A board with moves asks before it is cleared; an empty one changes at once.
TEST_F(BoardPanelTest, BoardSizeAsksBeforeClearingMovesAndRecordsTheChange) {
  struct Case {
    const char* name;
    int moves;
    decltype(ScriptedDialogs::answers) answers;
    bool asked;
    bool applied;
  };
  const Case cases[] = {
      {"moves, answered No", 5, {false}, true, false},
      {"moves, answered Yes", 5, {true}, true, true},
      {"no moves", 0, {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->Board().SetBoardSize(19);
    board->Record().BoardSize = 19;
    form->Boards().ShowBoardEditor(&board->Item(), board);  // the list shows 19 again
    if (c.moves > 0) PlayMoves(c.moves);
    dialogs.shown.clear();
    dialogs.answers = c.answers;
    const int snapshots = Snapshots();

    SizeCombo()->setCurrentIndex(SizeCombo()->findText("9"));

    ASSERT_EQ(dialogs.shown.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("此操作会清空当前棋盘，是否继续？"));
    }
    EXPECT_EQ(board->Board().BoardSize(), c.applied ? 9 : 19);
    EXPECT_EQ(board->Record().BoardSize, c.applied ? 9 : 19);
    EXPECT_EQ(board->Record().Count(), c.applied ? 0 : c.moves);
    EXPECT_EQ(Snapshots(), snapshots + (c.applied ? 1 : 0));
    EXPECT_EQ(SizeCombo()->currentText(), c.applied ? "9" : "19");
  }
}

TEST_F(BoardPanelTest, StoneModeCyclesOnPressAndResetsWhenShown) {
  auto* button = Find<QToolButton>("btn_Luozi");
  const int expected[] = {1, 2, 0, 1};
  for (const int mode : expected) {
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(form->Boards().StoneMode(), mode);
    EXPECT_EQ(board->CurHeibai(), mode);
    EXPECT_EQ(board->Board().addStonetype, mode);
  }
  board->EndEdit();
  board->BeginEdit();
  EXPECT_EQ(form->Boards().StoneMode(), 0);
  EXPECT_EQ(board->CurHeibai(), 0);
  EXPECT_EQ(board->Board().addStonetype, 0);
}

TEST_F(BoardPanelTest, NavigationButtonsMoveThroughTheRecord) {
  PlayMoves(25);
  ASSERT_EQ(CurrentMove(), 25);
  const std::pair<const char*, int> steps[] = {
      {"SkinFMXButton6", 1},  // the line's first move
      {"Btn_NextTenStep", 11}, {"SkinFMXButton8", 12}, {"SkinFMXButton9", 11}, {"Btn_PreTenStep", 1},
      {"SkinFMXButton7", 25},  // last move
  };
  for (const auto& [name, move] : steps) {
    Find<QToolButton>(name)->click();
    EXPECT_EQ(CurrentMove(), move) << name;
  }
}

// Move numbers follow the teacher's choice; taking back a move shortens the record.
TEST_F(BoardPanelTest, MoveNumbersAndTakeBack) {
  PlayMoves(3);
  Find<QToolButton>("btn_NumShow")->click();
  EXPECT_TRUE(board->Board().WriteCount());
  Find<QToolButton>("btn_NumShow")->click();
  EXPECT_FALSE(board->Board().WriteCount());
  Find<QToolButton>("SkinFMXButton11")->click();
  EXPECT_EQ(CurrentMove(), 2);
}

TEST_F(BoardPanelTest, PicturesChangeTheBoard) {
  auto* boards = Find<QListWidget>("lst_BoardSelect");
  auto* stones = Find<QListWidget>("lst_QiziSelect");
  ASSERT_EQ(boards->count(), 6);
  ASSERT_EQ(stones->count(), 6);
  boards->setCurrentRow(3);
  EXPECT_EQ(board->Board().BoardValue, 4);
  stones->setCurrentRow(1);
  EXPECT_EQ(board->Board().qiziValue, 2);
}

// A window that never edits a board decodes none of the panel's twelve pictures: the lists are
// filled when the panel first shows, once.
TEST_F(MainFormTest, BoardPanelListsItsPicturesWhenItFirstShows) {
  auto* boards = PanelChild<QListWidget>(form->Boards().Frame(), "lst_BoardSelect");
  auto* stones = PanelChild<QListWidget>(form->Boards().Frame(), "lst_QiziSelect");
  EXPECT_EQ(boards->count() + stones->count(), 0);
  TMBoardObject* board = form->CurrentPage()->AddBoard();
  for (int edit = 0; edit < 2; ++edit) {
    board->BeginEdit();
    EXPECT_EQ(boards->count(), 6);
    EXPECT_EQ(stones->count(), 6);
    EXPECT_FALSE(boards->item(5)->icon().isNull());
    board->EndEdit();
  }
}

// A real game file from another program: its size, every move of it, and the last move shown.
TEST_F(BoardPanelTest, OpensARealSgfFileAtItsLastMove) {
  const auto data = test::FindSharedData("sgf/gnugo-games/kgs/2004-04-10-GnuGoCVS-inuyasha34.sgf");
  if (!data) GTEST_SKIP() << data.missing;
  QFile file(QString::fromStdString(data.path.string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString sgf = QString::fromLatin1(file.readAll());
  const int size = QRegularExpression(R"(SZ\[(\d+)\])").match(sgf).captured(1).toInt();
  const qsizetype moves = sgf.count(QRegularExpression(R"(;\s*[BW]\[)"));
  ASSERT_GT(moves, 50);
  const int snapshots = Snapshots();

  files.answers.push_back(QString::fromStdString(data.path.string()));
  Find<QPushButton>("Button2")->click();

  ASSERT_EQ(files.openFilters.size(), 1u);
  EXPECT_EQ(files.openFilters[0], "*.ctn;*.sgf|*.ctn;*.sgf");
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(board->Board().BoardSize(), size);
  EXPECT_EQ(board->Record().BoardSize, size);
  EXPECT_EQ(SizeCombo()->currentText(), QString::number(size));
  EXPECT_EQ(board->Record().GetTotalSteps(), moves);
  EXPECT_EQ(CurrentMove(), moves);
  EXPECT_EQ(Snapshots(), snapshots + 1);
}

// A record saved by the board itself comes back with its size and moves.
TEST_F(BoardPanelTest, OpensARecordFileOfItsOwn) {
  board->Board().SetBoardSize(13);
  board->Record().BoardSize = 13;
  PlayMoves(7);
  const QString path = folder.filePath("own.CTN");
  board->Record().SaveToFile(path.toStdString(), 3500, false);
  board->Board().SetBoardSize(19);
  board->Record().BoardSize = 19;

  files.answers.push_back(path);
  form->Boards().OpenLocalRecord();

  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(board->Board().BoardSize(), 13);
  EXPECT_EQ(CurrentMove(), 7);
}

// What is no record is refused with a message and leaves the board's moves as they were.
TEST_F(BoardPanelTest, RefusesFilesThatAreNoRecordAndKeepsTheBoard) {
  const std::pair<const char*, QByteArray> broken[] = {
      {"noise.ctn", QByteArray("\x07\x00\xff\xfe garbage that is no record", 30)},
      {"empty.ctn", QByteArray()},
      {"noise.sgf", QByteArray("this is not (;an SGF")},
      {"huge.sgf", QByteArray("(;SZ[52];B[aa])")},
  };
  for (const auto& [name, content] : broken) {
    SCOPED_TRACE(name);
    board->Board().Clear();
    PlayMoves(4);
    dialogs.shown.clear();
    ChooseFile(QString::fromLatin1(name), content);
    form->Boards().OpenLocalRecord();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("这不是一个合法的棋谱文件"));
    EXPECT_EQ(board->Board().BoardSize(), 19);
    EXPECT_EQ(CurrentMove(), 4);
  }
}

TEST_F(BoardPanelTest, CloseButtonEndsTheEdit) {
  Find<QToolButton>("btn_CloseBoardToolsBar")->click();
  EXPECT_TRUE(form->Boards().Frame()->isHidden());
  EXPECT_FALSE(board->Editing());
  EXPECT_EQ(form->Boards().CurrentBoardIns(), nullptr);
}

TEST_F(BoardPanelTest, CancelledFileDialogChangesNothing) {
  const int snapshots = Snapshots();
  form->Boards().OpenLocalRecord();
  EXPECT_EQ(Snapshots(), snapshots);
  EXPECT_TRUE(dialogs.shown.empty());
}

// The fly-in combos of both panels set the edited object's type and put its id into the page's
// animation order (index above 0) or take it out (index 0).
TEST_F(BoardPanelTest, AnimationCombosPutTheObjectIntoThePagesOrder) {
  TMTextObject* text = form->CurrentPage()->AddText();
  text->SetId(7);
  board->SetId(8);
  const auto order = [&] { return form->CurrentPage()->GetAnimationOrder(); };
  board->EndEdit();
  text->BeginEdit();
  PanelChild<QComboBox>(form->Fonts().Frame(), "cmb_FontAni")->setCurrentIndex(3);
  EXPECT_EQ(text->AnimationType(), 3);
  EXPECT_EQ(order(), std::vector<int>{7});
  text->EndEdit();

  board->BeginEdit();
  auto* boardAnimation = Find<QComboBox>("cmb_BoardAni");
  boardAnimation->setCurrentIndex(2);
  EXPECT_EQ(board->AnimationType(), 2);
  EXPECT_EQ(order(), (std::vector<int>{7, 8}));
  boardAnimation->setCurrentIndex(0);
  EXPECT_EQ(board->AnimationType(), 0);
  EXPECT_EQ(order(), std::vector<int>{7});
  board->EndEdit();

  // Shown again, the combo takes the object's type without touching the order.
  text->BeginEdit();
  EXPECT_EQ(PanelChild<QComboBox>(form->Fonts().Frame(), "cmb_FontAni")->currentIndex(), 3);
  EXPECT_EQ(order(), std::vector<int>{7});
}

}  // namespace qz::editor::testing
