/*
 * Checks the picture, text and shape objects through their public methods: taking in files,
 * editing, playback, saving to JSON and reading back, and painting. testing::TempBuffer provides
 * the working folder, where file counts and bytes are checked, while source files lie in a
 * SourceFolder. EditorContext is one shared instance, so tests that set its hooks, editor or mode
 * hold a HookScope that resets them. RegisterKinds must run before an object is created from JSON.
 * Playback runs on a clock the test supplies, so its steps do not wait for real time.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QInputMethodEvent>
#include <QPainter>
#include <QProcess>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/core/editor_context.h"
#include "editor/core/editor_error.h"
#include "editor/core/resource_text.h"
#include "editor/gif/tests/gif_writer.h"
#include "editor/objects/image_object.h"
#include "editor/objects/path_object.h"
#include "editor/objects/text_object.h"
#include "editor/testing/temp_buffer.h"
#include "platform/ansi_codec.h"
#include "platform/file_io.h"

namespace qz::editor {
namespace {

namespace fs = std::filesystem;

// CreateAObjectFromJson finds a kind by its class name, so the factories must be known before a
// test reads JSON. Without an owner the new object belongs to the caller, and the tests put it in
// a unique_ptr.
void RegisterKinds() {
  RegisterMObjectClasses({
      {"TMImageObject", [](QGraphicsItem* o, QObject* m) -> TMObject* { return new TMImageObject(o, m); }},
      {"TMTextObject", [](QGraphicsItem* o, QObject* m) -> TMObject* { return new TMTextObject(o, m); }},
      {"TMPathObject", [](QGraphicsItem* o, QObject* m) -> TMObject* { return new TMPathObject(o, m); }},
  });
}

// Clears what a previous test may have left, and puts the context back on every way out of a test,
// including the early return of a failed ASSERT.
struct HookScope {
  HookScope() { EditorContext::Instance().Hooks = {}; }
  ~HookScope() {
    EditorContext::Instance().Hooks = {};
    EditorContext::Instance().IsDesignMode = true;
    EditorContext::Instance().HtmlEditor = nullptr;
  }
};

// Source files of a test live outside the working folder.
struct SourceFolder {
  QTemporaryDir dir;
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = dir.path().toStdString() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string WritePng(const std::string& name, QSize size, QColor colour) const {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    const std::string path = dir.path().toStdString() + "/" + name;
    image.save(QString::fromStdString(path), "PNG");
    return path;
  }
};

// Three frames of 4 x 2 pixels, filled with red, green and blue. Their delays of 0, 5 and 20
// hundredths of a second are played as 100, 50 and 200 milliseconds, which the timing tests below
// count on.
std::string ThreeFrameGif() {
  using namespace testing;
  GifFile file = MakeFile(4, 2, {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF}, 0);
  for (int delay : {0, 5, 20}) {
    // The image count before the push picks the palette index: 1, 2, then 3; index 0, white, stays
    // unused.
    GifImage image = MakeImage(0, 0, 4, 2, std::vector<std::uint8_t>(8, static_cast<std::uint8_t>(1 + file.images.size())));
    image.delay = delay;
    file.images.push_back(image);
  }
  return WriteGif(file);
}

std::size_t FilesIn(const std::string& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(TMImageObject, PicturesComeIntoTheWorkingFolder) {
  testing::TempBuffer buffer;
  SourceFolder source;
  TMImageObject image(nullptr, nullptr);
  // The capital extension checks that the working copy gets a lower-case one.
  image.LoadImageFromFile(source.WritePng("Photo.PNG", {30, 20}, Qt::red));
  EXPECT_TRUE(image.FileName().ends_with(".png")) << image.FileName();
  EXPECT_EQ(ReadWholeFile(buffer.Path() + image.FileName()), ReadWholeFile(source.dir.path().toStdString() + "/Photo.PNG"));
  EXPECT_EQ(image.Picture().size(), QSize(30, 20));
  EXPECT_FALSE(image.TimerActive());
  EXPECT_TRUE(image.ContainsRes("some/folder/" + image.FileName()));
  std::vector<std::string> names;
  image.GetResArr(names);
  EXPECT_EQ(names, std::vector<std::string>{image.FileName()});

  const std::string kept = image.FileName();
  try {
    image.LoadImageFromFile(source.Write("broken.png", "not a picture"));
    ADD_FAILURE() << "accepted";
  } catch (const EditorError& error) {
    EXPECT_STREQ(error.what(), "文件格式错误！");
  }
  EXPECT_EQ(image.FileName(), kept);
  EXPECT_EQ(FilesIn(buffer.Path()), 1u);  // nothing left behind by the refused picture
  image.LoadImageFromFile(source.dir.path().toStdString() + "/missing.png");
  EXPECT_EQ(image.FileName(), kept);

  // Reloaded from the document it shows the picture from the working folder.
  RegisterKinds();
  image.SetWrapMode("拉伸");
  const Json json = TMObject::SaveAObjectToJson(&image);
  std::unique_ptr<TMObject> copy(TMObject::CreateAObjectFromJson(json, nullptr, {}));
  auto* reloaded = dynamic_cast<TMImageObject*>(copy.get());
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->Picture().size(), QSize(30, 20));
  EXPECT_EQ(reloaded->GetWrapMode(), WrapMode::Stretch);
  EXPECT_EQ(TMObject::SaveAObjectToJson(reloaded), json);
}

TEST(TMImageObject, GifTiming) {
  testing::TempBuffer buffer;
  SourceFolder source;
  TMImageObject image(nullptr, nullptr);
  image.LoadImageFromFile(source.Write("anim.gif", ThreeFrameGif()));
  ASSERT_EQ(image.FrameCount(), 3);
  EXPECT_EQ(image.ActiveFrameIndex(), 0);
  EXPECT_TRUE(image.TimerActive());
  struct Case {
    float speedup;
    int intervals[3];
  };
  // The expected interval is the frame's time divided by the speed, cut to whole milliseconds,
  // with a floor of 3: 200 / 100 = 2 gives 3. At speed 0 the single nearest 0.001 is slightly
  // larger than it, so 100 ms gives about 99999.995, cut to 99999.
  for (const Case& c : {Case{1, {100, 50, 200}}, Case{2, {50, 25, 100}}, Case{100, {3, 3, 3}},
                        Case{0, {99999, 49999, 199999}}}) {  // 0 becomes 0.001 as a single
    image.SetSpeedup(c.speedup);
    for (int n = 0; n < 3; ++n) {
      image.SetActiveFrameIndex(n);
      EXPECT_EQ(image.GifInterval(), c.intervals[n]) << c.speedup << " frame " << n;
    }
  }
  // One past the last frame selects none: the index becomes -1 and the interval 0.
  image.SetActiveFrameIndex(3);
  EXPECT_EQ(image.ActiveFrameIndex(), -1);
  EXPECT_EQ(image.GifInterval(), 0);
}

TEST(TMImageObject, PlaybackFollowsTheClock) {
  testing::TempBuffer buffer;
  SourceFolder source;
  HookScope hooks;
  qint64 now = 0;
  TMImageObject image(nullptr, nullptr);
  // Captured by reference, so assigning to now moves the object's clock without any waiting.
  image.SetClock([&] { return now; });
  image.LoadImageFromFile(source.Write("anim.gif", ThreeFrameGif()));

  // In the editor the loaded picture holds its first frame until the mouse plays it.
  now = 5000;
  image.FrameTick();
  EXPECT_EQ(image.ActiveFrameIndex(), 0);

  image.Play();
  // Milliseconds since Play and the frame expected then. The frames last 100, 50 and 200, so they
  // change at 100, 150 and 350, where the first comes round again and lasts until 450.
  const std::pair<qint64, int> steps[] = {{99, 0}, {100, 1}, {149, 1}, {150, 2}, {349, 2}, {350, 0}, {450, 1}};
  for (const auto& [at, frame] : steps) {
    now = 5000 + at;
    image.FrameTick();
    EXPECT_EQ(image.ActiveFrameIndex(), frame) << at;
  }
  EXPECT_EQ(image.Picture().pixel(0, 0), 0xFF00FF00);  // frame 1 is green
  // Once switched off, a whole second passes, longer than the 350 of a full round, and frame 1
  // stays.
  image.SetGifEnabled(false);
  now += 1000;
  image.FrameTick();
  EXPECT_EQ(image.ActiveFrameIndex(), 1);
  image.Stop();
  EXPECT_FALSE(image.TimerActive());

  // In the viewer a picture read from the document plays at once.
  RegisterKinds();
  EditorContext::Instance().IsDesignMode = false;
  // Of its own, a picture's JSON holds the file name and wrap mode but not the switch turned off
  // above, so the copy can play.
  std::unique_ptr<TMObject> shown(
      TMObject::CreateAObjectFromJson(TMObject::SaveAObjectToJson(&image), nullptr, {}));
  auto* viewed = dynamic_cast<TMImageObject*>(shown.get());
  ASSERT_NE(viewed, nullptr);
  viewed->SetClock([&] { return now; });
  viewed->Play();  // restart on the test's clock
  EXPECT_TRUE(viewed->TimerActive());
  now += 100;
  viewed->FrameTick();
  EXPECT_EQ(viewed->ActiveFrameIndex(), 1);

  // A single frame keeps showing with the timer running; a truncated file keeps its frames.
  using namespace testing;
  GifFile single = MakeFile(2, 2, {0xFFFFFF, 0xFF0000}, 0);
  single.images = {MakeImage(0, 0, 2, 2, {1, 1, 1, 1})};
  TMImageObject still(nullptr, nullptr);
  still.SetClock([&] { return now; });
  still.LoadImageFromFile(source.Write("one.gif", WriteGif(single)));
  still.Play();
  now += 1000;
  still.FrameTick();
  EXPECT_EQ(still.ActiveFrameIndex(), 0);
  EXPECT_TRUE(still.TimerActive());
  const std::string bytes = ThreeFrameGif();
  TMImageObject cut(nullptr, nullptr);
  // 0x2C opens an image descriptor of ten bytes. The cut keeps the last one and two bytes after
  // it, so the third frame has no pixel data and only the two before it count.
  cut.LoadImageFromFile(source.Write("cut.gif", bytes.substr(0, bytes.rfind('\x2C') + 12)));
  EXPECT_EQ(cut.FrameCount(), 2);
}

TEST(TMTextObject, PlaceholderWritesNothing) {
  testing::TempBuffer buffer;
  HookScope hooks;
  RegisterKinds();
  TMTextObject text(nullptr, nullptr);
  EXPECT_EQ(text.Bounds().size(), QSizeF(200, 150));
  EXPECT_EQ(text.TextControl().toPlainText(), "双击编辑");
  EXPECT_EQ(text.TextControl().begin().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  int changes = 0;
  text.OnChange = [&] { ++changes; };
  // An edit that leaves the placeholder alone must not report a change or write a file; the JSON
  // then names no file and the copy shows the placeholder again.
  text.BeginEdit();
  text.EndEdit();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(FilesIn(buffer.Path()), 0u);
  const Json json = TMObject::SaveAObjectToJson(&text);
  EXPECT_EQ(json["html"], "");
  std::unique_ptr<TMObject> copy(TMObject::CreateAObjectFromJson(json, nullptr, {}));
  EXPECT_EQ(dynamic_cast<TMTextObject&>(*copy).TextControl().toPlainText(), "双击编辑");

  EditorContext::Instance().IsDesignMode = false;
  text.BeginEdit();  // no editing while presenting
  EXPECT_FALSE(text.Editing());
}

TEST(TMTextObject, EditsWriteNewFilesKeepingEveryCharacter) {
  testing::TempBuffer buffer;
  HookScope hooks;
  RegisterKinds();
  QWidget window;
  auto* editor = new QTextEdit(&window);
  editor->hide();
  EditorContext::Instance().HtmlEditor = editor;
  std::vector<std::string> calls;
  EditorContext::Instance().Hooks.OnShowFontEditor = [&](TMTextObject*) { calls.push_back("showFont"); };
  EditorContext::Instance().Hooks.OnHideFontEditor = [&] { calls.push_back("hideFont"); };

  TMTextObject text(nullptr, nullptr);
  int changes = 0;
  text.OnChange = [&] { ++changes; };
  text.BeginEdit();
  EXPECT_TRUE(text.Editing());
  EXPECT_FALSE(text.PanelVisible());
  EXPECT_EQ(editor->toPlainText(), "双击编辑");
  EXPECT_NE(editor->parentWidget(), &window);  // lent to the object
  // Chinese, an emoji, a Thai letter and an accented one: a mix the system code page should not
  // hold. The next line stops the test when it does, since keeping the characters would then prove
  // nothing.
  const QString words = QString::fromUtf8("围棋 \xF0\x9F\x98\x80 \xE0\xB8\x81 é");
  ASSERT_FALSE(AnsiCodec::System().CanEncode(words.toStdString()));
  editor->setHtml("<p><b>" + words + "</b></p>");
  text.EndEdit();
  EXPECT_EQ(editor->parentWidget(), &window);  // given back
  EXPECT_TRUE(editor->isHidden());
  EXPECT_TRUE(text.PanelVisible());
  EXPECT_EQ(calls, (std::vector<std::string>{"showFont", "hideFont"}));
  EXPECT_EQ(changes, 1);
  const std::string first = text.FileName();
  ASSERT_TRUE(first.ends_with(".txt"));
  const std::string bytes = ReadWholeFile(buffer.Path() + first);
  // U+1F600 is outside the code page, so the file holds it as a character reference in plain
  // ASCII.
  EXPECT_NE(bytes.find("&#x1F600;"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);

  text.BeginEdit();
  text.EndEdit();  // unchanged text: still a new file and a new snapshot
  EXPECT_EQ(changes, 2);
  EXPECT_NE(text.FileName(), first);
  // Two edits leave two files: the earlier one is not deleted, and the snapshot is not a file
  // here.
  EXPECT_EQ(FilesIn(buffer.Path()), 2u);

  const Json json = TMObject::SaveAObjectToJson(&text);
  EXPECT_EQ(json["html"], text.FileName());
  std::unique_ptr<TMObject> copy(TMObject::CreateAObjectFromJson(json, nullptr, {}));
  auto& reloaded = dynamic_cast<TMTextObject&>(*copy);
  EXPECT_EQ(reloaded.TextControl().toPlainText(), words);
  EXPECT_TRUE(reloaded.TextControl().begin().begin().fragment().charFormat().fontWeight() >= QFont::Bold);
}

// Words still being composed in an input method when the edit ends are committed into the text,
// as typed, and the editor is left with no composition.
TEST(TMTextObject, EndingAnEditCommitsTheInputMethodsComposition) {
  testing::TempBuffer buffer;
  HookScope hooks;
  QWidget window;
  auto* editor = new QTextEdit(&window);
  EditorContext::Instance().HtmlEditor = editor;
  TMTextObject text(nullptr, nullptr);
  text.BeginEdit();
  editor->setHtml(QStringLiteral("<p><b>黑先</b></p>"));
  // The composition goes where the cursor is, so the cursor must stand after the existing words
  // for the joined text expected below.
  editor->moveCursor(QTextCursor::End);
  QInputMethodEvent composing(QStringLiteral("白活"), {});
  QCoreApplication::sendEvent(editor, &composing);
  // Both checks are assertions: unless the words are a pending composition and not yet text, the
  // commit at the end of the edit would not be tested.
  ASSERT_EQ(editor->textCursor().block().layout()->preeditAreaText(), QStringLiteral("白活"));
  ASSERT_EQ(editor->toPlainText(), QStringLiteral("黑先")) << "a composition is not text yet";

  text.EndEdit();
  EXPECT_EQ(text.TextControl().toPlainText(), QStringLiteral("黑先白活"));
  EXPECT_TRUE(editor->textCursor().block().layout()->preeditAreaText().isEmpty());
  const std::string saved = ReadMarkupFile(buffer.Path() + text.FileName());
  EXPECT_NE(saved.find("黑先白活"), std::string::npos) << saved;
}

// The path spans x 3 to 97 and y 5 to 95, that is 94 x 90, less than its 100 x 100 view box.
// Fitting goes by these bounds, and the red fill is not taken over: the object uses its own
// colours.
constexpr const char* kStar =
    "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
    "<path fill=\"red\" d=\"M50 5 L61 39 L97 39 L68 60 L79 95 L50 73 L21 95 L32 60 L3 39 L39 39 Z\"/></svg>";

TEST(TMPathObject, ShapesFromFilesAndEdits) {
  testing::TempBuffer buffer;
  HookScope hooks;
  SourceFolder source;
  TMPathObject shape(nullptr, nullptr);
  shape.SetSize(100, 100);
  shape.LoadFromFile(source.Write("star.svg", kStar));
  ASSERT_TRUE(shape.FileName().ends_with(".svg"));
  EXPECT_EQ(shape.PngFileName(), shape.FileName().substr(0, shape.FileName().size() - 4) + ".png");
  EXPECT_EQ(ReadWholeFile(buffer.Path() + shape.FileName()), kStar);
  EXPECT_TRUE(fs::exists(buffer.Path() + shape.PngFileName()));
  EXPECT_TRUE(shape.ContainsRes(shape.PngFileName()));
  EXPECT_EQ(shape.GetWrapMode(), WrapMode::Stretch);

  // The star points up in the file and down on the page.
  const QImage snapshot = shape.Snapshot();
  // At 100 x 100, row 93 turned over is row 7, about y 11 in the data, just inside the upper tip.
  // Row 6 becomes row 94, about y 90, in the gap between the two lower points.
  EXPECT_EQ(qAlpha(snapshot.pixel(50, 93)), 255);
  EXPECT_EQ(qAlpha(snapshot.pixel(50, 6)), 0);

  const std::string kept = shape.FileName();
  // One has a d attribute but on no path element, the other a path that only moves and draws
  // nothing.
  for (const char* bad : {"<svg><rect d=\"M0 0\"/></svg>", "<svg><path d=\"M0 0\"></path></svg>"}) {
    try {
      shape.LoadFromFile(source.Write("bad.svg", bad));
      ADD_FAILURE() << bad;
    } catch (const EditorError& error) {
      EXPECT_STREQ(error.what(), "这不是一个标准的svg文件");
    }
  }
  EXPECT_EQ(shape.FileName(), kept);
  EXPECT_EQ(FilesIn(buffer.Path()), 2u);

  int changes = 0, hidden = 0;
  shape.OnChange = [&] { ++changes; };
  EditorContext::Instance().Hooks.OnHidePathEditor = [&] { ++hidden; };
  shape.BeginEdit();
  shape.SetFillColor(0xFF00FF00);
  shape.SetStrokeColor(0xFF000000);
  shape.SetThinkness(2);
  // EndEdit passes this flag on to ReportChange; one call of OnChange is expected for the whole
  // edit, not one per setter.
  shape.SetChanged();
  Json during;
  shape.SaveToJson(during);
  EXPECT_FALSE(during.contains("imagename"));  // the kind's keys wait for the edit to end
  shape.EndEdit();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(hidden, 1);
  EXPECT_NE(shape.FileName(), kept);
  const std::string svg = ReadWholeFile(buffer.Path() + shape.FileName());
  // The width is 0 because 94 / 100 is cut to 0 before it is multiplied by the thickness. The wrap
  // of 2 is Stretch, and the colours are written without their alpha.
  EXPECT_NE(svg.find("<path style=\"fill:#00FF00; stroke:#000000;stroke-width:0;wrap:2;\" d=\"M50 5 L61"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("?>\r\n<!--"), std::string::npos);
  EXPECT_TRUE(fs::exists(buffer.Path() + shape.PngFileName()));

  RegisterKinds();
  const Json json = TMObject::SaveAObjectToJson(&shape);
  EXPECT_EQ(json["fillcolor"], "4278255360");
  EXPECT_EQ(json["strokecolor"], "4278190080");
  fs::remove(buffer.Path() + shape.PngFileName());
  std::unique_ptr<TMObject> copy(TMObject::CreateAObjectFromJson(json, nullptr, {}));
  EXPECT_TRUE(fs::exists(buffer.Path() + shape.PngFileName()));  // the snapshot is written anew
  EXPECT_EQ(TMObject::SaveAObjectToJson(copy.get()), json);

  TMPathObject fresh(nullptr, nullptr);
  Json empty = TMObject::SaveAObjectToJson(&fresh);
  EXPECT_EQ(empty["imagename"], "");
  std::unique_ptr<TMObject> reloaded(TMObject::CreateAObjectFromJson(empty, nullptr, {}));
  EXPECT_TRUE(dynamic_cast<TMPathObject&>(*reloaded).Path().isEmpty());
}

TEST(TMPathObject, StrokeWidthOfTheShapeFile) {
  testing::TempBuffer buffer;
  SourceFolder source;
  TMPathObject shape(nullptr, nullptr);
  shape.SetSize(30, 30);
  shape.LoadFromFile(source.Write("star.svg", kStar));  // data 94 wide shown 30 wide: factor 3
  shape.SetThinkness(2.5f);
  // LoadFromFile copies the source's bytes; ending an edit is what writes a file with the object's
  // own style.
  shape.BeginEdit();
  shape.EndEdit();
  EXPECT_NE(ReadWholeFile(buffer.Path() + shape.FileName()).find(";stroke-width:7.5;"), std::string::npos);
  shape.SetSize(0, 30);  // a width of 0 never divides
  shape.BeginEdit();
  shape.EndEdit();
  EXPECT_NE(ReadWholeFile(buffer.Path() + shape.FileName()).find(";stroke-width:0;"), std::string::npos);
}

// A shape read from a file at 10,000 x 10,000 (cut to the largest object a page holds) or at
// 3000 x 1500 keeps its geometry but writes its snapshot scaled down to 2048 pixels at most, still
// the shape turned over; a small one is drawn at its own size.
TEST(TMPathObject, SnapshotsOfHugeShapesAreScaledDown) {
  testing::TempBuffer buffer;
  RegisterKinds();
  // Placed straight in the working folder, where reading from JSON looks for imagename.
  ReplaceFile(buffer.Path() + "star.svg", std::string(kStar));
  struct Case {
    const char* width;
    const char* height;
    QSizeF bounds;
    QSize snapshot;
  };
  // 10000 is cut to 4096 by the object and halved to 2048; 3000 x 1500 is scaled by 2048 / 3000 to
  // 2048 x 1024. The cases share star.png, so the second and third also check that a snapshot of
  // another size is replaced.
  for (const Case& c : {Case{"10000", "10000", {4096, 4096}, {2048, 2048}}, Case{"3000", "1500", {3000, 1500}, {2048, 1024}},
                        Case{"100", "100", {100, 100}, {100, 100}}}) {
    const Json json = {{"class", "TMPathObject"}, {"x", "0"},        {"y", "0"},
                       {"width", c.width},        {"height", c.height}, {"imagename", "star.svg"},
                       {"wrap", "2"},             {"fillcolor", "4278190080"}};
    std::unique_ptr<TMObject> object(TMObject::CreateAObjectFromJson(json, nullptr, {}));
    auto& shape = dynamic_cast<TMPathObject&>(*object);
    EXPECT_EQ(shape.Bounds().size(), c.bounds) << c.width;
    const QImage written(QString::fromStdString(buffer.Path() + shape.PngFileName()));
    ASSERT_EQ(written.size(), c.snapshot) << c.width;
    // The star points down on the page: filled near the bottom middle, empty near the top.
    EXPECT_EQ(qAlpha(written.pixel(c.snapshot.width() / 2, c.snapshot.height() * 93 / 100)), 255) << c.width;
    EXPECT_EQ(qAlpha(written.pixel(c.snapshot.width() / 2, c.snapshot.height() * 6 / 100)), 0) << c.width;
  }
}

// What drawing costs follows the outline Qt walks: a line's columns and rows, a curve's control
// polygon, both sides of a stroke and a join per segment; what lies beyond the reach of the stroke
// costs nothing more, however far out it lies.
TEST(TMPathObject, DrawingCostFollowsTheOutline) {
  // Reads letters with coordinate pairs after them: M and L take one point, C takes three. It
  // builds the QPainterPath directly, so the costs do not depend on the SVG parser.
  const auto path = [](const char* data) {
    QPainterPath shown;
    std::istringstream in(data);
    for (char kind; in >> kind;) {
      std::vector<QPointF> points(kind == 'C' ? 3 : 1);
      for (QPointF& point : points) {
        double x = 0, y = 0;
        in >> x >> y;
        point = {x, y};
      }
      if (kind == 'M') shown.moveTo(points[0]);
      if (kind == 'L') shown.lineTo(points[0]);
      if (kind == 'C') shown.cubicTo(points[0], points[1], points[2]);
    }
    return shown;
  };
  struct Case {
    const char* data;
    double stroke;
    std::uint64_t cost;
  };
  const QRectF area(0, 0, 100, 100);
  // The curve's control polygon has three sides of 100. The level line is held to -1 and 101
  // without a stroke, 102 long, and to -5 and 105 with a stroke of 8, 110 long. The last line lies
  // wholly above the area: both ends are held to y = -3, so only its two joins cost.
  for (const Case& c : {Case{"M0 0 L60 80", 0, 140}, Case{"M0 0 L60 80", 10, 3 * 140 + 2 * 10},
                        Case{"M0 0 C0 100 100 100 100 0", 0, 300}, Case{"M-1e9 50 L1e9 50", 0, 102},
                        Case{"M-1e9 50 L1e9 50", 8, 3 * 110 + 2 * 8}, Case{"M50 -5000 L50 -9000", 4, 2 * 4}}) {
    EXPECT_EQ(ShapeDrawingCost(path(c.data), area, c.stroke), c.cost) << c.data << " " << c.stroke;
  }
}

// Every kind's JSON as a reader in another language sees it: key order, and every scalar a string.
TEST(ObjectKinds, JsonSeenByPython) {
  testing::TempBuffer buffer;
  SourceFolder source;
  TMImageObject image(nullptr, nullptr);
  image.LoadImageFromFile(source.WritePng("a.png", {10, 10}, Qt::blue));
  TMTextObject text(nullptr, nullptr);
  TMPathObject shape(nullptr, nullptr);
  shape.LoadFromFile(source.Write("star.svg", kStar));
  // 0.1f is not exactly 0.1: widened to a double it is slightly more, and the script expects it
  // with fifteen digits.
  image.SetBounds({0.1f, 12.5, 1024, 3});
  Json all = Json::array();
  for (const TMObject* object : std::initializer_list<const TMObject*>{&image, &text, &shape}) {
    all.push_back(TMObject::SaveAObjectToJson(object));
  }
  const std::string path = buffer.Path() + "objects.json";
  ReplaceFile(path, all.dump());
  // The pairs hook keeps each object as a list, since a dict comparison would hide the key order
  // and repeated keys.
  const char* script = R"(
import json, sys
objects = json.load(open(sys.argv[1], encoding='utf-8'), object_pairs_hook=lambda pairs: pairs)
common = ['class', 'id', 'x', 'y', 'width', 'height', 'angle', 'anitype']
kinds = {'TMImageObject': ['imagename', 'wrap'], 'TMTextObject': ['html'],
         'TMPathObject': ['imagename', 'wrap', 'thinkness', 'fillcolor', 'strokecolor', 'snipshot']}
for pairs in objects:
    keys = [k for k, _ in pairs]
    values = dict(pairs)
    assert keys == common + kinds[values['class']], keys
    assert all(isinstance(v, str) for _, v in pairs), pairs
assert dict(objects[0])['x'] == '0.100000001490116' and dict(objects[0])['y'] == '12.5', objects[0]
assert dict(objects[0])['width'] == '1024'
print('ok')
)";
  // The script is passed as one argument with no shell between, so its quotes need no escaping.
  // The test needs a python3 on the path and fails without it.
  QProcess python;
  python.start("python3", {"-c", script, QString::fromStdString(path)});
  ASSERT_TRUE(python.waitForFinished(20000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  EXPECT_EQ(python.readAllStandardOutput().trimmed(), "ok");
}

// A page with one object of each kind, painted as the editor shows it.
TEST(ObjectKinds, PagePicture) {
  testing::TempBuffer buffer;
  SourceFolder source;
  QGraphicsScene scene(0, 0, 480, 320);
  // The scene owns the page and the page its child objects, so the plain new calls need no delete.
  auto* page = new QGraphicsRectItem(0, 0, 480, 320);
  page->setPen(Qt::NoPen);
  page->setBrush(Qt::white);
  scene.addItem(page);
  auto* image = new TMImageObject(page, nullptr);
  QImage stripes(60, 40, QImage::Format_ARGB32);
  QPainter stripesPainter(&stripes);
  for (int i = 0; i < 6; ++i) stripesPainter.fillRect(i * 10, 0, 10, 40, QColor::fromHsv(i * 60, 200, 230));
  stripesPainter.end();
  const std::string picture = source.dir.path().toStdString() + "/stripes.png";
  stripes.save(QString::fromStdString(picture));
  image->LoadImageFromFile(picture);
  image->SetWrapMode("自适应");
  image->SetBounds({20, 40, 160, 80});
  image->SetHandleDraw(false);
  image->SetDashRtDraw(false);
  auto* text = new TMTextObject(page, nullptr);
  text->SetBounds({220, 30, 220, 120});
  text->SetText("<h3>死活题</h3><p>黑先，<span style='color:#c00'>白棋</span>能活吗？</p>");
  text->SetHandleDraw(false);
  text->SetDashRtDraw(false);
  auto* shape = new TMPathObject(page, nullptr);
  shape->LoadFromFile(source.Write("star.svg", kStar));
  shape->SetBounds({60, 160, 120, 120});
  shape->SetFillColor(0xFFFFB000);
  shape->SetStrokeColor(0xFF803000);
  shape->SetThinkness(3);
  shape->SetRotationAngle(15);
  QImage out(480, 320, QImage::Format_ARGB32);
  out.fill(Qt::gray);
  QPainter painter(&out);
  scene.render(&painter);
  painter.end();
  const QString folder = qEnvironmentVariable("QZ_EDITOR_PNG_DIR");
  if (!folder.isEmpty()) out.save(folder + "/page.png");
  // The 60 x 40 picture grows by 2, the smaller of 160 / 60 and 80 / 40, and leaves 20 free on
  // each side. It starts at x 40, so x 45 lies in the first stripe.
  EXPECT_EQ(out.pixel(45, 80), QColor::fromHsv(0, 200, 230).rgba());  // fitted: 120 x 80 centred
  // Below the text and right of the shape, so the white page shows.
  EXPECT_EQ(out.pixel(400, 300), 0xFFFFFFFF);
}

}  // namespace
}  // namespace qz::editor
