// Writes small handout files into pts/ below the seed folder given as the argument: the seeds of
// the handout fuzz target (a board with moves, a text, a picture with a background, a fly-in, texts
// holding nested tables, pictures and links, and "main.json" texts nesting a page object's member
// as deep as the reader allows and far deeper).
#include <QApplication>
#include <QGraphicsRectItem>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

#include "editor/document/board_object.h"
#include "editor/document/handout_file.h"
#include "editor/document/lumora.h"
#include "editor/document/page.h"
#include "editor/objects/image_object.h"
#include "editor/objects/text_object.h"
#include "platform/file_io.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const std::string folder = std::string(argv[1]) + "/pts";
  std::filesystem::create_directories(folder);
  QTemporaryDir temp;
  const std::string work = temp.path().toStdString();
  QGraphicsRectItem area(0, 0, 1000, 750);
  qz::editor::TLumora doc(&area);
  doc.ClearBuffer(work + "/work");
  doc.UseWorkingFolder();
  doc.Title = "seed";
  doc.MakeAPage();
  doc.ActivePage(0);
  doc.SaveToFile(folder + "/empty-page.pts");

  auto* board = doc.AddBoard();
  board->SetId(1);
  board->BeginEdit();
  for (std::string click : {"STEP DD", "STEP PP"}) board->OnBoardCommand(click);
  board->EndEdit();
  auto* text = doc.AddText();
  text->SetId(2);
  text->SetAnimationType(3);
  doc.CurPage->AddAnimationOrderRecord(2);
  doc.SaveToFile(folder + "/board-text.pts");

  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  picture.save(QString::fromStdString(work + "/red.png"));
  auto* image = doc.AddImage();
  image->SetId(3);
  image->LoadImageFromFile(work + "/red.png");
  doc.CurPage->SetBackground(work + "/red.png");
  doc.SaveToFile(folder + "/picture.pts");

  int id = 4;
  for (const char* html :
       {"<table border=1><tr><td><table><tr><td><table><tr><td>三层</td><td><ul><li><ul><li>棋</li></ul></li></ul>"
        "</td></tr></table></td></tr></table></td></tr></table>",
        "<p><img src=\"red.png\" width=8><a href=\"http://example.com/\">link</a> <img src=\"/etc/passwd\">"
        "<img src=\"../red.png\"></p><link rel=\"stylesheet\" href=\"style.css\"><div><div><table><tr>"
        "<td><img src=\"file:///dev/zero\"></td></tr></table></div></div>"}) {
    auto* rich = doc.AddText();
    rich->SetId(id++);
    rich->BeginEdit();
    rich->SetText(QString::fromUtf8(html));
    rich->EndEdit();
  }
  doc.SaveToFile(folder + "/html.pts");

  // The member lies five levels down: the first text is as deep as the reader opens.
  for (const int depth : {qz::editor::kMaxJsonDepth - 5, 100000}) {
    const auto levels = static_cast<std::size_t>(depth);
    const std::string nested = std::string(levels, '[') + std::string(levels, ']');
    const std::string name = "deep-" + std::to_string(depth);
    std::filesystem::create_directories(work + "/" + name);
    qz::ReplaceFile(work + "/" + name + "/main.json",
                    R"({"pages":[{"contents":[{"class":"TMTextObject","html":)" + nested + "}]}]}\r\n");
    qz::editor::WriteFolderArchive(work + "/" + name, {"main.json"}, folder + "/" + name + ".pts");
  }
  return 0;
}
