// A handout's text reads only the handout's own files from the working folder, and HTML nested
// past the layout's bounds is flattened on the way in with its text kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QPainter>
#include <QTextFrame>
#include <QUrl>
#include <fstream>

#include "editor/core/editor_context.h"
#include "editor/objects/text_object.h"
#include "editor/testing/temp_buffer.h"
#include "platform/qt/rich_text.h"

namespace qz::editor {
namespace {

int TableNesting(const QTextFrame* frame) {
  int deepest = 0;
  for (const QTextFrame* child : frame->childFrames()) deepest = std::max(deepest, 1 + TableNesting(child));
  return deepest;
}

// A text object loaded from a ".txt" file of the working folder holding `html`, drawn once.
struct LoadedText {
  explicit LoadedText(const testing::TempBuffer& buffer, const std::string& html) {
    std::ofstream(buffer.Path() + "t.txt", std::ios::binary) << html;
    text.LoadFromJson(Json{{"html", "t.txt"}});
    QImage page(200, 150, QImage::Format_RGB32);
    QPainter painter(&page);
    text.paint(&painter, nullptr, nullptr);
  }
  [[nodiscard]] QSize Picture(const QString& src) {
    return text.TextControl().resource(QTextDocument::ImageResource, QUrl(src)).value<QImage>().size();
  }
  TMTextObject text{nullptr, nullptr};
};

TEST(TMTextObjectHtml, PicturesComeOnlyFromTheWorkingFolder) {
  testing::TempBuffer buffer;
  QImage red(40, 30, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(buffer.Path() + "red.png")));
  ASSERT_EQ(::mkfifo((buffer.Path() + "pipe.png").c_str(), 0600), 0);
  EXPECT_EQ(LoadedText(buffer, "<p><img src=\"red.png\"></p>").Picture("red.png"), QSize(40, 30));
  // Each of these used to be read: /dev/zero until memory ran out, the pipe for ever.
  for (const char* src : {"/dev/zero", "file:///dev/zero", "../../../../dev/zero", "/etc/passwd", "pipe.png"}) {
    LoadedText loaded(buffer, std::string("<p>before<img src=\"") + src + "\">after</p>");
    EXPECT_EQ(loaded.Picture(src), QSize(1, 1)) << src;
    EXPECT_EQ(loaded.text.TextControl().toPlainText(), QString("before") + QChar::ObjectReplacementCharacter + "after");
  }
  LoadedText sheet(buffer, R"(<link rel="stylesheet" type="text/css" href="/dev/zero"/><p>styled</p>)");
  EXPECT_EQ(sheet.text.TextControl().toPlainText(), "styled");
}

TEST(TMTextObjectHtml, NestedTablesAreBoundedKeepingTheText) {
  testing::TempBuffer buffer;
  std::string html;
  for (int level = 0; level < 20; ++level) html += "<table><tr><td>";
  html += "deep text";
  LoadedText loaded(buffer, html);
  EXPECT_EQ(TableNesting(loaded.text.TextControl().rootFrame()), kMaxTableNesting);
  EXPECT_TRUE(loaded.text.TextControl().toPlainText().contains("deep text"));
}

}  // namespace
}  // namespace qz::editor
