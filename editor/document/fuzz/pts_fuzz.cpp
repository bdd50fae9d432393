// libFuzzer target: archive bytes opened as a handout file. Every input either opens or is
// refused with the document's message; nothing may crash, hang or leak, and no file may be
// written outside the fuzzer's own folder.
#include <unistd.h>

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "editor/core/editor_error.h"
#include "editor/document/lumora.h"

namespace {

struct Harness {
  std::unique_ptr<QApplication> app;
  QGraphicsScene scene;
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
    h->root = (std::filesystem::temp_directory_path() / ("pts-fuzz-" + std::to_string(::getpid()))).string();
    h->area = new QGraphicsRectItem(0, 0, 1000, 750);
    h->scene.addItem(h->area);
    h->doc = std::make_unique<qz::editor::TLumora>(h->area);
    h->doc->ArchiveLimits.max_total_bytes = 16u << 20;  // keeps each run quick
    h->doc->ClearBuffer(h->root + "/work");
    h->doc->UseWorkingFolder();
    return h;
  }();
  return *harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness& h = Instance();
  const std::string input = h.root + "/input.pts";
  std::ofstream(input, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  try {
    if (h.doc->LoadFromFile(input)) h.doc->ActivePage(0);
  } catch (const qz::editor::EditorError&) {
    // refused with the document's message
  }
  return 0;
}
