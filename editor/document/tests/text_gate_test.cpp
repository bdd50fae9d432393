// A handout's texts pass the HTML gate: a text past its budget is shown reduced with its words
// kept, the user is told once per open which limit it passed (lumora-pts tells it on standard
// error), and its file is saved back as it was; a text within the budget shows what its file holds.
#include <sys/wait.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <set>

#include "editor/archive/safe_extractor.h"
#include "editor/document/handout_file.h"
#include "editor/document/page.h"
#include "editor/document/tests/document_fixture.h"
#include "editor/objects/text_object.h"
#include "platform/file_io.h"

namespace qz::editor {
namespace {

namespace fs = std::filesystem;
using testing::DocumentTest;

class TextGateTest : public DocumentTest {
 protected:
  // A handout of two pages whose texts (ids from 1, in page order) hold the HTML given.
  std::string WriteHandout(const std::string& name, const std::vector<std::vector<std::string>>& pages) {
    const std::string folder = Path(name + ".work");
    fs::create_directories(folder);
    std::vector<std::string> files = {"main.json"};
    std::string json = R"({"title":"texts","width":"1000","height":"750","pages":[)";
    int id = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      json += std::string(p == 0 ? "" : ",") + R"({"contents":[)";
      for (std::size_t t = 0; t < pages[p].size(); ++t) {
        const std::string file = "t" + std::to_string(++id) + ".txt";
        ReplaceFile(folder + "/" + file, pages[p][t]);
        files.push_back(file);
        json += std::string(t == 0 ? "" : ",") + R"({"class":"TMTextObject","id":")" + std::to_string(id) +
                R"(","x":"10","y":"10","width":"400","height":"300","html":")" + file + R"("})";
      }
      json += "]}";
    }
    ReplaceFile(folder + "/main.json", json + "]}");
    WriteFolderArchive(folder, files, Path(name + ".pts"));
    return Path(name + ".pts");
  }

  [[nodiscard]] TMTextObject* Text(int page, int id) const {
    return dynamic_cast<TMTextObject*>(doc_->GetPage(page)->FindObject(id));
  }
};

std::string Items(int count) {
  std::string html = "<ul>";
  for (int i = 0; i < count; ++i) html += "<li>item" + std::to_string(i);
  return html + "</ul>";
}

int ListItems(const QTextDocument& document) {
  int listed = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) listed += block.textList() ? 1 : 0;
  return listed;
}

TEST_F(TextGateTest, TextsPastTheBudgetAreShownReducedAndToldOncePerOpen) {
  const std::string lesson = "<p>Lesson <b>one</b>: ko</p><ul><li>Black first</li><li>White first</li></ul>";
  const std::string word(3000, 'w');
  const std::vector<std::string> files = {Items(2500), Items(2100), lesson, "<p>" + word + "</p>"};
  const std::string handout = WriteHandout("texts", {{files[0], files[1], files[2]}, {files[3]}});
  std::vector<QString> told;
  doc_->TellLimit = [&](const QString& text) { told.push_back(text); };
  ASSERT_TRUE(doc_->LoadFromFile(handout));
  doc_->ActivePage(0);
  doc_->ActivePage(1);
  const std::vector<QString> messages = {QString::fromStdString(TextLimitMessage(HtmlLimit::ListItems)),
                                         QString::fromStdString(TextLimitMessage(HtmlLimit::UnbrokenRun))};
  EXPECT_EQ(told, messages);
  EXPECT_EQ(messages[0], "讲义中文字的列表项超过上限（2000项），超出的列表格式不显示！");

  // The lists keep as many items as the budget holds, and every item's words.
  for (const auto& [id, count] : {std::pair{1, 2500}, std::pair{2, 2100}}) {
    const QTextDocument& shown = Text(0, id)->TextControl();
    EXPECT_EQ(ListItems(shown), HtmlBudget{}.listItems);
    const QString plain = shown.toPlainText();
    for (int i = 0; i < count; i += 97) EXPECT_TRUE(plain.contains(QStringLiteral("item%1\n").arg(i)) || plain.contains(QStringLiteral("item%1 ").arg(i))) << i;
    EXPECT_TRUE(plain.endsWith(QStringLiteral("item%1").arg(count - 1)));
  }
  // A text within the budget is the document Qt makes of its file.
  QTextDocument expected;
  expected.setDefaultFont(Text(0, 3)->TextControl().defaultFont());
  expected.setHtml(QString::fromStdString(lesson));
  EXPECT_EQ(Text(0, 3)->Text().toStdString(), expected.toHtml().toStdString());
  // The long word keeps every letter, with a line-break opportunity every thousand.
  EXPECT_EQ(Text(1, 4)->TextControl().toPlainText().remove(QChar(0x200B)), QString::fromStdString(word));
  EXPECT_EQ(Text(1, 4)->TextControl().toPlainText().count(QChar(0x200B)), 2);

  // Saved without an edit, every text file is written back as it was read.
  doc_->SaveToFile(Path("saved.pts"));
  (void)archive::ExtractZip(Path("saved.pts"), Path("saved"));
  for (int id = 1; id <= 4; ++id) {
    EXPECT_EQ(ReadWholeFile(Path("saved/t" + std::to_string(id) + ".txt")), files[static_cast<std::size_t>(id - 1)]) << id;
  }
  // Undo rebuilds the page's texts: nothing is told again until the next open.
  doc_->ActivePage(0);
  doc_->GetPage(0)->AddRecord();
  Text(0, 3)->SetBounds({20, 20, 300, 200});
  doc_->GetPage(0)->AddRecord();
  ASSERT_TRUE(doc_->Undo());
  EXPECT_EQ(told.size(), 2u);
  ASSERT_TRUE(doc_->LoadFromFile(Path("saved.pts")));
  doc_->ActivePage(0);
  EXPECT_EQ(told.size(), 3u);

  // lumora-pts tells the limit once on standard error and still draws the page.
  int status = 0;
  const std::string out =
      testing::Shell(std::string(QZ_LUMORA_PTS) + " render '" + handout + "' 0 '" + Path("page.png") + "'", &status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  const std::string message = messages[0].toStdString();
  ASSERT_NE(out.find(message), std::string::npos) << out;
  EXPECT_EQ(out.find(message, out.find(message) + 1), std::string::npos) << "told twice: " << out;
  EXPECT_TRUE(fs::is_regular_file(Path("page.png")));
}

// Found by fuzzing: a text of no size holding 50,000 paragraphs. Past the elements it may hold the
// paragraphs run on in the last one, and past the height it may take it is cut at a whole word; the
// page is drawn at once.
TEST_F(TextGateTest, ParagraphsPastTheElementsRunOnInTheLastOne) {
  std::string paragraphs;
  for (int i = 0; i < 50000; ++i) paragraphs += "<p>ab</p>";
  const std::string folder = Path("sizeless.work");
  fs::create_directories(folder);
  ReplaceFile(folder + "/main.json", R"({"pages":[{"contents":[{"class":"TMTextObject","id":"1","html":"t.txt"}]}]})");
  ReplaceFile(folder + "/t.txt", paragraphs);
  WriteFolderArchive(folder, {"main.json", "t.txt"}, Path("sizeless.pts"));
  std::vector<QString> told;
  doc_->TellLimit = [&](const QString& text) { told.push_back(text); };
  ASSERT_TRUE(doc_->LoadFromFile(Path("sizeless.pts")));
  doc_->ActivePage(0);
  EXPECT_EQ(told, std::vector<QString>{QString::fromStdString(TextLimitMessage(HtmlLimit::Elements))});
  const QTextDocument& shown = Text(0, 1)->TextControl();
  EXPECT_LE(shown.blockCount(), HtmlBudget{}.elements);
  const QStringList words = shown.toPlainText().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  EXPECT_GT(words.size(), 30000);
  EXPECT_EQ(words.count(QStringLiteral("ab")), words.size()) << "every word whole";
  QImage page(1000, 750, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&page);
  scene_.render(&painter);
}

// The files a saved handout holds, by name.
std::set<std::string> Saved(const std::string& archive, const std::string& folder) {
  const std::vector<std::string> names = archive::ExtractZip(archive, folder);
  return {names.begin(), names.end()};
}

// A text's pictures and style sheets are files of the handout too: a save keeps those its texts
// read (edited or not, and while an undo step can bring back the text that read them) and still
// leaves out a file nothing reads.
TEST_F(TextGateTest, SavesKeepThePicturesAndStyleSheetsTextsRead) {
  const std::string folder = Path("pictured.work");
  fs::create_directories(folder);
  ReplaceFile(folder + "/main.json", R"({"title":"p","width":"1000","height":"750","pages":[{"contents":[)"
                                     R"({"class":"TMTextObject","id":"1","x":"10","y":"10","width":"400","height":"300","html":"t1.txt"}]}]})");
  const std::string text = R"(<html><head><link rel="stylesheet" type="text/css" href="look.css"></head><body>)"
                           R"(<p>Black <img src="stone.png"> lives</p><table background="grid.png"><tr><td>x</td></tr></table>)"
                           R"(</body></html>)";
  ReplaceFile(folder + "/t1.txt", text);
  ReplaceFile(folder + "/look.css", "p { color: #ff0000 }");
  for (const char* name : {"stone.png", "grid.png", "stray.png"}) {
    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder + "/" + name)));
  }
  WriteFolderArchive(folder, {"main.json", "t1.txt", "look.css", "stone.png", "grid.png", "stray.png"}, Path("pictured.pts"));
  ASSERT_TRUE(doc_->LoadFromFile(Path("pictured.pts")));
  doc_->ActivePage(0);
  const std::set<std::string> read = {"main.json", "t1.txt", "look.css", "stone.png", "grid.png"};
  doc_->SaveToFile(Path("saved.pts"));
  EXPECT_EQ(Saved(Path("saved.pts"), Path("saved")), read);

  // Opened from the saved file, edited to name the picture still, and saved: the edit's new file
  // and the text's pictures are kept.
  ASSERT_TRUE(doc_->LoadFromFile(Path("saved.pts")));
  doc_->ActivePage(0);
  EXPECT_EQ(Text(0, 1)->TextControl().toPlainText().count(QChar::ObjectReplacementCharacter), 1);
  TMTextObject* edited = Text(0, 1);
  edited->BeginEdit();
  edited->SetText(QString::fromStdString(R"(<p>White <img src="stone.png"> dies</p>)"));
  edited->EndEdit();
  const std::string editedFile = edited->FileName();
  ASSERT_NE(editedFile, "t1.txt");
  doc_->SaveToFile(Path("edited.pts"));
  EXPECT_EQ(Saved(Path("edited.pts"), Path("edited")), (std::set<std::string>{"main.json", editedFile, "stone.png"}));
  // The text as read before the edit comes back with undo, its pictures and style sheet with it.
  EXPECT_TRUE(fs::exists(Work("grid.png")));
  EXPECT_TRUE(fs::exists(Work("look.css")));
  ASSERT_TRUE(doc_->Undo());
  doc_->SaveToFile(Path("undone.pts"));
  EXPECT_EQ(Saved(Path("undone.pts"), Path("undone")), read);
  EXPECT_EQ(ReadWholeFile(Path("undone/t1.txt")), text);
}

// The texts of a handout share what Qt may spend on them: past what is left, a text is shown
// reduced as past its own budget, the handout's limit told once; what a text takes comes back
// when it goes, and fonts count once however many texts name them.
TEST_F(TextGateTest, TextsShareTheHandoutsBudget) {
  doc_->Budget()->limits.textListItems = 5000;
  doc_->Budget()->limits.textFonts = 4;
  const std::string fonts = R"(<p><span style="font-family:f1">a</span><span style="font-family:f2">b</span>)"
                            R"(<span style="font-family:f3">c</span></p>)";
  const std::string more = R"(<p><span style="font-family:f4">d</span><span style="font-family:f5">e</span></p>)";
  const std::string handout = WriteHandout("shared", {{Items(2000), Items(2000), Items(2000), Items(2000)},
                                                      {fonts, fonts, more}});
  std::vector<QString> told;
  doc_->TellLimit = [&](const QString& text) { told.push_back(text); };
  ASSERT_TRUE(doc_->LoadFromFile(handout));
  doc_->ActivePage(0);
  doc_->ActivePage(1);
  const std::vector<int> listed = {ListItems(Text(0, 1)->TextControl()), ListItems(Text(0, 2)->TextControl()),
                                   ListItems(Text(0, 3)->TextControl()), ListItems(Text(0, 4)->TextControl())};
  EXPECT_EQ(listed, (std::vector<int>{2000, 2000, 1000, 0}));
  for (int id = 1; id <= 4; ++id) {
    EXPECT_TRUE(Text(0, id)->TextControl().toPlainText().contains(QStringLiteral("item1999"))) << "words kept " << id;
  }
  // Two texts naming the same three fonts take three; the third text has room for one more.
  EXPECT_EQ(Text(1, 5)->Text(), Text(1, 6)->Text());
  EXPECT_TRUE(Text(1, 6)->Text().contains(QStringLiteral("f3")));
  EXPECT_TRUE(Text(1, 7)->Text().contains(QStringLiteral("f4")));
  EXPECT_FALSE(Text(1, 7)->Text().contains(QStringLiteral("f5")));
  EXPECT_EQ(told, (std::vector<QString>{"讲义中文字的列表项总数超过上限（5000项），超出的列表格式不显示！",
                                        "讲义中文字使用的字体总数超过上限（4种），超出的字体不显示！"}));

  // A text deleted gives its share back: the last list, read again, is shown whole.
  doc_->ActivePage(0);
  delete Text(0, 1);
  Text(0, 4)->SetText(QString::fromStdString(Items(2000)));
  EXPECT_EQ(ListItems(Text(0, 4)->TextControl()), 2000);

  // Fonts no text names any more cost again: a text naming all five shows the first four.
  delete Text(1, 5);
  delete Text(1, 6);
  Text(1, 7)->SetText(QString::fromStdString(fonts + more));
  EXPECT_TRUE(Text(1, 7)->Text().contains(QStringLiteral("f4")));
  EXPECT_FALSE(Text(1, 7)->Text().contains(QStringLiteral("f5")));
}

// A text's pictures count at the sizes their files tell, decoded once each and drawn at their
// size at every use, against the pixels the handout's pictures share: pictures taller together than
// Qt lays out leave their text its words, and uses past the pixels left are left out, the limit told
// once. What a text takes comes back when it goes.
TEST_F(TextGateTest, PicturesInTextsCountAtTheirSizesForEachUse) {
  const std::string folder = Path("pictures.work");
  fs::create_directories(folder);
  QImage tall(1, 999'999, QImage::Format_Grayscale8);
  tall.fill(128);
  ASSERT_TRUE(tall.save(QString::fromStdString(folder + "/tall.png")));
  QImage large(1000, 1000, QImage::Format_RGB32);
  large.fill(Qt::blue);
  ASSERT_TRUE(large.save(QString::fromStdString(folder + "/large.png")));
  const auto repeated = [](const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += part;
    return text;
  };
  const std::vector<std::string> texts = {
      "<p>" + repeated(R"(tall <img src="tall.png"><br>)", 9) + "</p>",
      "<p>" + repeated(R"(<img src="large.png"> large)", 400) + "</p>",
      "<table>" + repeated(R"(<tr><td background="large.png">cell</td></tr>)", 20) + "</table>",
  };
  std::string json = R"({"title":"pictures","width":"1000","height":"750","pages":[)";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string id = std::to_string(i + 1);
    ReplaceFile(folder + "/t" + id + ".txt", texts[i]);
    json += std::string(i == 0 ? "" : ",") + R"({"contents":[{"class":"TMTextObject","id":")" + id +
            R"(","x":"10","y":"10","width":"400","height":"300","html":"t)" + id + R"(.txt"}]})";
  }
  ReplaceFile(folder + "/main.json", json + "]}");
  WriteFolderArchive(folder, {"main.json", "t1.txt", "t2.txt", "t3.txt", "tall.png", "large.png"}, Path("pictures.pts"));
  doc_->UseWorkingFolder();  // where texts read their pictures, as the window sets it
  doc_->Budget()->limits.pixels = 11'000'000;  // the tall picture once and nine times, or the large one eleven times
  std::vector<QString> told;
  doc_->TellLimit = [&](const QString& text) { told.push_back(text); };
  ASSERT_TRUE(doc_->LoadFromFile(Path("pictures.pts")));
  for (int page = 0; page < 3; ++page) doc_->ActivePage(page);
  const auto kept = [&](int page, int id, const QString& what) { return Text(page, id)->Text().count(what); };
  const std::vector<QString> messages = {QString::fromStdString(TextLimitMessage(HtmlLimit::Height)),
                                         QString::fromStdString(LimitMessage(HandoutLimit::Pixels, 11'000'000))};
  ASSERT_EQ(told, messages);
  EXPECT_EQ(kept(0, 1, QStringLiteral("<img")), 0);
  EXPECT_EQ(Text(0, 1)->TextControl().toPlainText().count(QStringLiteral("tall")), 9);
  // The large picture decoded once and drawn ten times fill the handout's pixels; the cells after
  // it find none left.
  EXPECT_EQ(kept(1, 2, QStringLiteral("<img")), 10);
  EXPECT_EQ(Text(1, 2)->TextControl().toPlainText().count(QStringLiteral("large")), 400);
  EXPECT_EQ(kept(2, 3, QStringLiteral("background")), 0);
  EXPECT_EQ(Text(2, 3)->TextControl().toPlainText().count(QStringLiteral("cell")), 20);
  QImage page(1000, 750, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&page);
  for (int index = 0; index < 3; ++index) {
    doc_->ActivePage(index);
    scene_.render(&painter);
  }
  EXPECT_EQ(HandoutBudget::Left(doc_->Budget(), HandoutBudget::Kind::Pixels), 0u);

  // The text of 400 uses gone, the cells read again show ten backgrounds.
  doc_->ActivePage(1);
  delete Text(1, 2);
  doc_->ActivePage(2);
  Text(2, 3)->SetText(QString::fromStdString(texts[2]));
  EXPECT_EQ(kept(2, 3, QStringLiteral("background")), 10);
}

}  // namespace
}  // namespace qz::editor
