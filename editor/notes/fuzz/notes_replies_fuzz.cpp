// libFuzzer target: reply bodies into the lesson-note client's reply handling and the
// shape-package list reader. Only NoteError may come out, and nothing may crash.
#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "editor/notes/note_logic.h"
#include "editor/notes/svg_package_controller.h"
#include "editor/web/http_controller.h"

namespace {

// QCoreApplication keeps references to argc and argv for its whole life, so they are static like
// the application, which is built on the first input and reused for later ones.
QCoreApplication& Application() {
  static int argc = 1;
  static char name[] = "notes_replies_fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
  return application;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Application();
  const QString reply = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // A new client for each input, so that the lists and login fields one reply leaves behind cannot
  // affect the next.
  qz::notes::TNoteLogic client("u", "p");
  // ReadStatusReply returns early when its callback is empty; setting one lets the comparison with
  // the known replies run.
  client.SetShareOVer = [](const QString&, bool) {};
  auto guarded = [](const auto& action) {
    try {
      action();
    } catch (const qz::notes::NoteError&) {
    }
  };
  guarded([&] { client.ReadLoginReply(reply, [](const QString&) {}); });
  guarded([&] { client.ReadListReply(reply, "1", false); });
  guarded([&] { client.ReadListReply(reply, "1", true); });
  guarded([&] { client.ReadTeacherReply(reply); });
  // Not guarded: here even a NoteError would end the run.
  client.ReadStatusReply(reply, &qz::notes::TNoteLogic::SetShareOVer, {"a", "b", "c", "d"});

  static QTemporaryDir store;
  qz::notes::TSvgPackageController packages(store.path().toStdString());
  packages.ReadNetList(reply);
  return 0;
}
