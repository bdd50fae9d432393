// The chooser opened from the editor window, as a teacher uses it: a board taken into editing,
// "从棋谱库打开", a leaf of either tree, thumbnail 1, and the board holds the record.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <memory>

#include "editor/chooser/frame/tests/chooser_frame_support.h"
#include "editor/chooser/pages/preview_frame.h"
#include "editor/chooser/pages/tests/pages_test_support.h"
#include "editor/document/board_object.h"
#include "editor/document/page.h"
#include "editor/mainform/board_panel.h"
#include "editor/mainform/chooser_link.h"
#include "editor/mainform/tests/main_form_fixture.h"
#include "record/game/alias_qipu.h"
#include "record/package/package_format.h"

namespace qz::editor {
namespace {

using qz::testing::ClickRow;
using qz::testing::ExerciseBytes;

class ChooserChain : public testing::MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    form->resize(1280, 800);
    form->show();
  }
  // A board on the current page with a move on a 9-line board.
  TMBoardObject* AddBoard() {
    // The size is set on the board and on its record, since each keeps its own and the tests
    // compare both with the loaded record.
    TMBoardObject* board = form->CurrentPage()->AddBoard();
    board->SetId(form->GetId());
    board->Board().SetBoardSize(9);
    board->Record().BoardSize = 9;
    board->Record().LoadFromString("B[CC];");
    return board;
  }
  // The reference stays the window's one chooser: opening again gives the same object. The views
  // and the preview exist from here on, as the first show makes them.
  TQPChooseFrame& OpenChooser() {
    form->Chooser().OpenChooser();
    return *form->Chooser().Chooser();
  }
  // k counts from 0, so thumbnail 1 is k = 0. A failed ASSERT leaves only this helper; the calling
  // test runs on.
  static void ClickThumbnail(TQPChooseFrame& chooser, std::size_t k) {
    const auto used = chooser.Preview()->UsedPreviews();
    ASSERT_GT(used.size(), k);
    qz::testing::ClickBoard(*used[k]);
  }
  // Tests compare this count before and after a choice, so steps left by the setup don't matter.
  [[nodiscard]] std::size_t UndoSteps() const { return form->CurrentPage()->Operations().size(); }

  // Built with the fixture, before SetUp runs, so the library paths already name the generated
  // packages when a chooser first opens the library.
  qz::testing::LibraryPaths paths;
};

// One way through the trees: tab 0 is the textbook tree, 1 the category tree. The root is clicked
// first because its leaf is not among the shown rows until it is expanded.
struct ChainCase {
  const char* name;
  int tab;
  const char* root;
  const char* leaf;
  const char* entry;  // the record of thumbnail 1
};
// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ChooserChainLeaves : public ChooserChain, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChooserChainLeaves, TheChosenRecordFillsTheEditedBoardAndTheChooserCloses) {
  const ChainCase& c = GetParam();
  TMBoardObject* board = AddBoard();
  board->BeginEdit();
  // The chosen record goes to the board being edited, so the rest of the test depends on this.
  ASSERT_EQ(form->Boards().CurrentBoardIns(), board);
  // Counted after BeginEdit, so the difference at the end belongs to the choice of the record
  // alone.
  const std::size_t steps = UndoSteps();

  // The board panel's "从棋谱库打开".
  auto* button = form->findChild<QPushButton*>(QStringLiteral("Button1"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "从棋谱库打开");
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_NE(form->Chooser().Chooser(), nullptr);
  TQPChooseFrame& chooser = *form->Chooser().Chooser();
  EXPECT_TRUE(chooser.isVisible());
  EXPECT_EQ(chooser.parentWidget(), form.get());
  EXPECT_EQ(chooser.geometry(), form->rect());
  chooser.Tabs().setCurrentIndex(c.tab);
  // Read only after the chooser was opened: both views are null until the first show.
  TSelfListView_qipu& view = c.tab == 0 ? *chooser.PuView() : *chooser.CatagoryView();
  ClickRow(view, c.root);
  ClickRow(view, c.leaf);
  ClickThumbnail(chooser, 0);

  // The expected values come from parsing the same bytes apart from the chooser. The count check
  // keeps two empty records from passing as equal.
  TAliasQipu expected;
  static_cast<void>(expected.LoadFromStream(ExerciseBytes(c.entry)));
  ASSERT_GT(expected.Count(), 0);
  EXPECT_EQ(board->Record().Count(), expected.Count());
  EXPECT_EQ(board->Record().BoardSize, expected.BoardSize);
  EXPECT_EQ(board->Record().SaveToString(), expected.SaveToString());
  EXPECT_EQ(board->Board().BoardSize(), expected.BoardSize);
  EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("cmb_BoardSize"))->currentText(),
            QString::number(expected.BoardSize));
  EXPECT_EQ(board->Record().CurrentTotalSteps(), 1) << "shown from the head of the line";
  EXPECT_EQ(UndoSteps(), steps + 1);
  EXPECT_FALSE(chooser.isVisible());
  // Tells ClearAll from the close button: both hide the frame, but only ClearAll empties the
  // preview as well.
  EXPECT_FALSE(chooser.Preview()->IsInitialized());
  // The picture is saved only when the variable names a folder; no check depends on it.
  if (const QString folder = qEnvironmentVariable("QZ_EDITOR_PNG_DIR"); !folder.isEmpty())
    form->grab().save(folder + QStringLiteral("/chooser_record_on_board_%1.png").arg(QString::fromLatin1(c.name)));
}

// The last argument makes the case names part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothTabs, ChooserChainLeaves,
                         ::testing::Values(ChainCase{"ByTextbook", 0, "入门教材", "第一课 吃子", "1-1-01.rec"},
                                           ChainCase{"ByCategory", 1, "吃子方法", "扑与倒扑", "extra01.rec"}),
                         [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// BeginEdit is left out on purpose: the click still adds one undo step, but the board on the page
// is not a target and the chooser stays open.
TEST_F(ChooserChain, WithoutAnEditedBoardOnlyAnUndoStepIsRecorded) {
  TMBoardObject* board = AddBoard();
  const std::string before = board->Record().SaveToString();
  const std::size_t steps = UndoSteps();
  TQPChooseFrame& chooser = OpenChooser();
  ClickRow(*chooser.PuView(), "提高教材");
  ClickRow(*chooser.PuView(), "第二单元 死活");
  if (const QString folder = qEnvironmentVariable("QZ_EDITOR_PNG_DIR"); !folder.isEmpty())
    form->grab().save(folder + "/chooser_over_editor.png");
  ClickThumbnail(chooser, 0);
  EXPECT_EQ(UndoSteps(), steps + 1);
  EXPECT_EQ(board->Record().SaveToString(), before);
  EXPECT_EQ(board->Board().BoardSize(), 9);
  EXPECT_TRUE(chooser.isVisible());
  EXPECT_TRUE(chooser.Preview()->IsInitialized()) << "the chooser stays as it was";
}

// Calls the handler directly with a null pointer and then with an empty string; both must return
// before an undo step is recorded, even with a board in editing.
TEST_F(ChooserChain, NoRecordHandedBackChangesNothing) {
  TMBoardObject* board = AddBoard();
  board->BeginEdit();
  const std::string before = board->Record().SaveToString();
  const std::size_t steps = UndoSteps();
  TQPChooseFrame& chooser = OpenChooser();
  form->Chooser().OnRecordChosen(nullptr);
  const std::string empty;
  form->Chooser().OnRecordChosen(&empty);
  EXPECT_EQ(UndoSteps(), steps);
  EXPECT_EQ(board->Record().SaveToString(), before);
  EXPECT_TRUE(chooser.isVisible());
}

TEST_F(ChooserChain, BytesThatAreNoRecordLeaveTheBoardAsItWas) {
  TMBoardObject* board = AddBoard();
  const std::string before = board->Record().SaveToString();
  // The load has to fail before it alters the board: the old moves and the size 9 are checked
  // after the throw.
  EXPECT_ANY_THROW(LoadRecordIntoBoard(*board, "these bytes are no record"));
  EXPECT_EQ(board->Record().SaveToString(), before);
  EXPECT_EQ(board->Board().BoardSize(), 9);
}

TEST_F(ChooserChain, BytesThatAreNoRecordKeepTheChooserOpen) {
  // The failure stays inside the preview, which keeps the chooser open.
  TMBoardObject* board = AddBoard();
  const std::string before = board->Record().SaveToString();
  board->BeginEdit();
  ASSERT_EQ(form->Boards().CurrentBoardIns(), board);
  TQPChooseFrame& chooser = OpenChooser();
  const std::string damaged = "these bytes are no record";
  std::string msg = "preview";
  // Passes the damaged bytes straight to the preview's handler. The same bytes make
  // LoadRecordIntoBoard throw, so the exception must be caught on the way for the chooser to stay
  // usable.
  EXPECT_NO_THROW(chooser.Preview()->HandlePreviewCommand(&damaged, msg));
  EXPECT_EQ(board->Record().SaveToString(), before);
  EXPECT_TRUE(chooser.isVisible());
}

// Loads without chooser or BeginEdit, so it checks the loading step on its own.
TEST_F(ChooserChain, LoadsARecordIntoABoardFromItsStart) {
  TMBoardObject* board = AddBoard();
  LoadRecordIntoBoard(*board, ExerciseBytes("sh03.rec"));
  TAliasQipu expected;
  static_cast<void>(expected.LoadFromStream(ExerciseBytes("sh03.rec")));
  EXPECT_EQ(board->Record().SaveToString(), expected.SaveToString());
  EXPECT_EQ(board->Board().BoardSize(), expected.BoardSize);
  EXPECT_EQ(board->Record().CurrentTotalSteps(), 1) << "the head of the line";
}

TEST_F(ChooserChain, EachWindowHasOneChooserOfItsOwn) {
  TQPChooseFrame& chooser = OpenChooser();
  form->Chooser().OpenChooser();
  EXPECT_EQ(form->Chooser().Chooser(), &chooser) << "made once per window";

  // A second window (the note list makes editor windows again) gets its own chooser, which
  // keeps working when the first window goes.
  auto second = std::make_unique<TMainForm>(TMainForm::Folders{folder.path(), folder.path() + "/shapes2", {}});
  second->resize(1280, 800);
  second->show();
  second->Chooser().OpenChooser();
  TQPChooseFrame* other = second->Chooser().Chooser();
  ASSERT_NE(other, &chooser);
  // Takes the first chooser along as a child of its window. The count of live choosers drops from
  // 2 to 1, so the library manager they share must survive for the second one.
  form.reset();
  // The empty callback has no effect here: the preview already exists and keeps the one from its
  // first show.
  other->LoadFrameAndShowData({});
  ClickRow(*other->PuView(), "入门教材");
  ClickRow(*other->PuView(), "课外练习");
  // The leaf holds five exercises, and their bytes must still be readable after the first window
  // is gone.
  EXPECT_EQ(other->Preview()->UsedPreviews().size(), 5u);
  for (const TSingleBoardPreview* preview : other->Preview()->UsedPreviews()) EXPECT_FALSE(preview->StreamData().empty());
  second.reset();
}

// Stands outside the fixture because it needs a library of its own: a package whose only entry,
// total.txt, is empty.
TEST(ChooserChainLibrary, AnEmptyLibraryTreeIsTold) {
  QTemporaryDir folder;
  const std::filesystem::path homework = folder.filePath("homework.dat").toStdString();
  const TSingleRecord files[] = {{"total.txt", ""}};
  {
    // The inner block closes the stream, so the package is completely on disk before the chooser
    // reads it.
    std::ofstream out(homework, std::ios::binary);
    out << EncodePackage(files, 1, "");
  }
  // Only the homework path is replaced; the category package stays the generated one, which is why
  // the second tree still fills.
  const qz::testing::LibraryPaths paths(homework);
  ScriptedDialogs dialogs;
  // Installed before the window opens its chooser, because the message comes while the trees are
  // being built.
  DialogService::Install(&dialogs);
  {
    TMainForm form(TMainForm::Folders{folder.path(), folder.path() + "/shapes", {}});
    form.Chooser().OpenChooser();
    const TQPChooseFrame& chooser = *form.Chooser().Chooser();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "数据不能为空");
    // The textbook tree stops after the message without adding rows. The 7 below counts category
    // roots and children together, as children join once their root is in the view.
    EXPECT_EQ(chooser.PuView()->Count(), 0);
    EXPECT_EQ(chooser.CatagoryView()->Count(), 7) << "the categories still show";
  }
  // Runs after the window is gone and before dialogs leaves scope, so the service never points at
  // a destroyed object.
  DialogService::Install(nullptr);
}

}  // namespace
}  // namespace qz::editor
