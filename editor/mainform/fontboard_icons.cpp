#include "editor/mainform/fontboard_icons.h"

// The resources of a static library are registered by hand, once, outside any namespace.
static void RegisterFontBoardIcons() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(fontboard);
    return true;
  }();
  (void)registered;
}

namespace qz::editor {

QIcon FontBoardIcon(const QString& name) {
  RegisterFontBoardIcons();
  return QIcon(QStringLiteral(":/fontboard/%1.svg").arg(name));
}

}  // namespace qz::editor
