// What a thumbnail reports for clicks on its board and on its operate icon, by type and source,
// and which of those messages reach the frame's receiver.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <memory>
#include <string>
#include <vector>

#include "editor/chooser/pages/preview_art.h"
#include "editor/chooser/pages/preview_frame.h"
#include "editor/chooser/pages/single_board_preview.h"
#include "editor/chooser/pages/tests/pages_test_support.h"

namespace qz {
namespace {

// One call of OnSendOut: whether a sender stream came with it, and a copy of the text. The
// defaulted comparison lets a test compare the whole list, so an extra, missing or reordered
// message fails.
struct Sent {
  bool withStream;
  std::string msg;
  bool operator==(const Sent&) const = default;
};

class ThumbnailMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application object must exist before the preview is made, since Qt widgets cannot be
    // constructed without one.
    testing::EnsureWidgetsApplication();
    const TPreviewArt& art = PreviewArt();
    preview = std::make_unique<TSingleBoardPreview>(nullptr, &art.whiteStone, &art.blackStone, art.backHead);
    preview->OnSendOut = [this](const std::string* sender, std::string& msg) { sent.push_back({sender != nullptr, msg}); };
  }
  // Draws the thumbnail again with only source and type changed. The same widget serves all rows
  // of a test, so a row also checks that nothing of the previous row's content shows through in
  // what it compares.
  void Use(const std::string& source, TPreviewTypeEnum type) {
    TSinglePreviewContent content;
    const QImage icon(30, 30, QImage::Format_ARGB32);
    content.PackPreviewContent("pu7", source, type, "第 7 题", true, &icon, &icon);
    preview->DrawSinglePreview(0, 0, 169, 193, content);
  }
  std::unique_ptr<TSingleBoardPreview> preview;
  std::vector<Sent> sent;
};

TEST_F(ThumbnailMessages, OperateIconByType) {
  using enum TPreviewTypeEnum;
  struct Row {
    TPreviewTypeEnum type;
    bool iconShown;
    std::vector<Sent> sent;
  };
  // An empty list means that the click sends nothing, while {{false, ""}} means that one message
  // with empty text is sent. The two types whose icon is hidden expect the latter, because
  // SimulateOperateClick is called whether or not the icon shows.
  const Row rows[] = {
      {tpNormal, true, {{false, "add pu7 1"}}},
      {tpHistory, true, {{false, "delete pu7|1"}}},
      {tpCustomedPu, true, {{false, "deletelocal pu7"}}},
      {tpDisable, true, {}},
      {tpInVisible, false, {{false, ""}}},
      {tpCheckHomeworkRight, true, {}},
      {tpCheckHomeworkWrong, true, {}},
      {tpCheckPlatformHomework, false, {{false, ""}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    // The fixture is made once per test, not per row, so messages of the previous row must be
    // dropped first.
    sent.clear();
    Use("1", row.type);
    EXPECT_EQ(preview->OperateIconVisible(), row.iconShown);
    preview->SimulateOperateClick();
    EXPECT_EQ(sent, row.sent);
  }
  // The last row was drawn with source "1", so the id and the source joined by "|" give "pu7|1",
  // the same text that follows "delete " in the tpHistory row.
  EXPECT_EQ(preview->GetDeleteWorkInf(), "pu7|1");
}

// Holding the mouse button on the operate icon shows its pressed picture, except for adding
// (tpNormal) and a disabled icon, which stay as they are; the release shows the icon again.
TEST_F(ThumbnailMessages, APressOnTheOperateIconShowsThePressedPictureByType) {
  using enum TPreviewTypeEnum;
  struct Row {
    TPreviewTypeEnum type;
    bool pressedPicture;
  };
  const Row rows[] = {
      {tpNormal, false},          {tpHistory, true},           {tpCustomedPu, true},
      {tpDisable, false},         {tpCheckHomeworkRight, true}, {tpCheckHomeworkWrong, true},
  };
  QImage icon(30, 30, QImage::Format_ARGB32);
  icon.fill(Qt::red);
  QImage pushed(30, 30, QImage::Format_ARGB32);
  pushed.fill(Qt::blue);
  // Reads the colour from the rendered widget at the middle of the icon, so the test sees what is
  // really painted and not just a state flag.
  const auto iconColour = [this] {
    return preview->grab().toImage().pixelColor(preview->Parts().operateIcon.center().toPoint());
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    TSinglePreviewContent content;
    content.PackPreviewContent("pu7", "1", row.type, "第 7 题", true, &icon, &pushed);
    preview->DrawSinglePreview(0, 0, 169, 193, content);
    // Fails early if the row doesn't start from the red picture; otherwise a blue left over from
    // the previous row could pass for a press.
    ASSERT_EQ(iconColour(), QColor(Qt::red));
    const QPointF at = preview->Parts().operateIcon.center();
    // Qt gives the button that caused the event first and the buttons held after it second: left
    // and left for a press, left and none for the release below. sendEvent delivers at once, so
    // the colour can be read straight afterwards.
    QMouseEvent press(QEvent::MouseButtonPress, at, preview->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(preview.get(), &press);
    EXPECT_EQ(iconColour(), QColor(row.pressedPicture ? Qt::blue : Qt::red));
    // Pictures are saved for viewing only when the variable names a folder; the checks don't
    // depend on it.
    if (const QString folder = qEnvironmentVariable("QZ_EDITOR_PNG_DIR"); !folder.isEmpty())
      preview->grab().save(folder + QString("/operate_icon_pressed_%1.png").arg(static_cast<int>(row.type)));
    QMouseEvent release(QEvent::MouseButtonRelease, at, preview->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(preview.get(), &release);
    EXPECT_EQ(iconColour(), QColor(Qt::red));
  }
}

TEST_F(ThumbnailMessages, BoardClickBySource) {
  using enum TPreviewTypeEnum;
  struct Row {
    const char* source;
    TPreviewTypeEnum type;
    const char* msg;
  };
  // The rows with "1" and with an empty source share tpInVisible yet expect different texts, so
  // the source makes the difference there. Each board click carries a stream, unlike the icon's
  // messages.
  const Row rows[] = {
      {"1", tpInVisible, "preview"},
      {"2", tpNormal, "preview"},
      {"3", tpInVisible, "preview"},
      {"4", tpCheckPlatformHomework, "HomeworkBoard pu7"},
      {"", tpInVisible, "ShowBoard pu7"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    sent.clear();
    Use(row.source, row.type);
    preview->BoardImageClick();
    EXPECT_EQ(sent, (std::vector<Sent>{{true, row.msg}}));
  }
}

TEST(PreviewCommands, OnlyPreviewReachesTheReceiver) {
  testing::EnsureWidgetsApplication();
  TPreviewFrame frame;
  std::vector<std::string> handed;
  frame.CallBack = [&](const std::string* stream) { handed.push_back(stream ? *stream : "<none>"); };
  const std::string bytes = "record bytes";
  for (std::string msg : {"preview", "preview pu7", "add pu7 1", "delete pu7|1", "ShowBoard pu7", "previewing", ""})
    frame.HandlePreviewCommand(&bytes, msg);
  std::string withoutStream = "preview pu7";
  frame.HandlePreviewCommand(nullptr, withoutStream);
  // Of the seven messages only "preview" and "preview pu7" hand over the bytes. "previewing" is
  // refused, so the command must match as a whole word and not as a prefix. The last entry shows
  // that a null stream is passed on rather than dropped.
  EXPECT_EQ(handed, (std::vector<std::string>{"record bytes", "record bytes", "<none>"}));
}

}  // namespace
}  // namespace qz
