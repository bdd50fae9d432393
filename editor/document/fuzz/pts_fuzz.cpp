// libFuzzer target: archive bytes opened as a handout file. Every input either opens or is
// refused with the document's message, and every page it holds is built and drawn; nothing may
// crash, hang, take longer than ./dev fuzz's per-input time limit or leak, and no file may be
// written outside the fuzzer's own folder.
#include <unistd.h>

#include <QApplication>
#include <QFontDatabase>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "editor/core/editor_error.h"
#include "editor/core/scratch_folder.h"
#include "editor/document/lumora.h"

namespace {

struct Harness {
  std::unique_ptr<QApplication> app;
  std::unique_ptr<QGraphicsScene> scene;  // made once the application exists
  QGraphicsRectItem* area = nullptr;
  std::unique_ptr<qz::editor::TLumora> doc;
  std::string root;
};

Harness& Instance() {
  static Harness* harness = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "pts_fuzz";
    static char* argv[] = {name, nullptr};
    auto* h = new Harness;
    h->app = std::make_unique<QApplication>(argc, argv);
    h->root = qz::editor::ProcessScratchFolder() + "pts-fuzz";
    h->scene = std::make_unique<QGraphicsScene>();
    h->area = new QGraphicsRectItem(0, 0, 1000, 750);
    h->scene->addItem(h->area);
    h->doc = std::make_unique<qz::editor::TLumora>(h->area);
    h->doc->ArchiveLimits.max_total_bytes = 16u << 20;  // keeps each run quick
    h->doc->ClearBuffer(h->root + "/work");
    h->doc->UseWorkingFolder();
    return h;
  }();
  return *harness;
}

}  // namespace

// Fontconfig keeps the font sets Qt asks it for until the process ends (the application lives as
// long as the fuzzer); those blocks are not leaks of the code under test.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// The application and the fonts come up before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Instance();
  QTextDocument text;
  text.setHtml("<body style=\"text-align:center;\"><b>双击编辑</b> <i>Go</i></body>");
  (void)text.size();
  (void)QFontDatabase::families();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness& h = Instance();
  const std::string input = h.root + "/input.pts";
  std::ofstream(input, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  try {
    // Pages are read when shown: every page is shown, so that every object reads its files, and
    // drawn, so that every text is laid out.
    if (h.doc->LoadFromFile(input)) {
      QImage shown(250, 190, QImage::Format_ARGB32_Premultiplied);
      for (int page = 0; page < h.doc->PageCount(); ++page) {
        h.doc->ActivePage(page);
        shown.fill(Qt::transparent);
        QPainter painter(&shown);
        h.scene->render(&painter, QRectF(0, 0, 250, 190), QRectF(0, 0, 1000, 750));
      }
    }
  } catch (const qz::editor::EditorError&) {
    // refused with the document's message
  }
  return 0;
}
