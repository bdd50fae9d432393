/*
 * Tries to load the catalogue and install it as one step: a failure in either gives null.
 */
#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qz {

QString QtTranslationsFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

QTranslator* InstallQtTranslations(QCoreApplication& app, const QString& folder) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QString::fromLatin1(kQtTranslationCatalogue), folder) ||
      !QCoreApplication::installTranslator(translator)) {
    // Destroying the translator also detaches it from `app`, which therefore won't delete it
    // again.
    delete translator;
    return nullptr;
  }
  return translator;
}

}  // namespace qz
