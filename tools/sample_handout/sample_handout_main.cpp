// sample_handout [--title TEXT] [--detail TEXT] [--pages LIST] OUT.pts: writes the sample
// handout `./dev run` opens, with the editor's own document and page objects: a lesson of three
// pages with boards holding a real game, texts, a picture and shapes, some of them flying in.
// --title and --detail replace the handout's title and description; --pages keeps the listed
// pages only, in the order given (1 to 3, separated by commas, e.g. "2,3").
// sample_handout --shape-package OUT.zip: writes the sample's shapes as a shape package instead,
// the one `./dev run notes` gives its note service: for each shape NAME, content/NAME.svg and
// its thumbnail index/NAME.png, the shape as the editor draws it when inserted.
// Exit status 1 with the reason when the file cannot be written, 2 for bad usage.
#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "boardview/board_view_commands.h"
#include "boardview/picture_set.h"
#include "editor/core/editor_context.h"
#include "editor/document/board_object.h"
#include "editor/document/handout_file.h"
#include "editor/document/lumora.h"
#include "editor/document/page.h"
#include "editor/objects/animation_types.h"
#include "editor/objects/image_object.h"
#include "editor/objects/path_object.h"
#include "editor/objects/text_object.h"
#include "platform/file_io.h"
#include "platform/program_help.h"
#include "platform/text.h"
#include "tools/sample_handout/sample_game.h"
#include "tools/sample_handout/sample_shapes.h"

namespace {

using qz::editor::TAnimationTypes;
using qz::editor::TLumora;
using qz::editor::TMObject;

constexpr const char* kUsage =
    "usage: sample_handout [--title TEXT] [--detail TEXT] [--pages LIST] OUT.pts\n"
    "       sample_handout --shape-package OUT.zip\n"
    "Writes the sample handout: three pages with boards of a real game, texts, a picture and shapes.\n"
    "  --title TEXT   the handout's title\n"
    "  --detail TEXT  the handout's description\n"
    "  --pages LIST   only the pages listed, 1 to 3 separated by commas, in the order given (\"2,3\")\n"
    "  --shape-package OUT.zip  writes the sample shapes as a shape package instead\n";

// The page size serves both the document and the scene rectangle it is drawn in, so the two stay
// equal.
constexpr double kPageWidth = 1000;
constexpr double kPageHeight = 750;

// Builds the pages into one document, giving every object the next id.
class SampleWriter {
 public:
  // The document is held by reference and must outlive the writer. The scratch folder must already
  // exist, because pictures and shapes are written there as files before being loaded.
  SampleWriter(TLumora& doc, std::string scratch) : doc_(doc), scratch_(std::move(scratch)) {}

  // Page indexes start at 0, so the last page is PageCount() - 1. Call this before adding objects:
  // FlyIn records its order on whichever page is current.
  void NewPage() {
    doc_.MakeAPage();
    doc_.ActivePage(doc_.PageCount() - 1);
  }

  // A board holding the first `moves` moves of the game, black and white as played.
  void Board(const QRectF& box, int moves) {
    auto* board = doc_.AddBoard();
    Place(*board, box);
    board->BeginEdit();
    // The second bound stops a larger count at the end of the game instead of reading past the
    // move text.
    for (int i = 0; i < moves && i < qz::sample::kGameMoveCount; ++i) {
      // Even indexes play colour 1 and odd ones colour 2, which matches a game where black starts
      // and no move is a pass.
      board->SetCurHeibai(i % 2 == 0 ? 1 : 2);
      const std::string_view point = qz::sample::kGameMoves.substr(static_cast<size_t>(i) * 2, 2);
      // PointLetters is given column and row counted from 1, while the move text counts from 'a'.
      // The first move, "pd", becomes column 16, row 4.
      std::string click = "STEP " + qz::board_command::PointLetters(point[0] - 'a' + 1, point[1] - 'a' + 1);
      board->OnBoardCommand(click);
    }
    // Replaces the colour left by the last move; after all 178 moves that would be 2.
    board->SetCurHeibai(0);
    board->EndEdit();
  }

  TMObject* Text(const QRectF& box, const QString& html) {
    auto* text = doc_.AddText();
    Place(*text, box);
    text->SetText(html);
    text->BeginEdit();
    text->EndEdit();
    return text;
  }

  TMObject* Picture(const QRectF& box) {
    // The name is fixed, so a second call overwrites the file with the same drawing.
    const std::string file = scratch_ + "/bowls.png";
    if (!BowlsPicture().save(QString::fromStdString(file), "PNG")) throw std::runtime_error("cannot write " + file);
    auto* image = doc_.AddImage();
    Place(*image, box);
    image->LoadImageFromFile(file);
    image->SetWrapMode(QStringLiteral("自适应"));
    return image;
  }

  // One of the sample's shapes in its colours, outlined.
  TMObject* Shape(const QRectF& box, const qz::sample::SampleShape& sample) {
    const std::string file = scratch_ + "/" + std::string(sample.name) + ".svg";
    // The file is named after the shape, so using a shape twice rewrites the same file.
    qz::ReplaceFile(file, qz::sample::ShapeSvg(sample));
    auto* shape = doc_.AddPath();
    Place(*shape, box);
    shape->LoadFromFile(file);
    shape->SetFillColor(sample.fill);
    shape->SetStrokeColor(sample.stroke);
    shape->SetThinkness(2);
    shape->SetWrapMode(QStringLiteral("自适应"));
    return shape;
  }

  // Makes the object fly in during the presentation, after the page's earlier fly-ins.
  void FlyIn(TMObject* object, TAnimationTypes type) {
    // The object needs its id from Place by now, since the page records the fly-in by id. The
    // order of FlyIn calls on a page is the order of its fly-ins, and the object's page must still
    // be the current one.
    object->SetAnimationType(static_cast<int>(type));
    doc_.CurPage->AddAnimationOrderRecord(object->Id());
  }

 private:
  void Place(TMObject& object, const QRectF& box) {
    // Ids start at 1 and run on across pages. A second writer on the same document would start at
    // 1 again and repeat them.
    object.SetId(++lastId_);
    object.SetBounds(box);
  }

  // Two stone bowls on a wooden table, drawn as the picture of the first page.
  static QImage BowlsPicture() {
    QImage picture(480, 320, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient table(0, 0, 0, 320);
    table.setColorAt(0, QColor(0xd9, 0xb0, 0x6c));
    table.setColorAt(1, QColor(0x9c, 0x6b, 0x32));
    // A new QImage holds undefined pixels, so the table has to cover the whole picture before
    // anything else is painted.
    painter.fillRect(picture.rect(), table);
    // Twelve grain lines, from y = 12 to y = 298 in steps of 26, each dropping 8 pixels towards
    // the right.
    for (int y = 12; y < 320; y += 26) {
      painter.setPen(QPen(QColor(0x8a, 0x5a, 0x28, 60), 2));
      painter.drawLine(0, y, 480, y + 8);
    }
    // Paints from back to front: the dark base 18 pixels lower, the wooden body, the opening, then
    // the stones. Changing the order would hide the inner parts.
    const auto bowl = [&painter](QPointF centre, QColor stone, QColor shine) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0x5a, 0x34, 0x14));
      painter.drawEllipse(centre + QPointF(0, 18), 110, 70);
      QRadialGradient wood(centre + QPointF(-30, -20), 140);
      wood.setColorAt(0, QColor(0xc8, 0x8a, 0x48));
      wood.setColorAt(1, QColor(0x6e, 0x40, 0x18));
      painter.setBrush(wood);
      painter.drawEllipse(centre, 110, 70);
      painter.setBrush(QColor(0x3a, 0x22, 0x0c));
      painter.drawEllipse(centre + QPointF(0, -12), 82, 44);
      for (int i = 0; i < 9; ++i) {
        // Nine stones in two rows. Indexes 0 to 4 lie at x offsets -54 to 54 and y offset -26;
        // indexes 5 to 8 are shifted by half a step, at x offsets -41, -14, 13 and 40 and y offset
        // -8.
        const QPointF at = centre + QPointF(-54 + (i % 5) * 27 + (i / 5) * 13, -26 + (i / 5) * 18);
        // The gradient's centre sits up and to the left of the stone, which puts the shine there.
        QRadialGradient glass(at + QPointF(-5, -5), 16);
        glass.setColorAt(0, shine);
        glass.setColorAt(1, stone);
        painter.setBrush(glass);
        painter.drawEllipse(at, 14, 11);
      }
    };
    bowl(QPointF(130, 170), QColor(0x10, 0x10, 0x10), QColor(0x70, 0x70, 0x70));
    bowl(QPointF(350, 190), QColor(0xd8, 0xd8, 0xd0), QColor(0xff, 0xff, 0xff));
    return picture;
  }

  TLumora& doc_;
  std::string scratch_;
  int lastId_ = 0;
};

// Both texts are inserted as HTML, so a literal "<" or "&" must be escaped by the caller. The
// two-argument arg() replaces both markers in one pass, so a "%2" inside the title stays as it is.
QString Heading(const QString& title, const QString& line) {
  return QStringLiteral("<p style=\"font-size:30px; font-weight:bold; color:#7a3b10;\">%1</p>"
                        "<p style=\"font-size:18px; color:#333333;\">%2</p>")
      .arg(title, line);
}

// The whole game, with the picture and an arrow to the board.
void WholeGamePage(SampleWriter& pages) {
  pages.NewPage();
  pages.Text({40, 20, 920, 90}, Heading(QStringLiteral("第一课：一局完整的对局"),
                                        QStringLiteral("黑先，共 178 手，白胜 9.5 目。")));
  pages.Board({40, 120, 560, 560}, qz::sample::kGameMoveCount);
  pages.Picture({640, 130, 330, 220});
  TMObject* note = pages.Text(
      {640, 380, 330, 200},
      QStringLiteral("<p style=\"font-size:20px;\">看一看终局：</p><ul style=\"font-size:18px;\">"
                     "<li>黑棋的实地在哪里？</li><li>白棋的厚势在哪里？</li><li>数一数双方的目数。</li></ul>"));
  TMObject* arrow = pages.Shape({610, 600, 140, 80}, qz::sample::kArrow);
  // The note flies in before the arrow because it is recorded first.
  pages.FlyIn(note, TAnimationTypes::atRight);
  pages.FlyIn(arrow, TAnimationTypes::atLeftIn);
}

// The opening.
void OpeningPage(SampleWriter& pages) {
  pages.NewPage();
  pages.Text({40, 20, 920, 90},
             Heading(QStringLiteral("第二课：布局"), QStringLiteral("前三十手：占角、守角与拆边。")));
  // The text above speaks of the first thirty moves; change both together.
  pages.Board({40, 120, 560, 560}, 30);
  TMObject* star = pages.Shape({700, 150, 180, 180}, qz::sample::kStar);
  TMObject* tip = pages.Text(
      {640, 380, 330, 220},
      QStringLiteral("<p style=\"font-size:20px; color:#1a4d8f;\">要点</p><p style=\"font-size:18px;\">"
                     "先占空角，再守角或挂角，最后拆边。每一手都要想一想：哪里最大？</p>"));
  pages.FlyIn(star, TAnimationTypes::atTopIn);
  pages.FlyIn(tip, TAnimationTypes::atBottomIn);
}

// An exercise from the middle game.
void ExercisePage(SampleWriter& pages) {
  pages.NewPage();
  pages.Text({40, 20, 920, 90}, Heading(QStringLiteral("练习"), QStringLiteral("第 80 手之后，黑棋下一步下在哪里？")));
  // An even count ends on a white move (move 80 has index 79), so it is black's turn, as the
  // heading says.
  pages.Board({40, 120, 560, 560}, 80);
  pages.Text({640, 150, 330, 300},
             QStringLiteral("<p style=\"font-size:18px;\">双击棋盘，试着下出你的答案。</p>"
                            "<p style=\"font-size:18px;\">提示：先看看哪一块棋最薄。</p>"));
  pages.Shape({720, 480, 160, 160}, qz::sample::kRing);
}

struct Options {
  QString title = QStringLiteral("围棋讲义示例");
  QString detail = QStringLiteral("一局完整的对局、布局与练习");
  // Page numbers counted from 1, in output order.
  std::vector<int> pages = {1, 2, 3};
  bool shapePackage = false;
  std::string out;
};

// The options, or none for bad usage.
std::optional<Options> ReadOptions(const std::vector<std::string>& args) {
  // The arguments come without the program name, so index 0 is already an option or the output
  // file.
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Without a following argument, "--title", "--detail" and "--pages" fall through to the "--"
    // check below and are refused as bad usage.
    const bool has_value = i + 1 < args.size();
    if (arg == "--title" && has_value) {
      options.title = QString::fromStdString(args[++i]);
    } else if (arg == "--detail" && has_value) {
      options.detail = QString::fromStdString(args[++i]);
    } else if (arg == "--pages" && has_value) {
      // The list replaces the default pages, and a later "--pages" replaces an earlier one.
      // Repeats are kept: "2,2" builds the second page twice, with separate object ids.
      options.pages.clear();
      for (const QString& item : QString::fromStdString(args[++i]).split(',')) {
        const std::optional<int> page = qz::ParseWholeInt(item.trimmed().toStdString());
        // This range check is what keeps the page table lookup in WriteSample within bounds.
        if (!page || *page < 1 || *page > 3) return std::nullopt;
        options.pages.push_back(*page);
      }
    } else if (arg == "--shape-package") {
      // A plain switch that takes no value: the archive's name is read as the ordinary output
      // file, so it may stand before or after the switch.
      options.shapePackage = true;
    } else if (arg.starts_with("--") || !options.out.empty()) {
      // Refuses unknown options and a second file name alike.
      return std::nullopt;
    } else {
      options.out = arg;
    }
  }
  if (options.out.empty()) return std::nullopt;
  return options;
}

void WriteSample(TLumora& doc, const std::string& scratch, const Options& options) {
  doc.Title = options.title;
  doc.Detail = options.detail;
  doc.Width = static_cast<float>(kPageWidth);
  doc.Height = static_cast<float>(kPageHeight);
  SampleWriter pages(doc, scratch);
  // Entry 0 is page 1, hence the subtraction below. With "--pages 3,1" the exercise comes first
  // and the whole game second.
  constexpr void (*kPages[])(SampleWriter&) = {WholeGamePage, OpeningPage, ExercisePage};
  for (const int page : options.pages) kPages[page - 1](pages);
  // Building leaves the last page active; this returns to the first one before the document is
  // saved.
  doc.ActivePage(0);
}

// The thumbnails' size in pixels: the shape drawn into a square of this side.
constexpr double kThumbnailSide = 96;

void WriteShapePackage(TLumora& doc, const std::string& scratch, const std::string& out) {
  const std::filesystem::path folder = std::filesystem::path(scratch) / "package";
  // Both folders must exist before the loop, because QImage::save does not create missing ones.
  std::filesystem::create_directories(folder / "index");
  std::filesystem::create_directories(folder / "content");
  // The document serves only as a place to draw the shapes. They are all stacked on this one page,
  // each is snapshotted on its own, and the document itself is not saved in this mode.
  doc.MakeAPage();
  doc.ActivePage(0);
  std::vector<std::string> names;
  for (const qz::sample::SampleShape& sample : qz::sample::kSampleShapes) {
    const std::string svg = "content/" + std::string(sample.name) + ".svg";
    const std::string png = "index/" + std::string(sample.name) + ".png";
    qz::ReplaceFile(folder / svg, qz::sample::ShapeSvg(sample));
    auto* shape = doc.AddPath();
    shape->SetBounds({0, 0, kThumbnailSide, kThumbnailSide});
    shape->LoadFromFile((folder / svg).string());
    if (!shape->Snapshot().save(QString::fromStdString((folder / png).string()), "PNG"))
      throw std::runtime_error("cannot write " + (folder / png).string());
    // Names are relative to the package folder and are handed to the archive writer in this order,
    // each thumbnail before its shape.
    names.push_back(png);
    names.push_back(svg);
  }
  qz::editor::WriteFolderArchive(folder, names, out);
}

}  // namespace

int main(int argc, char** argv) {
  // Help and bad usage are answered before the application object exists, so neither needs a
  // working Qt platform.
  if (qz::AnswerHelp(argc, argv, kUsage)) return 0;
  const std::optional<Options> options = ReadOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  // Qt picks its platform while the application object is constructed, so this must come first. A
  // platform already set in the environment is respected.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  // The program's folder is known only once the application object exists.
  qz::SetPicturePackageFolder(QCoreApplication::applicationDirPath().toStdString());
  qz::editor::EditorContext::Instance().IsDesignMode = true;
  // Removed with everything in it when main returns. Being declared before the document, it
  // outlives it, so the working folder is still there while the document is destroyed.
  QTemporaryDir scratch;
  QGraphicsScene scene;
  auto* area = new QGraphicsRectItem(0, 0, kPageWidth, kPageHeight);
  area->setPen(Qt::NoPen);
  // The scene takes ownership of the rectangle, so it is not deleted here. The document is
  // declared after the scene and is therefore destroyed before the rectangle it was given.
  scene.addItem(area);
  TLumora doc(area);
  try {
    // The document works in a subfolder of its own, apart from the pictures and shapes that the
    // writers put directly into the scratch folder.
    doc.ClearBuffer(scratch.path().toStdString() + "/work");
    doc.UseWorkingFolder();
    if (options->shapePackage) {
      WriteShapePackage(doc, scratch.path().toStdString(), options->out);
    } else {
      WriteSample(doc, scratch.path().toStdString(), *options);
      doc.SaveToFile(options->out);
    }
  } catch (const std::exception& error) {
    // Errors thrown while building or saving end here, reported under the output file's name
    // whichever file caused them.
    std::cerr << options->out << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}
