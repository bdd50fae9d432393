// The record chooser's information and question boxes as LumoraTool shows them: through the
// editor's dialog service, as message boxes on screen that the teacher answers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/chooser/common_utils.h"
#include "editor/chooser/frame/qp_choose_frame.h"
#include "editor/chooser/pages/preview_frame.h"
#include "editor/chooser/pages/tests/pages_test_support.h"
#include "editor/core/dialog_service.h"
#include "editor/startup/application_setup.h"
#include "editor/testing/message_box_driver.h"

namespace qz::startup {
namespace {

// A message box as it was on screen.
struct ShownBox {
  QString caption;
  QString text;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Runs `open` and answers the message box it shows once the box is on screen, by clicking
// `answer`; saves a picture of the box into QZ_EDITOR_PNG_DIR under `picture` when that is set.
// Nothing when no box came up.
std::optional<ShownBox> AnswerBox(const std::function<void()>& open, QMessageBox::StandardButton answer,
                                  const QString& picture = {}) {
  std::optional<ShownBox> seen;
  editor::testing::WhileMessageBoxShows(open, [&](QMessageBox& box) {
    seen = ShownBox{box.windowTitle(), box.text(), box.standardButtons(), box.standardButton(box.defaultButton())};
    if (const QString out = qEnvironmentVariable("QZ_EDITOR_PNG_DIR"); !out.isEmpty() && !picture.isEmpty()) {
      QDir().mkpath(out);
      box.grab().save(out + "/" + picture + ".png");
    }
    box.button(answer)->click();
  });
  return seen;
}

// The chooser's preview boards tell a missing board picture in the chooser's box, not the log.
// A board tells of a missing picture once a process, so this runs before any other preview.
TEST(ChooserFrameBoxes, APreviewBoardsFailureReachesTheBox) {
  editor::ScriptedDialogs dialogs;
  editor::DialogService::Install(&dialogs);
  InstallChooserBoxes();
  {
    QWidget host;
    host.resize(1000, 700);
    host.show();
    TQPChooseFrame chooser(&host);
    chooser.LoadFrameAndShowData({});
  }
  SetInfoBoxPresenter({});
  SetQuestionBoxPresenter({});
  editor::DialogService::Install(nullptr);
  ASSERT_FALSE(dialogs.shown.empty()) << "this program's folder holds no board pictures";
  EXPECT_EQ(dialogs.shown.front().caption, QString::fromUtf8(TPreviewFrame::kBoxCaption));
  EXPECT_TRUE(dialogs.shown.front().text.contains(QStringLiteral("board1.png"))) << dialogs.shown.front().text.toStdString();
}

class ChooserBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    editor::DialogService::Install(nullptr);  // the message boxes themselves
    InstallChooserBoxes();
    frame.OnSendOut = [this](std::string& message) { sent.push_back(message); };
    frame.show();
  }
  void TearDown() override {
    SetInfoBoxPresenter({});
    SetQuestionBoxPresenter({});
    frame.ResetFrame();
  }

  TPreviewFrame frame;
  std::vector<std::string> sent;
};

// "a1" in the go-to box: the warning is shown with its OK button.
TEST_F(ChooserBoxes, TheGoToBoxWarnsOnScreen) {
  QLineEdit& go = frame.PageGoEdit();
  go.clear();
  QTest::keyClicks(&go, QStringLiteral("a1"));
  QPushButton* button = nullptr;
  for (QPushButton* candidate : frame.findChildren<QPushButton*>())
    if (candidate->text() == QStringLiteral("Go")) button = candidate;
  ASSERT_NE(button, nullptr);
  const auto box = AnswerBox([button] { button->click(); }, QMessageBox::Ok, QStringLiteral("chooser_info_box"));
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, QString::fromUtf8(TPreviewFrame::kBoxCaption));
  EXPECT_EQ(box->text, QString::fromUtf8(TPreviewFrame::kDigitWarning));
  EXPECT_EQ(box->buttons, QMessageBox::Ok);
}

// Saving shows its notice; submitting and emptying a homework page ask with OK and Cancel,
// Cancel the default, and do what OK asks for.
TEST_F(ChooserBoxes, HomeworkPagesAreSavedSubmittedAndEmptiedThroughTheBoxes) {
  TKeyedList<std::string> list;
  list.Add("1|a", testing::RecordBytes("B[DD];"));
  frame.AddPreviewToFrame(&list, true);

  const auto saved = AnswerBox([this] { frame.img_saveClick(); }, QMessageBox::Ok);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->text, QStringLiteral("本期题目已保存至本地，请在未提交作业中查看"));

  EXPECT_TRUE(AnswerBox([this] { frame.img_submitClick(); }, QMessageBox::Cancel).has_value());
  EXPECT_TRUE(sent.empty());
  const auto submit = AnswerBox([this] { frame.img_submitClick(); }, QMessageBox::Ok,
                                QStringLiteral("chooser_question_box"));
  ASSERT_TRUE(submit.has_value());
  EXPECT_EQ(submit->text, QStringLiteral("该作业提交之后将无法修改，您确认要提交吗？"));
  EXPECT_EQ(submit->buttons, QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(submit->defaultButton, QMessageBox::Cancel);
  EXPECT_EQ(sent, std::vector<std::string>{"submit"});

  std::vector<std::string> works;
  const auto empty = AnswerBox([&] { works = frame.img_deleteallClick(); }, QMessageBox::Ok);
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->text, QStringLiteral("您确定要清空该页题目吗？"));
  EXPECT_EQ(works.size(), 1U);
}

}  // namespace
}  // namespace qz::startup
