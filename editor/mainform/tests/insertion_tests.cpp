/*
 * Checks how objects get onto a page, from picture and shape files given by path and from the tool
 * buttons, where the picture button takes its file from prepared dialog answers. Small helpers
 * write the files into the test's folder. The tests then compare the messages shown, the page's
 * objects with their ids, and its undo records, so a refused file must leave the page and its
 * records as they were.
 */
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QToolButton>

#include "editor/document/page.h"
#include "editor/gif/tests/gif_writer.h"
#include "editor/mainform/object_insertion.h"
#include "editor/mainform/tests/main_form_fixture.h"
#include "editor/objects/image_object.h"
#include "editor/objects/path_object.h"

namespace qz::editor::testing {
namespace {

// A PNG picture padded with zero bytes to exactly `size` bytes (the decoder stops at its end).
void WritePicture(const QString& path, qint64 size) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  // A failed assertion leaves only this helper, so the caller would go on without a file; size
  // must be at least the encoded length.
  ASSERT_LE(bytes.size(), size);
  bytes.append(QByteArray(size - bytes.size(), '\0'));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

void WriteText(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

// A GIF of one frame.
QByteArray DotGif() {
  GifFile gif = MakeFile(3, 2, {0xFFFFFF, 0xFF0000}, 0);
  // Six palette indexes fill the 3 by 2 picture, one for each pixel.
  gif.images.push_back(MakeImage(0, 0, 3, 2, {0, 1, 0, 1, 0, 1}));
  return QByteArray::fromStdString(WriteGif(gif));
}

const QByteArray kStarSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
    "<path d=\"M5 0L6.5 3.5L10 4L7.5 6.5L8 10L5 8.5L2 10L2.5 6.5L0 4L3.5 3.5Z\"/></svg>";

class InsertionTest : public MainFormTest {
 protected:
  // Looks the page up on every call and dereferences it, so it must not be called while the
  // document has no current page.
  TMPage& Page() { return *form->CurrentPage(); }
  std::vector<QString> Messages() const {
    std::vector<QString> texts;
    for (const auto& shown : dialogs.shown) texts.push_back(shown.text);
    return texts;
  }
};

TEST_F(InsertionTest, PictureFilesAreTakenUpToTwoMegabytesAndOnlyWhenTheyShow) {
  // The messages are the full list expected, in order; the missing file is refused with none.
  struct Case {
    const char* name;
    std::function<void(const QString&)> write;
    bool added;
    std::vector<QString> messages;
  };
  const std::vector<Case> cases = {
      {"exact.png", [](const QString& path) { WritePicture(path, kMaxPictureBytes); }, true, {}},
      {"over.png", [](const QString& path) { WritePicture(path, kMaxPictureBytes + 1); }, false,
       {QString::fromUtf8(kPictureTooLarge)}},
      {"notes.png", [](const QString& path) { WriteText(path, "not a picture"); }, false,
       {QStringLiteral("文件格式错误！")}},
      {"dot.gif", [](const QString& path) { WriteText(path, DotGif()); }, true, {}},
      {"notes.gif", [](const QString& path) { WriteText(path, "GIF89a but nothing more"); }, false,
       {QStringLiteral("文件格式错误！")}},
      {"missing.png", [](const QString&) {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder.filePath(QString::fromLatin1(c.name));
    c.write(path);
    dialogs.shown.clear();
    // Objects added by earlier cases stay on the page, so the counts are taken anew for each case
    // and only the growth is checked.
    const int records = Page().OpIndex();
    const std::size_t objects = Page().Objects().size();

    EXPECT_EQ(form->Insertion().InsertPictureFile(path), c.added);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(Page().Objects().size(), objects + (c.added ? 1 : 0));
    EXPECT_EQ(Page().OpIndex(), records + (c.added ? 1 : 0));
    if (c.added) {
      const auto* image = dynamic_cast<TMImageObject*>(Page().Objects().back());
      ASSERT_NE(image, nullptr);
      // The PNG passes by its size; the GIF, 3 by 2, passes by its single frame.
      EXPECT_TRUE(image->Picture().size() == QSize(40, 30) || image->FrameCount() == 1);
      // Refused files use up no id: exact.png gets 1 and dot.gif gets 2, although two files were
      // refused between them.
      EXPECT_EQ(image->Id(), static_cast<int>(Page().Objects().size()));
    }
  }
}

TEST_F(InsertionTest, ToolButtonsAddObjectsWithFreshIdsEachUndoneInOneStep) {
  const QString picture = folder.filePath("board.png");
  WritePicture(picture, 2000);
  const QString shape = folder.filePath("star.svg");
  WriteText(shape, kStarSvg);
  // One answer is enough, since only the picture button asks for a file here; the shape is handed
  // over by path.
  files.answers = {picture};

  const int start = Page().OpIndex();
  form->btn_NewBoard->click();
  form->btn_NewText->click();
  form->btn_NewImage->click();
  ASSERT_TRUE(form->Insertion().InsertShapeFile(shape));

  EXPECT_EQ(files.openFilters,
            std::vector<QString>{QStringLiteral("*.gif;*.png;*.jpg;*.bmp;*jpeg|*.gif;*.png;*.jpg;*.jpeg;*.bmp")});
  const std::vector<const char*> classes = {"TMBoardObject", "TMTextObject", "TMImageObject", "TMPathObject"};
  ASSERT_EQ(Page().Objects().size(), classes.size());
  for (std::size_t i = 0; i < classes.size(); ++i) {
    EXPECT_EQ(Page().Objects()[i]->ClassName(), classes[i]);
    EXPECT_EQ(Page().Objects()[i]->Id(), static_cast<int>(i) + 1);
  }
  EXPECT_EQ(Page().OpIndex(), start + 4);
  EXPECT_FALSE(dynamic_cast<TMPathObject*>(Page().Objects()[3])->PathData().empty());

  // Each insertion is one undo step, recorded once the object holds its file.
  for (std::size_t left = classes.size(); left > 0; --left) {
    ASSERT_TRUE(form->Document().Undo());
    EXPECT_EQ(Page().Objects().size(), left - 1);
  }
  // Three of the four steps are redone, so the picture comes last again, with id 3, and must hold
  // its pixels, not just its place.
  ASSERT_TRUE(form->Document().Redo());
  ASSERT_TRUE(form->Document().Redo());
  ASSERT_TRUE(form->Document().Redo());
  const auto* image = dynamic_cast<TMImageObject*>(Page().Objects().back());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Id(), 3);
  EXPECT_FALSE(image->Picture().isNull());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(InsertionTest, NothingIsAddedWithoutAPageAFileOrAShape) {
  const QString bad = folder.filePath("bad.svg");
  WriteText(bad, "<svg xmlns=\"http://www.w3.org/2000/svg\"><circle r=\"3\"/></svg>");
  // No answer is queued, so the dialog opens, leaves its filter in the list and yields no file;
  // that is the one filter counted below.
  form->btn_NewImage->click();  // dialog cancelled
  EXPECT_FALSE(form->Insertion().InsertShapeFile(folder.filePath("gone.svg")));
  EXPECT_FALSE(form->Insertion().InsertShapeFile(folder.path()));  // a folder is no file
  EXPECT_FALSE(form->Insertion().InsertShapeFile(bad));
  EXPECT_TRUE(Page().Objects().empty());
  EXPECT_EQ(files.openFilters.size(), 1u);
  ASSERT_EQ(Messages().size(), 1u);  // only the shape without a path says why

  // Kept so that the page can be put back: Page() dereferences the current page, and the last
  // check needs it to see that nothing was added.
  TMPage* const page = form->CurrentPage();
  form->Document().CurPage = nullptr;
  const QString picture = folder.filePath("p.png");
  WritePicture(picture, 500);
  // An answer is ready this time, so a cancelled dialog cannot be the reason that no picture is
  // added.
  files.answers = {picture};
  form->btn_NewBoard->click();
  form->btn_NewText->click();
  form->btn_NewImage->click();
  EXPECT_FALSE(form->Insertion().InsertPictureFile(picture));
  EXPECT_EQ(files.openFilters.size(), 1u);  // no dialog without a page
  form->Document().CurPage = page;
  EXPECT_TRUE(Page().Objects().empty());
}

}  // namespace
}  // namespace qz::editor::testing
