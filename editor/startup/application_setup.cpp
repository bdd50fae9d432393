/*
 * Prepares the application object at startup and connects the chooser's message boxes to the
 * editor's dialogs. The presenters convert the chooser's UTF-8 strings to QString and pass them
 * on.
 */
#include "editor/startup/application_setup.h"

#include <QApplication>

#include "editor/chooser/common_utils.h"
#include "editor/core/dialog_service.h"
#include "platform/qt/qt_translations.h"

namespace qz::startup {

void SetUpApplication(QApplication& app) {
  QCoreApplication::setOrganizationName(QStringLiteral("qz"));
  QCoreApplication::setApplicationName(QStringLiteral("LumoraTool"));
  QApplication::setQuitOnLastWindowClosed(true);
  // The file dialogs, message-box buttons and text boxes' context menus are Qt's own.
  (void)InstallQtTranslations(app);
  InstallChooserBoxes();
}

void InstallChooserBoxes() {
  // The lambdas capture nothing and call Current() anew for each box, so they hold no reference to
  // a service that may be replaced later.
  SetInfoBoxPresenter([](const std::string& text, const std::string& caption) {
    editor::DialogService::Current().Inform(QString::fromStdString(text), QString::fromStdString(caption));
  });
  SetQuestionBoxPresenter([](const std::string& text, const std::string& caption) {
    return editor::DialogService::Current().Confirm(QString::fromStdString(text), QString::fromStdString(caption));
  });
}

}  // namespace qz::startup
