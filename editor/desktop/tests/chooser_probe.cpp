// chooser_probe [OUT.png]: opens the record chooser as LumoraTool does (the editor's library
// paths, looked up from the current folder and the program's own folder) and prints what it
// shows: "library rows N", "category rows M", "notice shown|hidden". With OUT.png it also saves
// the chooser's picture. Copied beside an installed LumoraTool, it shows what the installed
// chooser finds.
#include <QApplication>
#include <QLabel>
#include <cstdio>

#include "editor/chooser/frame/qp_choose_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget host;
  host.resize(qz::TQPChooseFrame::kDesignWidth, qz::TQPChooseFrame::kDesignHeight);
  host.show();
  int status = 0;
  {
    qz::TQPChooseFrame frame(&host);
    frame.LoadFrameAndShowData({});
    std::printf("library rows %d\ncategory rows %d\nnotice %s\n", frame.PuView()->Count(),
                frame.CatagoryView()->Count(), frame.NoLibraryNotice().isVisible() ? "shown" : "hidden");
    if (argc > 1 && !host.grab().save(QString::fromLocal8Bit(argv[1]))) status = 1;
  }
  return status;
}
