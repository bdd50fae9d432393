// Rich text from outside: a text document reads no file but those its resolver names, and those
// only when they are small regular files.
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
#include <optional>

namespace qz {
namespace {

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

// The files a text reads are known as soon as its HTML is set, before it is laid out or drawn:
// its pictures, background pictures and style sheets, by bare file name only.
TEST_F(RichTextDocumentTest, FileNamesAreWhatTheTextReads) {
  TRichTextDocument document(FolderFiles());
  document.SetBoundedHtml(R"(<html><head><link rel="stylesheet" type="text/css" href="style.css"></head><body>)"
                          R"(<p><img src="red.png"> <img src="/etc/passwd"></p>)"
                          R"(<table background="grid.png"><tr><td>x</td></tr></table></body></html>)");
  EXPECT_EQ(document.FileNames(), (QSet<QString>{"style.css", "red.png", "grid.png"}));
  document.SetBoundedHtml(QStringLiteral("<p>none</p>"));
  EXPECT_TRUE(document.FileNames().isEmpty());
}

// The HTML gate counts a text's pictures at the sizes their files' headers tell, and the style
// sheet files it reads, before anything is laid out: pictures or margins taller together than Qt's
// layout reaches leave the text its words, laid out at once. A picture decoded larger than its
// header told is left empty, so none is laid out larger than the gate counted it.
TEST_F(RichTextDocumentTest, TheGateCountsPicturesAndStyleSheetFilesBeforeLayout) {
  QImage tall(1, 999'999, QImage::Format_Grayscale8);
  tall.fill(128);
  ASSERT_TRUE(tall.save(Path("tall.png")));
  Write("tall.css", "p { margin-top: 100000px }");
  const struct {
    const char* label;
    QString html;
    std::optional<HtmlLimit> passed;
  } cases[] = {
      {"nine tall pictures", "<p>" + QStringLiteral("w<img src=\"tall.png\"><br>").repeated(9) + "</p>", HtmlLimit::Height},
      {"two tall pictures", "<p>" + QStringLiteral("w<img src=\"tall.png\"><br>").repeated(2) + "</p>", std::nullopt},
      {"margins of a style sheet file",
       R"(<link rel="stylesheet" type="text/css" href="tall.css"/>)" + QStringLiteral("<p>w</p>").repeated(100), HtmlLimit::Height},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TRichTextDocument document(FolderFiles());
    EXPECT_EQ(document.SetBoundedHtml(c.html).passed, c.passed);
    EXPECT_EQ(document.toPlainText().count(QLatin1Char('w')), c.html.count(QStringLiteral(">w")));
    document.setTextWidth(200);
    EXPECT_LE(document.size().height(), HtmlBudget{}.height);
  }
  TRichTextDocument larger(FolderFiles());
  larger.SetPictureDecoder([](const QString&, const QByteArray&, qint64) {
    QImage picture(80, 60, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    return picture;
  });
  larger.SetBoundedHtml(QStringLiteral("<p><img src=\"red.png\"></p>"));
  EXPECT_LT(larger.size().height(), 60) << "laid out at the size the gate counted at most";
  EXPECT_EQ(larger.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("red.png"))).value<QImage>().size(), QSize(1, 1));
}

// A picture is decoded once however often a text shows it, and every use shares that one picture:
// the images and the background of every cell. Qt would make a copy of its own for each from a
// picture in a format it draws from another, such as a grey one.
TEST_F(RichTextDocumentTest, EveryUseOfAPictureSharesOneDecodedPicture) {
  QImage grey(40, 30, QImage::Format_Grayscale8);
  grey.fill(128);
  ASSERT_TRUE(grey.save(Path("grey.png")));
  int decoded = 0;
  TRichTextDocument document(FolderFiles());
  document.SetPictureDecoder([&](const QString&, const QByteArray& bytes, qint64) {
    ++decoded;
    return QImage::fromData(bytes);
  });
  document.SetBoundedHtml("<table>" + QStringLiteral("<tr><td background=\"grey.png\"><img src=\"grey.png\"></td></tr>").repeated(20) +
                          "</table>");
  QImage page(200, 400, QImage::Format_RGB32);
  QPainter painter(&page);
  document.drawContents(&painter);
  EXPECT_EQ(decoded, 1);
  const auto* table = qobject_cast<QTextTable*>(document.rootFrame()->childFrames().value(0));
  ASSERT_NE(table, nullptr);
  QSet<qint64> pictures;
  for (int row = 0; row < table->rows(); ++row) pictures.insert(table->cellAt(row, 0).format().background().texture().cacheKey());
  EXPECT_EQ(pictures.size(), 1);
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
