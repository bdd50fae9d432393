// lumoratool_desktop_entry PROGRAM OUT: writes LumoraTool's desktop entry naming PROGRAM (the
// installed program's absolute path) into OUT, the entry the start-up writes for its user. The
// install runs it for the prefix installed to. Exit status 1 when OUT cannot be written, 2 for bad
// usage.
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <exception>

#include "editor/startup/file_association.h"
#include "platform/file_io.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: lumoratool_desktop_entry PROGRAM OUT\n", stderr);
    return 2;
  }
  const QByteArray entry = qz::startup::DesktopEntry(QString::fromLocal8Bit(argv[1])).toUtf8();
  try {
    qz::ReplaceFile(argv[2], std::string_view(entry.constData(), static_cast<size_t>(entry.size())));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lumoratool_desktop_entry: %s\n", error.what());
    return 1;
  }
  return 0;
}
