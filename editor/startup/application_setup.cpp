#include "editor/startup/application_setup.h"

#include <QApplication>

#include "platform/qt/qt_translations.h"

namespace qz::startup {

void SetUpApplication(QApplication& app) {
  QCoreApplication::setOrganizationName(QStringLiteral("qz"));
  QCoreApplication::setApplicationName(QStringLiteral("LumoraTool"));
  QApplication::setQuitOnLastWindowClosed(true);
  // The file dialogs, message-box buttons and text boxes' context menus are Qt's own.
  (void)InstallQtTranslations(app);
}

}  // namespace qz::startup
