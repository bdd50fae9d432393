// lumora-pts: handout files (.pts) from scripts.
//   lumora-pts info FILE                 title, design size and each page's objects
//   lumora-pts roundtrip IN OUT          opens IN and saves it as OUT
//   lumora-pts render FILE PAGE OUT.png  draws page PAGE (from 0) at the design size
// Exit status 1 with the reason when a file cannot be read or written, 2 for bad usage. Pictures
// and shapes left empty because the handout passed a limit are named on standard error.
#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "boardview/picture_set.h"
#include "editor/core/editor_context.h"
#include "editor/core/json_values.h"
#include "editor/core/scratch_folder.h"
#include "editor/document/lumora.h"
#include "editor/document/page.h"
#include "editor/objects/mobject.h"
#include "platform/program_help.h"
#include "platform/text.h"

namespace {

constexpr const char* kUsage =
    "usage: lumora-pts info FILE\n"
    "       lumora-pts roundtrip IN OUT\n"
    "       lumora-pts render FILE PAGE OUT.png\n"
    "  info       prints the handout's title, design size and each page's objects (class, id,\n"
    "             geometry in the handout's own units) and fly-in order\n"
    "  roundtrip  opens IN and saves it as OUT\n"
    "  render     draws page PAGE (from 0) at the design size into a PNG file\n";

using qz::editor::TLumora;
using qz::editor::TMPage;

void PrintInfo(const TLumora& doc) {
  std::cout << "title: " << doc.Title.toStdString() << "\n"
            << "detail: " << doc.Detail.toStdString() << "\n"
            << "size: " << doc.Width << " x " << doc.Height << "\n"
            << "pages: " << doc.PageCount() << "\n";
  for (int i = 0; i < doc.PageCount(); ++i) {
    const TMPage* page = doc.GetPage(i);
    std::cout << "page " << i << ":";
    if (!page->BackgroundName().empty()) std::cout << " background " << page->BackgroundName();
    // Geometry in the handout's own units, as "main.json" holds it, not as the scene shows it.
    for (const qz::editor::TMObject* object : page->Objects()) {
      using qz::editor::FormatSingle;
      std::cout << " " << object->ClassName() << "#" << object->Id() << "@" << FormatSingle(object->DesignX()) << ","
                << FormatSingle(object->DesignY()) << "," << FormatSingle(object->DesignWidth()) << "x"
                << FormatSingle(object->DesignHeight());
    }
    std::cout << " order";
    for (const int id : page->GetAnimationOrder()) std::cout << " " << id;
    std::cout << "\n";
  }
}

int Render(TLumora& doc, QGraphicsRectItem& area, std::string_view pageText, const std::string& out) {
  const std::optional<int> index = qz::ParseWholeInt(pageText);
  if (!index || doc.GetPage(*index) == nullptr) {
    std::cerr << "no page " << pageText << "\n";
    return 1;
  }
  const QSizeF size(doc.Width > 0 ? doc.Width : 1000, doc.Height > 0 ? doc.Height : 750);
  area.setRect(0, 0, size.width(), size.height());
  doc.Resize();
  doc.ActivePage(*index);
  QImage image(size.toSize(), QImage::Format_ARGB32);
  image.fill(QColor(0x30, 0x30, 0x30));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  area.scene()->render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
  painter.end();
  if (!image.save(QString::fromStdString(out), "PNG")) {
    std::cerr << "cannot write " << out << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qz::AnswerHelp(argc, argv, kUsage)) return 0;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool usage = args.empty() || (args[0] == "info" && args.size() != 2) ||
                     (args[0] == "roundtrip" && args.size() != 3) || (args[0] == "render" && args.size() != 4) ||
                     (args[0] != "info" && args[0] != "roundtrip" && args[0] != "render");
  if (usage) {
    std::cerr << kUsage;
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  qz::SetPicturePackageFolder(QCoreApplication::applicationDirPath().toStdString());
  QGraphicsScene scene;
  auto* area = new QGraphicsRectItem(0, 0, 1000, 750);
  area->setPen(Qt::NoPen);
  scene.addItem(area);
  TLumora doc(area);
  // Objects left empty because the handout passed a limit: the rest is printed, drawn or saved.
  doc.TellLimit = [&](const QString& text) { std::cerr << args[1] << ": " << text.toStdString() << "\n"; };
  try {
    doc.ClearBuffer(qz::editor::ProcessScratchFolder() + "work");
    doc.UseWorkingFolder();
    if (!doc.LoadFromFile(args[1])) {
      std::cerr << args[1] << ": " << qz::editor::kFileMissing << "\n";
      return 1;
    }
    if (args[0] == "info") PrintInfo(doc);
    if (args[0] == "roundtrip") doc.SaveToFile(args[2]);
    if (args[0] == "render") return Render(doc, *area, args[2], args[3]);
  } catch (const std::exception& error) {
    std::cerr << args[1] << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}
