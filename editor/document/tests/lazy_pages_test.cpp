// Pages of an opened handout are read when first shown or asked for. A page read late looks and
// saves exactly as one read at open, whatever document or mode the process used meanwhile.
#include <QImage>
#include <QPainter>
#include <map>

#include "editor/archive/safe_extractor.h"
#include "editor/document/board_object.h"
#include "editor/document/handout_file.h"
#include "editor/document/page.h"
#include "editor/document/tests/document_fixture.h"
#include "editor/objects/image_object.h"
#include "editor/objects/path_object.h"
#include "editor/objects/text_object.h"
#include "platform/file_io.h"

namespace qz::editor {
namespace {

namespace fs = std::filesystem;
using testing::DocumentTest;

// A document on a scene of its own, the page area as large as the fixture's.
struct Shown {
  QGraphicsScene scene;
  QGraphicsRectItem* area = scene.addRect(0, 0, 1000, 750, Qt::NoPen);
  TLumora doc{area};
  explicit Shown(const std::string& folder) { doc.ClearBuffer(folder); }

  // The scene drawn as a window shows it: the current page only.
  [[nodiscard]] QImage Picture() {
    QImage image(1000, 750, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 1000, 750), QRectF(0, 0, 1000, 750));
    return image;
  }
};

// Every file of an archive with its bytes.
std::map<std::string, std::string> Contents(const std::string& archive, const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& name : archive::ExtractZip(archive, folder)) files[name] = ReadWholeFile(folder + "/" + name);
  return files;
}

class LazyPagesTest : public DocumentTest {
 protected:
  // A JPEG picture file of a smooth pattern in its own colours.
  std::string Photo(const std::string& name, int shade) {
    QImage picture(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb((x + shade) % 256, (y * 2) % 256, shade));
    }
    picture.save(QString::fromStdString(Path(name)), "JPG", 85);
    return Path(name);
  }

  // Three pages: boards of 19 and 13 lines with moves, JPEG pictures, texts and a background;
  // saved as lesson.pts.
  std::string WriteLesson() {
    for (int p = 0; p < 3; ++p) {
      doc_->MakeAPage();
      doc_->ActivePage(p);
      TMBoardObject* board = doc_->AddBoard();
      board->SetId(p * 10 + 1);
      board->SetBounds({40.0 + p * 30, 60, 360, 360});
      board->BeginEdit();
      if (p == 2) board->Board().SetBoardSize(13);
      for (std::string click : {"STEP DD", "STEP FF", "STEP DF", "STEP CC"}) board->OnBoardCommand(click);
      board->EndEdit();
      TMImageObject* image = doc_->AddImage();
      image->SetId(p * 10 + 2);
      image->LoadImageFromFile(Photo("photo" + std::to_string(p) + ".jpg", 60 * p));
      image->SetBounds({450, 80, 400, 300});
      TMTextObject* text = doc_->AddText();
      text->SetId(p * 10 + 3);
      text->SetBounds({450, 420, 300, 120});
      text->BeginEdit();
      text->SetText(QString("<p>第%1页 text</p>").arg(p + 1));
      text->EndEdit();
    }
    doc_->GetPage(1)->SetBackground(Photo("wood.jpg", 200));
    doc_->SaveToFile(Path("lesson.pts"));
    return Path("lesson.pts");
  }
};

// One document reads every page right at open, the other only the page it shows; then the
// process works in another folder and in view mode while the second reads its other pages on
// showing them. Both show the same pixels, and the late pages keep the design mode they were
// opened in.
TEST_F(LazyPagesTest, APageReadWhenFirstShownLooksAsOneReadAtOpen) {
  const std::string lesson = WriteLesson();
  Shown atOpen(Path("at-open")), late(Path("late"));
  ASSERT_TRUE(atOpen.doc.LoadFromFile(lesson));
  for (int p = 0; p < atOpen.doc.PageCount(); ++p) atOpen.doc.GetPage(p)->Build();
  ASSERT_TRUE(late.doc.LoadFromFile(lesson));
  late.doc.ActivePage(0);
  late.doc.Resize();
  late.doc.EndEditAllObjects();
  EXPECT_FALSE(late.doc.GetPage(0)->Waiting());
  EXPECT_TRUE(late.doc.GetPage(1)->Waiting());
  EXPECT_TRUE(late.doc.GetPage(2)->Waiting());

  Shown other(Path("other"));
  auto& context = EditorContext::Instance();
  context.BufferPath = other.doc.WorkingFolder();
  context.IsDesignMode = false;
  late.doc.GetPage(1)->Build();  // asked for, not shown
  context.IsDesignMode = true;
  for (int p : {1, 2, 0}) {
    atOpen.doc.ActivePage(p);
    late.doc.ActivePage(p);
    const QImage expected = atOpen.Picture();
    EXPECT_EQ(late.Picture(), expected) << "page " << p;
    if (const QString out = qEnvironmentVariable("QZ_EDITOR_PNG_DIR"); !out.isEmpty()) {
      expected.save(out + QString("/lazy_page%1.png").arg(p));
    }
  }
  EXPECT_EQ(context.BufferPath, other.doc.WorkingFolder());
  for (int p = 0; p < 3; ++p) {
    for (TMObject* object : late.doc.GetPage(p)->Objects()) {
      EXPECT_TRUE(object->Geometry().EnableDrag) << "page " << p << " object " << object->Id();
    }
  }
  auto* board = dynamic_cast<TMBoardObject*>(late.doc.GetPage(2)->FindObject(21));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->Board().BoardSize(), 13);
  EXPECT_EQ(board->Record().GetTotalSteps(), 4);
}

// A save after showing one page writes every page: the same "main.json" and the same files as a
// save after reading all of them, and as the file that was opened.
TEST_F(LazyPagesTest, SaveAfterShowingOnePageWritesEveryPageAsAFullOpen) {
  const std::string lesson = WriteLesson();
  Shown full(Path("full")), partial(Path("partial"));
  ASSERT_TRUE(full.doc.LoadFromFile(lesson));
  for (int p = 0; p < full.doc.PageCount(); ++p) full.doc.ActivePage(p);
  full.doc.SaveToFile(Path("full.pts"));
  ASSERT_TRUE(partial.doc.LoadFromFile(lesson));
  partial.doc.ActivePage(0);
  partial.doc.SaveToFile(Path("partial.pts"));

  const auto opened = Contents(lesson, Path("x-opened"));
  const auto saved = Contents(Path("partial.pts"), Path("x-partial"));
  EXPECT_EQ(saved, Contents(Path("full.pts"), Path("x-full")));
  ASSERT_EQ(saved.size(), opened.size());
  EXPECT_EQ(saved.at("main.json"), opened.at("main.json"));
  for (const auto& [name, bytes] : opened) EXPECT_TRUE(saved.contains(name)) << name;
}

// What walks every page sees the pages not shown yet: the files they use, their JSON, their
// objects, an undo step on one of them.
TEST_F(LazyPagesTest, WalksOverThePagesSeeThePagesNotShownYet) {
  const std::string lesson = WriteLesson();
  Json written = Json::object();
  doc_->SaveToJson(written);
  const std::string picture = dynamic_cast<TMImageObject*>(doc_->GetPage(2)->FindObject(22))->FileName();

  Shown opened(Path("opened"));
  ASSERT_TRUE(opened.doc.LoadFromFile(lesson));
  opened.doc.ActivePage(0);
  EXPECT_TRUE(opened.doc.ContainsRes(picture));
  EXPECT_FALSE(opened.doc.GetPage(1)->Waiting()) << "the search went through page 1";
  Json json = Json::object();
  opened.doc.SaveToJson(json);
  EXPECT_EQ(json["pages"], written["pages"]);

  ASSERT_TRUE(opened.doc.LoadFromFile(lesson));
  TMPage* last = opened.doc.GetPage(2);
  ASSERT_TRUE(last->Waiting());
  EXPECT_EQ(last->GetAnimationOrder().size(), 0u);
  EXPECT_EQ(last->Objects().size(), 3u);
  last->AddRecord();
  last->FindObject(22)->SetBounds({0, 0, 40, 30});
  last->AddRecord();
  EXPECT_TRUE(last->Undo());
  EXPECT_EQ(last->FindObject(22)->DesignWidth(), 400);
}

// A picture or shape whose file cannot be decoded leaves its object empty when its page is read:
// the objects after it still load, and a save writes "main.json" and every file back unchanged,
// the shape's snapshot included.
TEST_F(LazyPagesTest, UndecodableFilesLeaveTheirObjectsEmptyAndAreSavedBack) {
  doc_->MakeAPage();
  doc_->ActivePage(0);
  TMImageObject* image = doc_->AddImage();
  image->SetId(1);
  image->LoadImageFromFile(Photo("photo.jpg", 90));
  ReplaceFile(Path("shape.svg"), R"(<svg><path d="M0 0 L90 90 L0 90 Z"/></svg>)");
  TMPathObject* shape = doc_->AddPath();
  shape->SetId(2);
  shape->SetBounds({100, 100, 200, 200});
  shape->LoadFromFile(Path("shape.svg"));
  TMTextObject* text = doc_->AddText();
  text->SetId(3);
  text->BeginEdit();
  text->SetText("<p>after the damage</p>");
  text->EndEdit();
  doc_->SaveToFile(Path("good.pts"));

  const std::string damaged = Path("damaged");
  const std::vector<std::string> names = archive::ExtractZip(Path("good.pts"), damaged);
  ASSERT_EQ(names.size(), 5u) << "main.json, picture, shape, its snapshot, text";
  ReplaceFile(damaged + "/" + image->FileName(), "no picture");
  ReplaceFile(damaged + "/" + shape->FileName(), "<svg>no path</svg>");
  WriteFolderArchive(damaged, names, Path("damaged.pts"));

  Shown opened(Path("opened"));
  ASSERT_TRUE(opened.doc.LoadFromFile(Path("damaged.pts")));
  TMPage* page = opened.doc.ActivePage(0);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(dynamic_cast<TMImageObject*>(page->FindObject(1))->Picture().isNull());
  EXPECT_TRUE(dynamic_cast<TMPathObject*>(page->FindObject(2))->Path().isEmpty());
  EXPECT_TRUE(dynamic_cast<TMTextObject*>(page->FindObject(3))->Text().contains("after the damage"));

  opened.doc.SaveToFile(Path("saved.pts"));
  const auto saved = Contents(Path("saved.pts"), Path("x-saved"));
  const auto written = Contents(Path("damaged.pts"), Path("x-damaged"));
  EXPECT_EQ(saved.size(), written.size());
  EXPECT_EQ(saved.at("main.json"), written.at("main.json"));
  for (const auto& [name, bytes] : written) EXPECT_TRUE(saved.contains(name) && saved.at(name) == bytes) << name;
}

}  // namespace
}  // namespace qz::editor
