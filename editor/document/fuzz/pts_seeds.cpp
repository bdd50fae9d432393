// Writes small handout files into pts/ below the seed folder given as the argument: the seeds of
// the handout fuzz target (a board with moves, a text, a picture with a background, a fly-in).
#include <QApplication>
#include <QGraphicsRectItem>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

#include "editor/document/board_object.h"
#include "editor/document/lumora.h"
#include "editor/document/page.h"
#include "editor/objects/image_object.h"
#include "editor/objects/text_object.h"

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
  return 0;
}
