#pragma once
// Qt's own texts (file dialogs, standard buttons, context menus of text boxes) in Chinese, to
// match the programs' own Chinese texts.
#include <QString>

class QCoreApplication;
class QTranslator;

namespace qz {

// The Qt catalogue the programs load: the Chinese translations of Qt's modules.
inline constexpr const char* kQtTranslationCatalogue = "qt_zh_CN";

// The folder Qt's translations are installed in (Debian's qt6-translations-l10n).
[[nodiscard]] QString QtTranslationsFolder();

// Loads kQtTranslationCatalogue from `folder` into a translator owned by `app` and installs it.
// Null when the catalogue is missing or unreadable: Qt's texts then stay English.
QTranslator* InstallQtTranslations(QCoreApplication& app, const QString& folder = QtTranslationsFolder());

}  // namespace qz
