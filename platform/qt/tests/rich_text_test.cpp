// Rich text from outside: HTML nested too deep for Qt's layout is flattened before Qt reads it
// (and HTML within the bounds is left exactly as it was), and a text document reads no file but
// those its resolver names, and those only when they are small regular files.
#include "platform/qt/rich_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <functional>

namespace qz {
namespace {

// How deep Qt nested the tables (and table-like frames) of a document it read.
int TableNesting(const QTextFrame* frame) {
  int deepest = 0;
  for (const QTextFrame* child : frame->childFrames()) deepest = std::max(deepest, 1 + TableNesting(child));
  return deepest;
}

int TableNesting(const QString& html) {
  QTextDocument document;
  document.setHtml(html);
  return TableNesting(document.rootFrame());
}

QString Repeat(const QString& text, int times) { return text.repeated(times); }

QString Nested(const QString& open, const QString& close, int depth, const QString& inner = QStringLiteral("deep text")) {
  return Repeat(open, depth) + inner + Repeat(close, depth);
}

QString Tables(int depth) {
  return Nested(QStringLiteral("<table border=1><tr><td>"), QStringLiteral("</td></tr></table>"), depth);
}

TEST(BoundHtmlNesting, HtmlWithinTheBoundsComesBackUnchanged) {
  // Qt's own HTML of a text with lists, a picture and tables as deep as allowed.
  QTextDocument own;
  own.setHtml("<h1>题目</h1><ul><li>一<ul><li>二</li></ul></li></ul><p><img src=\"a.png\" width=10>" + Tables(kMaxTableNesting) + "</p>");
  const QString cases[] = {
      own.toHtml(),
      Tables(kMaxTableNesting),
      Nested(QStringLiteral("<span>"), QStringLiteral("</span>"), kMaxElementNesting),
      // Unclosed paragraphs, items, rows and cells follow one another, as Qt reads them.
      Repeat(QStringLiteral("<p>line"), 5000),
      "<ul>" + Repeat(QStringLiteral("<li>item"), 5000) + "</ul>",
      "<table>" + Repeat(QStringLiteral("<tr><td>a<td>b"), 5000) + "</table>",
      // Tags that are none: in comments, attribute values, after a broken attribute list.
      Repeat(QStringLiteral("<!-- <table><tr><td> --><a title=\"<table>\" href='<td>'>x</a><b =<table>>y</b>"), 200),
      // Empty elements and self-closing tags never nest.
      Repeat(QStringLiteral("<br><img src=x><hr><span/>"), 5000),
      QString(),
      QStringLiteral("plain text < 3 && b > 2"),
  };
  for (const QString& html : cases) {
    const QString bounded = BoundHtmlNesting(html);
    EXPECT_EQ(bounded, html) << html.left(200).toStdString();
  }
  EXPECT_EQ(TableNesting(Tables(kMaxTableNesting)), kMaxTableNesting);
}

TEST(BoundHtmlNesting, DeeperHtmlIsFlattenedKeepingItsText) {
  const struct {
    const char* label;
    QString html;
    int qtNesting;  // how deep Qt nests the tables of the HTML as it is (0: not measured)
  } cases[] = {
      {"20 tables", Tables(20), 20},
      {"5,000 tables", Tables(5000), 0},
      {"upper case and spaces", Nested(QStringLiteral("< TABLE ><TR><TD>"), QStringLiteral("</td></tr></table>"), 20), 20},
      {"quoted names", Nested(QStringLiteral("<\"table\"><'tr'><td>"), QString(), 20), 20},
      {"names with references", Nested(QStringLiteral("<t&#97;ble><t&#x72;><td>"), QString(), 20), 20},
      // Qt puts a table and a row around a cell outside any row: each closed row makes room.
      {"implied tables", Repeat(QStringLiteral("<td>cell</tr>"), 20) + "deep text", 20},
      {"implied tables, self-closing", Repeat(QStringLiteral("<td/></tr>"), 20) + "deep text", 20},
      {"tables in a copied fragment", "<html><body><!--StartFragment-->" + Tables(20) + "<!--EndFragment--></body></html>", 20},
      {"20,000 lists", Nested(QStringLiteral("<ul><li>"), QStringLiteral("</li></ul>"), 20000), 0},
      {"100,000 blocks", Nested(QStringLiteral("<div>"), QStringLiteral("</div>"), 100000), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.qtNesting > 0) {
      EXPECT_GE(TableNesting(c.html), c.qtNesting) << "not a trap";
    }
    const QString bounded = BoundHtmlNesting(c.html);
    EXPECT_NE(bounded, c.html);
    QTextDocument document;
    document.setHtml(bounded);
    EXPECT_LE(TableNesting(document.rootFrame()), kMaxTableNesting);
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("deep text")));
    // Bounding twice changes nothing more.
    EXPECT_EQ(BoundHtmlNesting(bounded), bounded);
  }
  // Lists flattened past the bound keep every item's text, as lines of the deepest item kept.
  QTextDocument list;
  list.setHtml(BoundHtmlNesting(Nested(QStringLiteral("<ul><li>item "), QStringLiteral("</li></ul>"), 300)));
  EXPECT_EQ(list.toPlainText().count(QStringLiteral("item")), 300);
}

// Random tag soup, as a fuzzer would write it: whatever Qt makes of the bounded HTML nests its
// tables no deeper than the bound, and HTML the bound leaves alone already was that shallow.
TEST(BoundHtmlNesting, TagSoupNeverNestsTablesPastTheBound) {
  const QStringList pieces = {"<table>", "</table>", "<tr>", "</tr>", "<td>", "</td>", "<th>", "<p>", "</p>",
                              "<b>", "</b>", "<li>", "<ul>", "</ul>", "<dl>", "<dd>", "<dt>", "<head>",
                              "</head>", "<title>", "<br>", "<td/>", "<tr/>", "<tbody>", "<caption>",
                              "<div>", "</div>", "x", " ", "<body>", "<span style=\"display:block\">"};
  QRandomGenerator random(49);
  int flattened = 0;
  for (int round = 0; round < qEnvironmentVariableIntValue("QZ_SOUP_ROUNDS") + 3000; ++round) {
    QString soup;
    const int length = random.bounded(20, 400);
    for (int i = 0; i < length; ++i) soup += pieces[random.bounded(static_cast<int>(pieces.size()))];
    const QString bounded = BoundHtmlNesting(soup);
    flattened += bounded != soup ? 1 : 0;
    ASSERT_LE(TableNesting(bounded), kMaxTableNesting) << soup.toStdString();
  }
  EXPECT_GT(flattened, 0) << "no soup went past the bound";
}

class RichTextDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(Path("red.png")));
    Write("style.css", "p { color: #ff0000 }");
    Write("zero.css", "@import url(/dev/zero); p { color: #00ff00 }");
    ASSERT_EQ(::symlink(Path("red.png").toUtf8().constData(), Path("link.png").toUtf8().constData()), 0);
    ASSERT_EQ(::symlink("/dev/zero", Path("zero.png").toUtf8().constData()), 0);
    ASSERT_EQ(::mkfifo(Path("pipe.png").toUtf8().constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("sub.png")));
    QFile big(Path("big.png"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(TRichTextDocument::kMaxResourceBytes + 1));
  }

  [[nodiscard]] QString Path(const QString& name) const { return dir_.path() + "/" + name; }
  void Write(const QString& name, const QByteArray& bytes) {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // A document that may read the folder's own files, as a handout's text does.
  [[nodiscard]] TRichTextDocument::Resolver FolderFiles() const {
    return [this](int, const QUrl& name) {
      const QString file = BareFileName(name);
      return file.isEmpty() ? QString() : Path(file);
    };
  }

  // The size of the picture the document shows for `src`, once laid out and drawn.
  QSize Picture(const QString& src) {
    TRichTextDocument document(FolderFiles());
    document.SetBoundedHtml("<p><img src=\"" + src + "\"></p>");
    QImage page(200, 100, QImage::Format_RGB32);
    QPainter painter(&page);
    document.drawContents(&painter);
    return document.resource(QTextDocument::ImageResource, QUrl(src)).value<QImage>().size();
  }

  QTemporaryDir dir_;
};

TEST_F(RichTextDocumentTest, ReadsOnlyTheFolderOwnRegularFiles) {
  EXPECT_EQ(Picture(QStringLiteral("red.png")), QSize(40, 30));
  const QString refused[] = {
      "/dev/zero", "file:///dev/zero", "../../../../dev/zero", "/etc/passwd", Path("red.png"),
      "file://" + Path("red.png"), "link.png", "zero.png", "pipe.png", "sub.png", "big.png", "missing.png",
      "red.png?x", "http://127.0.0.1:9/red.png", "qrc:/qt-project.org/styles/commonstyle/images/file-16.png",
      ":/qt-project.org/styles/commonstyle/images/file-16.png"};
  for (const QString& src : refused) EXPECT_EQ(Picture(src), QSize(1, 1)) << src.toStdString();
}

TEST_F(RichTextDocumentTest, StyleSheetsComeFromTheFolderOnly) {
  const auto colour = [this](const QString& html) {
    TRichTextDocument document(FolderFiles());
    document.SetBoundedHtml(html + "<p>text</p>");
    return document.find(QStringLiteral("text")).charFormat().foreground().color();
  };
  EXPECT_EQ(colour(R"(<link rel="stylesheet" type="text/css" href="style.css"/>)"), QColor(Qt::red));
  EXPECT_EQ(colour(R"(<link rel="stylesheet" type="text/css" href="zero.css"/>)"), QColor(Qt::green));
  for (const char* refused : {R"(<link rel="stylesheet" type="text/css" href="/dev/zero"/>)",
                              R"(<link rel="stylesheet" type="text/css" href="pipe.png"/>)",
                              R"(<style>@import url(/dev/zero);</style>)",
                              R"(<table background="/dev/zero"><tr><td>x</td></tr></table>)"}) {
    EXPECT_NE(colour(QString::fromUtf8(refused)), QColor(Qt::red)) << refused;
  }
  // Without a resolver nothing at all is read.
  TRichTextDocument bare;
  bare.setHtml(QStringLiteral("<p><img src=\"%1\"></p>").arg(Path("red.png")));
  EXPECT_EQ(bare.resource(QTextDocument::ImageResource, QUrl(Path("red.png"))).value<QImage>().size(), QSize(1, 1));
}

TEST_F(RichTextDocumentTest, ReadRegularFileRefusesAllButSmallRegularFiles) {
  ASSERT_TRUE(ReadRegularFile(Path("style.css"), 100).has_value());
  EXPECT_EQ(*ReadRegularFile(Path("style.css"), 100), "p { color: #ff0000 }");
  EXPECT_FALSE(ReadRegularFile(Path("style.css"), 5).has_value());
  for (const QString& path : {Path("link.png"), Path("zero.png"), Path("pipe.png"), Path("sub.png"),
                              Path("missing"), QStringLiteral("/dev/zero"), QString()}) {
    EXPECT_FALSE(ReadRegularFile(path, 1 << 20).has_value()) << path.toStdString();
  }
}

TEST(BareFileName, OnlyAPlainNameInTheFolder) {
  EXPECT_EQ(BareFileName(QUrl(QStringLiteral("a b.png"))), QStringLiteral("a b.png"));
  for (const char* name : {"/dev/zero", "file:///dev/zero", "file:a.png", "../a.png", "sub/a.png", "a%2Fb.png",
                           "..", ".", "", "a.png#x", "a.png?x", "//host/a.png", "a\\b.png"}) {
    EXPECT_TRUE(BareFileName(QUrl(QString::fromUtf8(name))).isEmpty()) << name;
  }
}

}  // namespace
}  // namespace qz
