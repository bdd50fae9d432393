// Pages of an opened handout are read when first shown or asked for. A page read late looks and
// saves exactly as one read at open, whatever document or mode the process used meanwhile.
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>
#include <functional>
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
#include "record/testing/python_script.h"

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

// A page read only to be listed or saved reads none of its boards' pictures: a board reads them
// when it is first drawn.
TEST_F(LazyPagesTest, BoardsReadTheirPicturesWhenFirstDrawn) {
  const std::string lesson = WriteLesson();
  Shown opened(Path("opened"));
  ASSERT_TRUE(opened.doc.LoadFromFile(lesson));
  std::vector<TMBoardObject*> boards;
  for (int p = 0; p < opened.doc.PageCount(); ++p) {
    for (TMObject* object : opened.doc.GetPage(p)->Objects()) {
      if (auto* board = dynamic_cast<TMBoardObject*>(object)) boards.push_back(board);
    }
  }
  ASSERT_EQ(boards.size(), 3u);
  for (TMBoardObject* board : boards) EXPECT_TRUE(board->Board().Pictures.blackimg.isNull()) << board->Id();
  opened.doc.ActivePage(1);
  (void)opened.Picture();
  EXPECT_TRUE(boards[0]->Board().Pictures.blackimg.isNull());
  EXPECT_FALSE(boards[1]->Board().Pictures.blackimg.isNull());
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

// Pictures and shapes count against the document's budget as their pages are built, whenever that
// is: what does not fit in what is left stays empty, the user is told once per open which limit
// was passed, and a save writes every file back. What a page's objects held goes back to the
// budget with them (an undo rebuilds the page to the same picture; a new open starts afresh).
TEST_F(LazyPagesTest, PicturesAndShapesBeyondTheBudgetStayEmptyAndAreSavedBack) {
  const std::string folder = Path("budget");
  fs::create_directories(folder);
  // A 43-byte GIF of one pixel on a 362 x 362 screen: a frame and the frame shown, 262,088 pixels.
  ReplaceFile(folder + "/screen.gif", std::string("GIF89a\x6a\x01\x6a\x01\x80\0\0\0\0\0\xff\xff\xff"
                                                  "\x21\xf9\x04\0\0\0\0\0,\0\0\0\0\x01\0\x01\0\0"
                                                  "\x02\x02\x44\x01\0;", 43));
  QImage still(100, 100, QImage::Format_RGB32);
  still.fill(Qt::blue);
  still.save(QString::fromStdString(folder + "/still.png"));
  const auto repeated = [](const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += part;
    return text;
  };
  ReplaceFile(folder + "/arcs.svg", "<svg><path d=\"M0 0 " + repeated("a9 9 0 1 1 1 0 ", 200) + "\"/></svg>");
  ReplaceFile(folder + "/lines.svg", "<svg><path d=\"M0 0 " + repeated("L90 0 L0 90 ", 250) + "\"/></svg>");
  const auto object = [](const char* kind, int id, const char* file) {
    return std::string(R"({"class":")") + kind + R"(","id":")" + std::to_string(id) +
           R"(","x":"0","y":"0","width":"100","height":"100","imagename":")" + file + R"(","fillcolor":"4278190080"})";
  };
  const std::string main = R"({"width":"1000","height":"750","pages":[{"contents":[)" +
                           object("TMImageObject", 1, "still.png") + "," + object("TMImageObject", 2, "screen.gif") +
                           "," + object("TMPathObject", 3, "arcs.svg") + R"(]},{"contents":[)" +
                           object("TMImageObject", 4, "screen.gif") + "," + object("TMImageObject", 5, "still.png") +
                           "," + object("TMPathObject", 6, "lines.svg") + "]}]}";
  ReplaceFile(folder + "/main.json", main);
  const std::vector<std::string> names = {"main.json", "still.png", "screen.gif", "arcs.svg", "lines.svg"};
  WriteFolderArchive(folder, names, Path("budget.pts"));

  Shown opened(Path("opened"));
  HandoutLimits& limits = opened.doc.Limits();
  limits.pixels = 2 * 10000 + 262088 + 5000;  // both stills and one GIF
  limits.segments = 1000;                     // the arcs (801 segments), not the lines too (501)
  std::vector<QString> told;
  opened.doc.TellLimit = [&](const QString& text) { told.push_back(text); };
  ASSERT_TRUE(opened.doc.LoadFromFile(Path("budget.pts")));
  const auto image = [&](int page, int id) {
    return dynamic_cast<TMImageObject*>(opened.doc.GetPage(page)->FindObject(id));
  };
  const auto shape = [&](int page, int id) { return dynamic_cast<TMPathObject*>(opened.doc.GetPage(page)->FindObject(id)); };
  opened.doc.ActivePage(0);
  EXPECT_FALSE(image(0, 1)->Picture().isNull());
  EXPECT_EQ(image(0, 2)->FrameCount(), 1);
  EXPECT_FALSE(shape(0, 3)->Path().isEmpty());
  EXPECT_TRUE(told.empty());
  opened.doc.ActivePage(1);  // built late, against what the first page holds
  const auto checkSecondPage = [&] {
    EXPECT_EQ(image(1, 4)->FrameCount(), 0);
    EXPECT_TRUE(image(1, 4)->Picture().isNull());
    EXPECT_FALSE(image(1, 5)->Picture().isNull());
    EXPECT_TRUE(shape(1, 6)->Path().isEmpty());
  };
  checkSecondPage();
  const std::vector<QString> messages = {
      QString::fromStdString(LimitMessage(HandoutLimit::Pixels, limits.pixels)),
      QString::fromStdString(LimitMessage(HandoutLimit::Segments, limits.segments))};
  EXPECT_EQ(told, messages);

  TMPage* second = opened.doc.GetPage(1);
  second->AddRecord();
  second->FindObject(5)->SetBounds({10, 10, 50, 50});
  second->AddRecord();
  ASSERT_TRUE(opened.doc.Undo());
  checkSecondPage();
  EXPECT_EQ(told, messages);

  opened.doc.SaveToFile(Path("saved.pts"));
  const auto saved = Contents(Path("saved.pts"), Path("x-saved"));
  const auto written = Contents(Path("budget.pts"), Path("x-written"));
  for (const auto& [name, bytes] : written) {
    if (name != "main.json") {
      EXPECT_TRUE(saved.contains(name) && saved.at(name) == bytes) << name;
    }
  }
  Json reread = DecodeMainJson(saved.at("main.json"));
  EXPECT_EQ(reread["pages"][1]["contents"][0]["imagename"], "screen.gif");
  EXPECT_EQ(reread["pages"][1]["contents"][2]["imagename"], "lines.svg");

  // Everything goes back with the pages: the same handout opens as it did, and is told again.
  ASSERT_TRUE(opened.doc.LoadFromFile(Path("budget.pts")));
  for (int p : {0, 1}) opened.doc.ActivePage(p);
  EXPECT_EQ(image(0, 2)->FrameCount(), 1);
  checkSecondPage();
  EXPECT_EQ(told.size(), 4u);
  opened.doc.ClearAll();
  EXPECT_EQ(HandoutBudget::Left(opened.doc.Budget(), HandoutBudget::Kind::Pixels), limits.pixels);
  EXPECT_EQ(HandoutBudget::Left(opened.doc.Budget(), HandoutBudget::Kind::Segments), limits.segments);
}

// A text's pictures count against the same budget as picture objects, each decoded once and each
// use at the size it is drawn: texts cannot hold more pixels than the whole handout may.
TEST_F(LazyPagesTest, PicturesInTextsCountAgainstTheBudget) {
  const std::string folder = Path("texts");
  fs::create_directories(folder);
  QImage still(100, 100, QImage::Format_RGB32);
  still.fill(Qt::blue);
  still.save(QString::fromStdString(folder + "/still.png"));
  std::string contents;
  std::vector<std::string> names = {"main.json", "still.png"};
  for (int id = 1; id <= 3; ++id) {
    const std::string file = "t" + std::to_string(id) + ".txt";
    ReplaceFile(folder + "/" + file, "<p>picture <img src=\"still.png\"></p>");
    names.push_back(file);
    contents += std::string(contents.empty() ? "" : ",") + R"({"class":"TMTextObject","id":")" + std::to_string(id) +
                R"(","x":"0","y":"0","width":"200","height":"150","html":")" + file + R"("})";
  }
  ReplaceFile(folder + "/main.json", R"({"width":"1000","height":"750","pages":[{"contents":[)" + contents + "]}]}");
  WriteFolderArchive(folder, names, Path("texts.pts"));

  Shown opened(Path("opened"));
  opened.doc.UseWorkingFolder();       // where texts read their pictures, as the window sets it
  opened.doc.Limits().pixels = 45000;  // two of the three pictures, decoded and drawn once each
  ASSERT_TRUE(opened.doc.LoadFromFile(Path("texts.pts")));
  opened.doc.ActivePage(0);
  std::vector<QSize> shown;
  for (int id = 1; id <= 3; ++id) {
    auto* text = dynamic_cast<TMTextObject*>(opened.doc.GetPage(0)->FindObject(id));
    ASSERT_NE(text, nullptr);
    shown.push_back(text->TextControl().resource(QTextDocument::ImageResource, QUrl("still.png")).value<QImage>().size());
  }
  EXPECT_EQ(shown, (std::vector<QSize>{{100, 100}, {100, 100}, {1, 1}}));
  EXPECT_EQ(HandoutBudget::Left(opened.doc.Budget(), HandoutBudget::Kind::Pixels), 5000u);
  opened.doc.ClearAll();
  EXPECT_EQ(HandoutBudget::Left(opened.doc.Budget(), HandoutBudget::Kind::Pixels), 45000u);
}

// Every file of an archive but "main.json" is in the other archive with the same bytes.
void ExpectFilesSavedBack(const std::map<std::string, std::string>& written, const std::map<std::string, std::string>& saved) {
  for (const auto& [name, bytes] : written) {
    if (name != "main.json") {
      EXPECT_TRUE(saved.contains(name) && saved.at(name) == bytes) << name;
    }
  }
  EXPECT_EQ(saved.size(), written.size());
}

// Hostile pictures at a fortieth of their size (make_hostile_handouts.py costly): two texts showing
// four 100 x 100 PNG pictures each; two texts, and two picture objects, showing a GIF whose 1 x 1
// screen holds a 200 x 200 frame. A picture is charged what its header tells decoding it takes
// (the GIF's frame, not its screen) before it is decoded, whether a text or a picture object shows
// it, and a text's every use of a picture what it draws (the first text's three pictures and their
// uses fill the budget; each text's GIF draws one pixel): what does not fit is left empty and the
// user is told once; a picture object's file is saved back.
TEST_F(LazyPagesTest, PicturesAreChargedWhatTheirHeadersTellBeforeDecoding) {
  const std::string folder = Path("costly");
  fs::create_directories(folder);
  qz::test::RunPythonScript("editor/document/tests/make_hostile_handouts.py", "'" + folder + "' costly 40");
  struct Case {
    const char* file;
    std::vector<const char*> pictures;  // of each text
    std::vector<int> shown;             // pictures (frames) shown by objects 1 and 2
    std::uint64_t left;
  };
  const std::vector<Case> cases = {
      {"text-pictures.pts", {"p0.png", "p1.png", "p2.png", "p3.png"}, {3, 0}, 0},
      {"text-gif.pts", {"frame.gif"}, {1, 0}, 60000 - 40000 - 2},
      {"gif-frame.pts", {}, {1, 0}, 60000 - 40000 - 1},  // the frame, and the 1 x 1 frame shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Shown opened(Path(std::string("open-") + c.file));
    opened.doc.UseWorkingFolder();  // where texts read their pictures, as the window sets it
    opened.doc.Limits().pixels = 60000;
    std::vector<QString> told;
    opened.doc.TellLimit = [&](const QString& text) { told.push_back(text); };
    ASSERT_TRUE(opened.doc.LoadFromFile(folder + "/" + c.file));
    opened.doc.ActivePage(0);
    for (int paint = 0; paint < 2; ++paint) (void)opened.Picture();  // texts read pictures when drawn
    std::vector<int> shown;
    for (int id : {1, 2}) {
      TMObject* object = opened.doc.GetPage(0)->FindObject(id);
      if (auto* image = dynamic_cast<TMImageObject*>(object)) shown.push_back(image->FrameCount());
      if (auto* text = dynamic_cast<TMTextObject*>(object)) {
        int pictures = 0;
        for (const char* name : c.pictures) {
          const QImage picture = text->TextControl().resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
          pictures += qAlpha(picture.pixel(0, 0)) > 0 ? 1 : 0;  // what is left out is one transparent pixel
        }
        shown.push_back(pictures);
      }
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(HandoutBudget::Left(opened.doc.Budget(), HandoutBudget::Kind::Pixels), c.left);
    EXPECT_EQ(told, std::vector<QString>{QString::fromStdString(LimitMessage(HandoutLimit::Pixels, 60000))});
    if (c.pictures.empty()) {
      opened.doc.SaveToFile(Path(std::string("saved-") + c.file));
      ExpectFilesSavedBack(Contents(folder + "/" + c.file, Path(std::string("x-written-") + c.file)),
                           Contents(Path(std::string("saved-") + c.file), Path(std::string("x-saved-") + c.file)));
    }
  }
}

// Hostile shapes at a tenth of their size (make_hostile_handouts.py costly), each within the
// segment limit: 9,999 random lines, 1,000 lines drawn 500 pixels wide, 9,999 random curves. Each
// costs Qt seconds to draw, far past the drawing limit: it is left empty without being drawn (its
// snapshot is not written either), the user is told once, and a save writes its file back.
TEST_F(LazyPagesTest, ShapesBeyondTheDrawingLimitAreNotDrawnAndAreSavedBack) {
  const std::string folder = Path("costly");
  fs::create_directories(folder);
  qz::test::RunPythonScript("editor/document/tests/make_hostile_handouts.py", "'" + folder + "' costly 10");
  for (const char* file : {"lines-random.pts", "lines-wide.pts", "curves.pts"}) {
    SCOPED_TRACE(file);
    Shown opened(Path(std::string("open-") + file));
    std::vector<QString> told;
    opened.doc.TellLimit = [&](const QString& text) { told.push_back(text); };
    ASSERT_TRUE(opened.doc.LoadFromFile(folder + "/" + file));
    opened.doc.ActivePage(0);
    auto* shape = dynamic_cast<TMPathObject*>(opened.doc.GetPage(0)->FindObject(1));
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->Path().isEmpty());
    EXPECT_FALSE(fs::exists(opened.doc.WorkingFolder() + shape->PngFileName()));
    const HandoutLimits& limits = opened.doc.Limits();
    EXPECT_EQ(told, std::vector<QString>{QString::fromStdString(LimitMessage(HandoutLimit::Drawing, limits.drawing))});
    EXPECT_EQ(HandoutBudget::Left(opened.doc.Budget(), HandoutBudget::Kind::Drawing), limits.drawing);
    opened.doc.SaveToFile(Path(std::string("saved-") + file));
    ExpectFilesSavedBack(Contents(folder + "/" + file, Path(std::string("x-written-") + file)),
                         Contents(Path(std::string("saved-") + file), Path(std::string("x-saved-") + file)));
  }
}

// What drawing a shape costs grows with its size and stroke: a shape made larger or stroked wider
// than what is left of the drawing limit is no longer drawn (the user is told once) and gives its
// share back; made smaller again it is drawn again.
TEST_F(LazyPagesTest, ShapesArePricedAgainWhenResizedOrStrokedWider) {
  ReplaceFile(Path("star.svg"), R"(<svg><path d="M50 5 L61 39 L97 39 L68 60 L79 95 L50 73 L21 95 Z"/></svg>)");
  doc_->MakeAPage();
  doc_->ActivePage(0);
  std::vector<QString> told;
  doc_->TellLimit = [&](const QString& text) { told.push_back(text); };
  TMPathObject* shape = doc_->AddPath();
  shape->SetBounds({100, 100, 160, 160});
  shape->SetThinkness(2);
  shape->LoadFromFile(Path("star.svg"));
  HandoutLimits& limits = doc_->Limits();
  const std::uint64_t cost = limits.drawing - HandoutBudget::Left(doc_->Budget(), HandoutBudget::Kind::Drawing);
  ASSERT_GT(cost, 0u);
  limits.drawing = 2 * cost;
  // Whether the page shows the shape's black stroke, and what is left of the limit.
  const auto changed = [&](const std::function<void()>& change) {
    change();
    QImage page(1000, 750, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    scene_.render(&painter, QRectF(0, 0, 1000, 750), QRectF(0, 0, 1000, 750));
    painter.end();
    bool stroke = false;
    for (int y = 0; y < page.height() && !stroke; ++y) {
      for (int x = 0; x < page.width() && !stroke; ++x) {
        const QRgb pixel = page.pixel(x, y);
        stroke = qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
      }
    }
    return std::pair(stroke, HandoutBudget::Left(doc_->Budget(), HandoutBudget::Kind::Drawing));
  };
  using Seen = std::pair<bool, std::uint64_t>;
  EXPECT_EQ(changed([] {}), (Seen{true, limits.drawing - cost}));
  EXPECT_EQ(changed([&] { shape->SetBounds({100, 100, 480, 480}); }), (Seen{false, limits.drawing}));
  EXPECT_EQ(changed([&] { shape->SetBounds({100, 100, 160, 160}); }), (Seen{true, limits.drawing - cost}));
  EXPECT_EQ(changed([&] { shape->SetThinkness(1000); }), (Seen{false, limits.drawing}));
  EXPECT_EQ(changed([&] { shape->SetThinkness(2); }), (Seen{true, limits.drawing - cost}));
  EXPECT_EQ(told, std::vector<QString>{QString::fromStdString(LimitMessage(HandoutLimit::Drawing, limits.drawing))});
}

}  // namespace
}  // namespace qz::editor
