// The handout file: round trip against independent readers, refused and hostile archives that
// leave the open document alone, text encodings, kept files, atomic saves and scaling.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "editor/archive/safe_extractor.h"
#include "editor/core/editor_error.h"
#include "editor/document/board_object.h"
#include "editor/document/handout_file.h"
#include "editor/document/page.h"
#include "editor/document/tests/document_fixture.h"
#include "editor/objects/image_object.h"
#include "editor/objects/path_object.h"
#include "editor/objects/text_object.h"
#include "platform/ansi_codec.h"
#include "platform/file_io.h"
#include "record/testing/python_script.h"

namespace qz::editor {
namespace {

namespace fs = std::filesystem;
using testing::DocumentTest;
using testing::Shell;

// The relative names of every file and folder under a folder, sorted.
std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) names.insert(fs::relative(entry.path(), folder).string());
  return names;
}

// The entry names of an archive as zipinfo lists them.
std::set<std::string> ArchiveNames(const std::string& archive) {
  std::set<std::string> names;
  const std::string out = Shell("zipinfo -1 '" + archive + "'");
  for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    names.insert(out.substr(start, end - start));
  }
  return names;
}

class HandoutTest : public DocumentTest {
 protected:
  // A ZIP archive of the given files (name, bytes), written by the document's own writer.
  std::string MakeArchive(const std::string& name, const std::map<std::string, std::string>& files) {
    const fs::path folder = Path("src-" + name);
    fs::create_directories(folder);
    std::vector<std::string> names;
    for (const auto& [file, bytes] : files) {
      ReplaceFile(folder / file, bytes);
      names.push_back(file);
    }
    WriteFolderArchive(folder, names, Path(name));
    return Path(name);
  }

  std::string Picture(const std::string& name, QColor colour, QSize size = {64, 48}) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(QString::fromStdString(Path(name)));
    return Path(name);
  }

  // A second document on a page area of its own width, with its own working folder.
  struct Other {
    QGraphicsRectItem area;
    TLumora doc{&area};
    Other(qreal width, const std::string& folder) : area(0, 0, width, width * 0.75) {
      doc.ClearBuffer(folder);
    }
  };

  // The open document's state a failed open must keep: pages, history and working folder.
  std::string State() {
    Json json = Json::object();
    doc_->SaveToJson(json);
    std::string state = json.dump() + std::to_string(doc_->CurPage ? doc_->CurPage->Operations().size() : 0);
    for (const std::string& name : Listing(doc_->WorkingFolder())) state += "|" + name;
    return state;
  }

  // A document with unsaved work: a page with a text object just added.
  void StartWork() {
    doc_->MakeAPage();
    doc_->ActivePage(0);
    doc_->AddText()->SetBounds({10, 20, 200, 150});
    ReplaceFile(Work("notes.txt"), "kept");
  }
};

// Save a two-page handout, check it with unzip, zipinfo and Python, and open it again.
TEST_F(HandoutTest, RoundTripIsReadByIndependentToolsAndComesBackWhole) {
  ASSERT_FALSE(AnsiCodec::System().CanEncode("한"));
  doc_->Title = QString::fromUtf8("围棋讲义 한 😀");
  doc_->Detail = QString::fromUtf8("第一课");
  doc_->MakeAPage();
  doc_->ActivePage(0);
  TMBoardObject* board = doc_->AddBoard();
  board->SetId(1);
  board->SetBounds({100, 50, 300, 300});
  board->BeginEdit();
  for (std::string click : {"STEP DD", "STEP PP", "STEP DP"}) board->OnBoardCommand(click);
  board->EndEdit();
  TMImageObject* image = doc_->AddImage();
  image->SetId(2);
  image->LoadImageFromFile(Picture("red.png", Qt::red));
  image->SetBounds({500, 60, 12.5, 0.1f});
  doc_->CurPage->AddAnimationOrderRecord(2);
  doc_->CurPage->SetBackground(Picture("bkg.png", Qt::yellow, {20, 10}));
  doc_->MakeAPage();
  doc_->ActivePage(1);
  doc_->AddText()->SetId(3);
  doc_->SaveToFile(Path("lesson.pts"));
  if (const QString out = qEnvironmentVariable("QZ_EDITOR_PNG_DIR"); !out.isEmpty()) {
    fs::copy_file(Path("lesson.pts"), out.toStdString() + "/lesson.pts", fs::copy_options::overwrite_existing);
  }

  int status = 0;
  const std::string tested = Shell("unzip -t '" + Path("lesson.pts") + "'", &status);
  EXPECT_EQ(status, 0) << tested;
  EXPECT_NE(tested.find("No errors detected"), std::string::npos);
  const std::string info = Shell("zipinfo '" + Path("lesson.pts") + "'");
  // main.json, the record and two pictures, every one deflated.
  std::size_t deflated = 0;
  for (std::size_t at = info.find(" def"); at != std::string::npos; at = info.find(" def", at + 1)) ++deflated;
  EXPECT_EQ(deflated, 4u) << info;
  EXPECT_EQ(info.find(" stor "), std::string::npos) << info;
  const std::string checked = qz::test::RunPythonScript("editor/document/tests/check_handout.py", "'" + Path("lesson.pts") + "'");
  EXPECT_EQ(checked, "title 围棋讲义 한 😀\npage 0 TMBoardObject TMImageObject\npage 1 TMTextObject\n");

  // The unmappable characters travel as escapes; the numbers keep their single-precision form.
  const std::string main = ReadWholeFile(Work("main.json"));
  EXPECT_NE(main.find(R"(\ud55c \ud83d\ude00)"), std::string::npos);
  EXPECT_NE(main.find(R"("width":"12.5","height":"0.100000001490116")"), std::string::npos);
  EXPECT_NE(main.find(R"("osarr":[2])"), std::string::npos);

  Other other(1000, Path("other"));
  ASSERT_TRUE(other.doc.LoadFromFile(Path("lesson.pts")));
  EXPECT_EQ(other.doc.Title, doc_->Title);
  EXPECT_EQ(other.doc.Detail, doc_->Detail);
  ASSERT_EQ(other.doc.PageCount(), 2);
  Json before = Json::object(), after = Json::object();
  doc_->SaveToJson(before);
  other.doc.SaveToJson(after);
  EXPECT_EQ(after, before);
  auto* reloaded = dynamic_cast<TMBoardObject*>(other.doc.GetPage(0)->FindObject(1));
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->Record().GetTotalSteps(), 3);
  EXPECT_EQ(reloaded->Board().RulesBoard().CurrentColor, 2);  // black played last
  EXPECT_EQ(other.doc.GetPage(0)->Image()->picture.size(), QSize(20, 10));
  EXPECT_TRUE(fs::is_regular_file(other.doc.WorkingFolder() + reloaded->FileName()));
}

// Refused files: not a ZIP, no "main.json", a "main.json" that is no JSON object (no JSON at
// all, empty, an array, a number) or nests an object's member 100,000 arrays deep (a few hundred
// bytes once zipped). Each leaves the open document, its history and its folder as they were.
TEST_F(HandoutTest, RefusedFilesLeaveTheOpenDocumentUnchanged) {
  StartWork();
  const std::string deep = R"({"pages":[{"contents":[{"class":"TMTextObject","html":)" + std::string(100000, '[') +
                           std::string(100000, ']') + "}]}]}";
  const std::string before = State();
  ReplaceFile(Path("plain.pts"), "not a zip at all");
  const std::vector<std::string> refused = {
      Path("plain.pts"),
      MakeArchive("nomain.pts", {{"other.json", "{}"}, {"sub.txt", "x"}}),
      MakeArchive("text.pts", {{"main.json", "this is {not json"}}),
      MakeArchive("empty.pts", {{"main.json", ""}}),
      MakeArchive("blank.pts", {{"main.json", " \r\n"}}),
      MakeArchive("array.pts", {{"main.json", "[]\r\n"}}),
      MakeArchive("number.pts", {{"main.json", "12\r\n"}}),
      MakeArchive("deep.pts", {{"main.json", deep}}),
  };
  for (const std::string& file : refused) {
    try {
      doc_->LoadFromFile(file);
      ADD_FAILURE() << file << " opened";
    } catch (const EditorError& error) {
      EXPECT_STREQ(error.what(), kNotAHandout) << file;
    }
    EXPECT_EQ(State(), before) << file;
  }
  EXPECT_FALSE(doc_->LoadFromFile(Path("missing.pts")));
  EXPECT_EQ(Listing(temp_.path().toStdString()).count("work.open"), 0u);
}

// lumora-pts refuses a damaged handout with the editor's message and writes nothing: a round trip
// onto a good file leaves that file as it was.
TEST_F(HandoutTest, ToolRefusesADamagedHandoutAndKeepsTheTarget) {
  StartWork();
  doc_->SaveToFile(Path("good.pts"));
  const std::string good = ReadWholeFile(Path("good.pts"));
  const std::string damaged = MakeArchive("damaged.pts", {{"main.json", "this is {not json"}});
  const std::string tool = std::string(QZ_LUMORA_PTS) + " ";
  for (const std::string& arguments : {"info '" + damaged + "'", "roundtrip '" + damaged + "' '" + Path("good.pts") + "'"}) {
    int status = 0;
    const std::string out = Shell(tool + arguments, &status);
    EXPECT_NE(out.find(kNotAHandout), std::string::npos) << arguments << ": " << out;
    EXPECT_EQ(out.find("pages:"), std::string::npos) << out;
    EXPECT_EQ(WEXITSTATUS(status), 1) << arguments;
  }
  EXPECT_EQ(ReadWholeFile(Path("good.pts")), good);
}

// lumora-pts info prints the geometry a handout stores, in the handout's own units, whatever frame
// the tool shows its pages in.
TEST_F(HandoutTest, ToolPrintsGeometryInTheHandoutsOwnUnits) {
  const std::string main = R"({"title":"t","width":"1058","height":"793","pages":[{"bkgname":"","contents":[
      {"class":"TMBoardObject","id":"1","x":"40","y":"12.5","width":"250","height":"250","angle":"0","anitype":"0"}],
      "osarr":["1"]}]})";
  int status = 0;
  const std::string out =
      Shell(std::string(QZ_LUMORA_PTS) + " info '" + MakeArchive("design.pts", {{"main.json", main}}) + "'", &status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  EXPECT_NE(out.find("size: 1058 x 793\n"), std::string::npos) << out;
  EXPECT_NE(out.find("page 0: TMBoardObject#1@40,12.5,250x250 order 1\n"), std::string::npos) << out;
}

// A folder's "main.json" that is no JSON object is refused like a handout file's.
TEST_F(HandoutTest, LoadFromFolderRefusesWhatIsNoObject) {
  fs::create_directories(Path("folder"));
  ReplaceFile(Path("folder/main.json"), "this is {not json");
  EXPECT_THROW(doc_->LoadFromFolder(Path("folder")), EditorError);
  EXPECT_EQ(doc_->PageCount(), 0);
}

// Hostile archives made by Python's zipfile are refused before anything is written anywhere.
TEST_F(HandoutTest, HostileArchivesWriteNothingAndAreRefused) {
  fs::create_directories(Path("hostile"));
  qz::test::RunPythonScript("editor/document/tests/make_hostile_handouts.py", "'" + Path("hostile") + "'");
  StartWork();
  const std::string before = State();
  const std::set<std::string> around = Listing(temp_.path().toStdString());
  for (const char* name : {"dotdot.pts", "deep.pts", "absolute.pts", "backslash.pts", "symlink.pts", "bomb.pts"}) {
    try {
      doc_->LoadFromFile(Path("hostile/") + name);
      ADD_FAILURE() << name << " opened";
    } catch (const EditorError& error) {
      EXPECT_STREQ(error.what(), kNotAHandout) << name;
    }
    EXPECT_EQ(State(), before) << name;
    EXPECT_EQ(Listing(temp_.path().toStdString()), around) << name;
    EXPECT_FALSE(fs::exists(fs::path(temp_.path().toStdString()).parent_path() / "evil.txt"));
  }
}

// File names in "main.json" that climb out of the working folder are cleared before any object
// reads or writes a file by them.
TEST_F(HandoutTest, FileNamesInMainJsonStayInsideTheWorkingFolder) {
  ReplaceFile(Path("outside.svg"), R"(<svg><path d="M0 0 L900 900 L0 900 Z"/></svg>)");
  Picture("secret.png", Qt::green);
  const std::string main = R"({"pages":[{"bkgname":"../secret.png","contents":[
      {"class":"TMPathObject","id":"1","x":"0","y":"0","width":"100","height":"100","angle":"0","anitype":"0",
       "imagename":"../outside.svg","wrap":"2"},
      {"class":"TMImageObject","id":"2","x":"0","y":"0","width":"100","height":"100","angle":"0","anitype":"0",
       "imagename":"/tmp/../)" + Path("secret.png") + R"(","wrap":"0"}],"osarr":[]}]})";
  ASSERT_TRUE(doc_->LoadFromFile(MakeArchive("climb.pts", {{"main.json", main}})));
  TMPage* page = doc_->GetPage(0);
  EXPECT_FALSE(fs::exists(Path("outside.png")));
  EXPECT_TRUE(page->BackgroundName().empty());
  EXPECT_EQ(page->Image(), nullptr);
  EXPECT_TRUE(dynamic_cast<TMImageObject*>(page->FindObject(2))->Picture().isNull());
}

// A handout whose "main.json" is larger, or names more pages or page objects (counted over all its
// pages), than the limits allow is refused before any page is made, with a message naming the
// limit, and the open document stays as it was; lumora-pts says the same. One at the limits opens.
TEST_F(HandoutTest, HandoutsBeyondTheLimitsAreRefusedNamingTheLimit) {
  EXPECT_EQ(LimitMessage(HandoutLimit::Pages, 1000), "讲义的页数超过上限（1000页）！");
  fs::create_directories(Path("budget"));
  qz::test::RunPythonScript("editor/document/tests/make_hostile_handouts.py", "'" + Path("budget") + "' budget");
  const HandoutLimits limits = doc_->Limits();
  const auto pages = [](std::uint64_t count, std::uint64_t objects) {
    std::string page = R"({"contents":[)";
    for (std::uint64_t i = 0; i < objects; ++i) page += i == 0 ? "{}" : ",{}";
    page += "]}";
    std::string json = R"({"title":"at the limits","pages":[)";
    for (std::uint64_t i = 0; i < count; ++i) json += (i == 0 ? "" : ",") + page;
    return json + "]}";
  };
  const std::string pagesMessage = LimitMessage(HandoutLimit::Pages, limits.pages);
  const std::string objectsMessage = LimitMessage(HandoutLimit::Objects, limits.objects);
  const std::vector<std::pair<std::string, std::string>> refused = {
      {Path("budget/pages-20000.pts"), pagesMessage},
      {Path("budget/pages-200000.pts"), pagesMessage},
      {Path("budget/texts-200000.pts"), objectsMessage},
      {Path("budget/boards-50000.pts"), objectsMessage},
      {MakeArchive("pages.pts", {{"main.json", pages(limits.pages + 1, 0)}}), pagesMessage},
      {MakeArchive("objects.pts", {{"main.json", pages(2, limits.objects / 2 + 1)}}), objectsMessage},
      {MakeArchive("large.pts", {{"main.json", R"({"title":")" + std::string(limits.mainJsonBytes, 'x') + R"("})"}}),
       LimitMessage(HandoutLimit::MainJsonBytes, limits.mainJsonBytes)},
  };
  StartWork();
  const std::string before = State();
  for (const auto& [file, message] : refused) {
    try {
      doc_->LoadFromFile(file);
      ADD_FAILURE() << file << " opened";
    } catch (const EditorError& error) {
      EXPECT_EQ(error.what(), message) << file;
    }
    EXPECT_EQ(State(), before) << file;
  }
  int status = 0;
  const std::string out = Shell(std::string(QZ_LUMORA_PTS) + " info '" + Path("budget/pages-20000.pts") + "'", &status);
  EXPECT_NE(out.find(pagesMessage), std::string::npos) << out;
  EXPECT_EQ(WEXITSTATUS(status), 1);

  ASSERT_TRUE(doc_->LoadFromFile(MakeArchive("limits.pts", {{"main.json", pages(limits.pages, limits.objects / limits.pages)}})));
  EXPECT_EQ(doc_->PageCount(), static_cast<int>(limits.pages));
}

// A shape's snapshot read with the handout is written back as it was read while it shows the
// shape at its design size, whatever scale the page is shown at: an unedited handout keeps its
// bytes. A snapshot of another size is drawn anew at the design size.
TEST_F(HandoutTest, SnapshotsOfUnchangedShapesAreSavedAsTheyWereRead) {
  ReplaceFile(Path("star.svg"), R"(<svg><path d="M50 5 L61 39 L97 39 L68 60 L79 95 L50 73 L21 95 Z"/></svg>)");
  doc_->MakeAPage();
  doc_->ActivePage(0);
  std::vector<TMPathObject*> shapes;
  for (int i = 0; i < 2; ++i) {
    TMPathObject* shape = doc_->AddPath();
    shape->SetId(i + 1);
    shape->SetBounds({200.0 * i, 100, 160, 160});
    shape->LoadFromFile(Path("star.svg"));
    shapes.push_back(shape);
  }
  doc_->SaveToFile(Path("shapes.pts"));
  const std::vector<std::string> names = archive::ExtractZip(Path("shapes.pts"), Path("x"));
  // Another writer's bytes for the same picture, and a snapshot of another size.
  QImage same(QString::fromStdString(Path("x/" + shapes[0]->PngFileName())));
  same.setText("Software", "another writer");
  same.save(QString::fromStdString(Path("x/" + shapes[0]->PngFileName())), "PNG", 0);
  const std::string kept = ReadWholeFile(Path("x/" + shapes[0]->PngFileName()));
  same.scaled(80, 80).save(QString::fromStdString(Path("x/" + shapes[1]->PngFileName())));
  WriteFolderArchive(Path("x"), names, Path("written.pts"));

  for (const qreal width : {1000.0, 800.0}) {
    Other other(width, Path("other"));
    ASSERT_TRUE(other.doc.LoadFromFile(Path("written.pts")));
    other.doc.ActivePage(0);
    other.doc.Resize();
    other.doc.SaveToFile(Path("again.pts"));
    EXPECT_EQ(ReadWholeFile(other.doc.WorkingFolder() + shapes[0]->PngFileName()), kept) << width;
    EXPECT_EQ(QImage(QString::fromStdString(other.doc.WorkingFolder() + shapes[1]->PngFileName())).size(), QSize(160, 160))
        << width;
  }
}

// "main.json" is read by its mark; without one as UTF-8 when it is well-formed multi-byte UTF-8,
// else in the ANSI code page. Whatever it was read from, a save writes the title back in the
// ANSI code page, whole.
TEST_F(HandoutTest, MainJsonEncodingsAreReadAndSavedWithoutLoss) {
  const auto json = [](const std::string& title) { return R"({"title":")" + title + R"(","pages":[{}]})"; };
  const auto utf16 = [&](const std::string& text, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const QChar unit : QString::fromStdString(text)) {
      const char low = static_cast<char>(unit.unicode() & 0xFF), high = static_cast<char>(unit.unicode() >> 8);
      out += little ? std::string{low, high} : std::string{high, low};
    }
    return out;
  };
  const std::string chinese = "围棋讲义", mixed = "第一课 한 Go";
  struct Case {
    std::string name, bytes, title;
  };
  const std::vector<Case> cases = {
      {"ascii", json("Lesson 1") + "\r\n", "Lesson 1"},
      {"gbk", "  " + AnsiCodec("CP936").Encode(json(chinese)) + "\r\n", chinese},
      {"utf8", json(chinese) + "\r\n", chinese},
      {"utf8-beyond-gbk", json(mixed), mixed},
      {"utf8bom", "\xEF\xBB\xBF" + json(mixed), mixed},
      {"utf16le", utf16(json(mixed), true), mixed},
      {"utf16be", utf16(json(chinese), false), chinese},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(doc_->LoadFromFile(MakeArchive(c.name + ".pts", {{"main.json", c.bytes}}))) << c.name;
    EXPECT_EQ(doc_->Title.toStdString(), c.title) << c.name;
    doc_->SaveToFile(Path(c.name + "-saved.pts"));
    const std::string saved = ReadWholeFile(Work("main.json"));
    EXPECT_FALSE(saved.starts_with("\xEF\xBB\xBF")) << c.name;
    EXPECT_EQ(DecodeMainJson(saved)["title"], c.title) << c.name;
    Other other(1000, Path("other-" + c.name));
    ASSERT_TRUE(other.doc.LoadFromFile(Path(c.name + "-saved.pts"))) << c.name;
    EXPECT_EQ(other.doc.Title.toStdString(), c.title) << c.name;
  }
}

// A save leaves out of the archive what no page uses; it deletes such a file only when neither
// the undo history nor the holder of the clipboard still names it.
TEST_F(HandoutTest, UnclaimedFilesLeaveTheArchiveButStayWhileNamed) {
  doc_->MakeAPage();
  TMPage* page = doc_->ActivePage(0);
  TMImageObject* image = doc_->AddImage();
  image->LoadImageFromFile(Picture("red.png", Qt::red));
  page->AddRecord();
  const std::string first = image->FileName();
  image->LoadImageFromFile(Picture("blue.png", Qt::blue));
  page->AddRecord();
  ReplaceFile(Work("stray.txt"), "nobody names me");
  ReplaceFile(Work("held.txt"), "the clipboard names me");
  doc_->HeldFiles = [](std::vector<std::string>& names) { names.push_back("held.txt"); };

  doc_->SaveToFile(Path("out.pts"));
  EXPECT_EQ(ArchiveNames(Path("out.pts")), (std::set<std::string>{"main.json", image->FileName()}));
  EXPECT_TRUE(fs::exists(Work(first)));
  EXPECT_TRUE(fs::exists(Work("held.txt")));
  EXPECT_FALSE(fs::exists(Work("stray.txt")));

  ASSERT_TRUE(doc_->Undo());  // the red picture comes back from its kept file
  const auto* restored = dynamic_cast<TMImageObject*>(page->Objects().at(0));
  EXPECT_EQ(restored->FileName(), first);
  EXPECT_EQ(restored->Picture().pixel(0, 0), QColor(Qt::red).rgb());
}

// Saving one page of three writes that page, with the files of all three in the archive.
TEST_F(HandoutTest, SaveThisPageKeepsTheOtherPagesFiles) {
  std::vector<std::string> files;
  for (int i = 0; i < 3; ++i) {
    doc_->MakeAPage();
    doc_->ActivePage(i);
    TMImageObject* image = doc_->AddImage();
    image->LoadImageFromFile(Picture("p" + std::to_string(i) + ".png", QColor(40 * i, 80, 120)));
    files.push_back(image->FileName());
  }
  doc_->ActivePage(1);
  doc_->SaveThisPageToFile(Path("one.pts"));
  std::set<std::string> expected(files.begin(), files.end());
  expected.insert("main.json");
  EXPECT_EQ(ArchiveNames(Path("one.pts")), expected);
  Other other(1000, Path("other"));
  ASSERT_TRUE(other.doc.LoadFromFile(Path("one.pts")));
  ASSERT_EQ(other.doc.PageCount(), 1);
  const auto* shown = dynamic_cast<TMImageObject*>(other.doc.GetPage(0)->Objects().at(0));
  EXPECT_EQ(shown->FileName(), dynamic_cast<TMImageObject*>(doc_->GetPage(1)->Objects().at(0))->FileName());
}

// Opening reports its progress; saving shows its two texts.
TEST_F(HandoutTest, ProgressTextsOfOpenAndSave) {
  doc_->MakeAPage();
  doc_->ActivePage(0);
  doc_->AddImage()->LoadImageFromFile(Picture("big.png", Qt::green, {800, 600}));
  std::vector<QString> shown, hints;
  int hidden = 0;
  doc_->ShowLoading = [&](const QString& text) { shown.push_back(text); };
  doc_->ShowHint = [&](const QString& text) { hints.push_back(text); };
  doc_->HideLoading = [&] { ++hidden; };
  doc_->SaveToFile(Path("p.pts"));
  EXPECT_EQ(shown, std::vector<QString>{kSaving});
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back(), kProcessing);
  EXPECT_EQ(hidden, 1);

  shown.clear();
  ASSERT_TRUE(doc_->LoadFromFile(Path("p.pts")));
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(shown.front().startsWith("加载中"));
  EXPECT_EQ(shown.back(), "加载中100%");
  EXPECT_EQ(hidden, 2);

  // Many small entries: the overlay is told each percentage once, rising, not once per entry.
  fs::create_directories(Path("many"));
  qz::test::RunPythonScript("editor/document/tests/make_hostile_handouts.py", "'" + Path("many") + "' entries 3000");
  shown.clear();
  ASSERT_TRUE(doc_->LoadFromFile(Path("many/entries-3000.pts")));
  ASSERT_LE(shown.size(), 101u);
  EXPECT_EQ(shown.back(), "加载中100%");
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_LT(shown[i - 1].mid(3).chopped(1).toInt(), shown[i].mid(3).chopped(1).toInt()) << i;
  }
}

// A save killed in the middle leaves the previous file whole. What it left (the half-written
// archive beside the target and the ZIP library's own temporary copy of it, the tool's scratch
// folder under the temporary folder) goes once it is stale: at the next save to that target and
// the next start of the tool.
TEST_F(HandoutTest, KilledSaveLeavesTheOldFileReadableAndItsLeftoversGoLater) {
  const std::string scratch = Path("tmp");
  fs::create_directories(scratch);
  doc_->MakeAPage();
  doc_->ActivePage(0);
  doc_->AddText();
  doc_->SaveToFile(Path("target.pts"));
  const std::string old = ReadWholeFile(Path("target.pts"));

  // A large handout whose save takes a while: 96 MiB of noise in a sub-folder.
  fs::create_directories(Work("media"));
  std::string noise(96u << 20, '\0');
  std::mt19937_64 random(7);
  for (std::size_t i = 0; i + 8 <= noise.size(); i += 8) {
    const std::uint64_t value = random();
    std::memcpy(noise.data() + i, &value, 8);
  }
  ReplaceFile(Work("media/noise.bin"), noise);
  doc_->SaveToFile(Path("big.pts"));

  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("TMPDIR", scratch.c_str(), 1);
    ::execl(QZ_LUMORA_PTS, QZ_LUMORA_PTS, "roundtrip", Path("big.pts").c_str(), Path("target.pts").c_str(), nullptr);
    ::_exit(127);
  }
  // Wait until the new archive is being written beside the target, then kill the writer.
  const auto writing = [&] {
    for (const auto& entry : fs::directory_iterator(temp_.path().toStdString())) {
      if (entry.path().filename().string().starts_with(".target.pts.")) return true;
    }
    return false;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!writing() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save ended before it could be killed";
  EXPECT_EQ(ReadWholeFile(Path("target.pts")), old);
  int tested = 0;
  Shell("unzip -tq '" + Path("target.pts") + "'", &tested);
  EXPECT_EQ(tested, 0);

  const auto leftovers = [&] {
    std::set<std::string> names;
    for (const std::string& name : Listing(temp_.path().toStdString())) {
      if (name.starts_with(".target.pts.") || name.starts_with("tmp/lumora-")) names.insert(name);
    }
    return names;
  };
  const auto archives = [](const std::set<std::string>& names) {
    return std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.starts_with(".target.pts."); });
  };
  const std::set<std::string> left = leftovers();
  ASSERT_EQ(left.count("tmp/lumora-" + std::to_string(child)), 1u);
  ASSERT_GE(archives(left), 1);
  const std::string tool = "TMPDIR='" + scratch + "' " + QZ_LUMORA_PTS + " roundtrip '" + Path("s.pts") + "' '" + Path("target.pts") + "'";
  ReplaceFile(Path("s.pts"), old);  // the small handout the target held
  Shell(tool);  // the archive is fresh: it could be a save in progress
  EXPECT_EQ(archives(leftovers()), archives(left));
  for (const std::string& name : left) {
    if (name.starts_with(".target.pts.")) fs::last_write_time(Path(name), fs::file_time_type::clock::now() - std::chrono::minutes(11));
  }
  Shell(tool);
  EXPECT_EQ(leftovers(), std::set<std::string>{});
}

// Clearing the working folder also removes the folders a killed open or save left beside it, once
// they are stale; a fresh one may belong to an open in progress.
TEST_F(HandoutTest, ClearBufferRemovesStaleFoldersOfKilledOpens) {
  const auto stale = fs::file_time_type::clock::now() - std::chrono::minutes(11);
  for (const char* name : {"work.open-Ab12Cd", "work.old-Zz9Yx8", "work.open-Fresh1", "other.open-Ab12Cd"}) {
    fs::create_directories(Path(name) + "/main.json");
    if (std::string_view(name) != "work.open-Fresh1") fs::last_write_time(Path(name), stale);
  }
  doc_->ClearBuffer(Path("work"));
  const std::set<std::string> listed = Listing(temp_.path().toStdString());
  for (const char* gone : {"work.open-Ab12Cd", "work.old-Zz9Yx8"}) EXPECT_EQ(listed.count(gone), 0u) << gone;
  for (const char* kept : {"work.open-Fresh1", "other.open-Ab12Cd", "work"}) EXPECT_EQ(listed.count(kept), 1u) << kept;
}

// Shown at 800 pixels, a handout saved at 1000 scales every object by 0.8; shown at 1000 every
// object is back at its stored geometry.
TEST_F(HandoutTest, ResizeScalesFromTheStoredGeometry) {
  doc_->MakeAPage();
  doc_->ActivePage(0);
  doc_->AddText()->SetBounds({100, 50, 200, 150});
  doc_->SaveToFile(Path("s.pts"));
  Other other(1000, Path("other"));
  ASSERT_TRUE(other.doc.LoadFromFile(Path("s.pts")));
  TMObject* text = other.doc.GetPage(0)->Objects().at(0);
  other.area.setRect(0, 0, 800, 600);
  other.doc.Resize();
  EXPECT_EQ(text->Bounds(), QRectF(80, 40, 160, 120));
  other.area.setRect(0, 0, 1000, 750);
  other.doc.Resize();
  EXPECT_EQ(text->Bounds(), QRectF(100, 50, 200, 150));
}

// A handout made at 1000 and opened on a page area of another width is saved as it was made:
// the same "main.json" byte for byte, whatever the shown scale. What the user moves on the
// scaled page, and what an undo brings back, is kept in design units.
TEST_F(HandoutTest, ShownAtAnotherWidthTheDocumentSavesItsDesignGeometry) {
  doc_->MakeAPage();
  doc_->ActivePage(0);
  doc_->AddText()->SetBounds({100, 50, 200, 150});
  doc_->AddBoard()->SetBounds({40, 120, 560, 560});
  doc_->SaveToFile(Path("s.pts"));
  const std::string made = ReadWholeFile(Work("main.json"));
  EXPECT_NE(made.find(R"("width":"1000","height":"750")"), std::string::npos) << made;

  for (const qreal width : {800.0, 1058.0}) {
    Other other(width, Path("other"));
    ASSERT_TRUE(other.doc.LoadFromFile(Path("s.pts")));
    other.doc.ActivePage(0);
    other.doc.Resize();
    TMObject* text = other.doc.GetPage(0)->Objects().at(0);
    EXPECT_NEAR(text->Bounds().width(), 200 * width / 1000, 1e-3);
    other.doc.SaveToFile(Path("again.pts"));
    EXPECT_EQ(ReadWholeFile(other.doc.WorkingFolder() + "main.json"), made) << width;
  }

  Other other(800, Path("other"));
  ASSERT_TRUE(other.doc.LoadFromFile(Path("s.pts")));
  other.doc.ActivePage(0);
  other.doc.Resize();
  TMPage* page = other.doc.GetPage(0);
  TMObject* text = page->Objects().at(0);
  page->AddRecord();
  text->SetBounds({160, 80, 240, 160});  // moved and resized on the page shown at 0.8
  page->AddRecord();
  Json saved = Json::object();
  other.doc.SaveToJson(saved);
  const Json& moved = saved["pages"][0]["contents"][0];
  EXPECT_EQ(moved["x"], "200");
  EXPECT_EQ(moved["y"], "100");
  EXPECT_EQ(moved["width"], "300");
  EXPECT_EQ(moved["height"], "200");
  ASSERT_TRUE(other.doc.Undo());
  other.doc.Resize();
  EXPECT_EQ(page->Objects().at(0)->Bounds(), QRectF(80, 40, 160, 120));
}

// Two documents open at once keep to their own folders: opening one changes nothing of the
// other's files nor the folder the editor's objects use.
TEST_F(HandoutTest, EachDocumentHasItsOwnWorkingFolder) {
  StartWork();
  doc_->SaveToFile(Path("a.pts"));
  const std::set<std::string> mine = Listing(doc_->WorkingFolder());
  Other viewer(800, Path("viewer"));
  ASSERT_TRUE(viewer.doc.LoadFromFile(Path("a.pts")));
  viewer.doc.ActivePage(0);
  viewer.doc.ClearBuffer(Path("viewer"));
  EXPECT_EQ(Listing(doc_->WorkingFolder()), mine);
  EXPECT_EQ(EditorContext::Instance().BufferPath, doc_->WorkingFolder());
}

}  // namespace
}  // namespace qz::editor
