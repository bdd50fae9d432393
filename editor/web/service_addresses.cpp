/*
 * Looks up the note service's addresses, from the environment down to a local default, and builds
 * the query text that form posts also use as their body.
 */
#include "editor/web/service_addresses.h"

#include <QSettings>
#include <QUrl>

#include "platform/settings.h"

namespace qz::web {
namespace {

constexpr const char* kLocalService = "http://127.0.0.1:8090";

QString Address(const char* variable, const char* key, const QString& fallback) {
  const std::string from_environment = settings::Get(variable, "");
  // An empty result counts as not set, so the stored setting is tried next.
  if (!from_environment.empty()) return QString::fromStdString(from_environment);
  return QSettings().value(key, fallback).toString();
}

}  // namespace

QString NoteServiceUrl() { return Address("QZ_NOTES_URL", "notes/service_url", kLocalService); }

QString NoteUploadUrl() {
  return Address("QZ_NOTES_UPLOAD_URL", "notes/upload_url", kLocalService);
}

QString NoteFilesUrl() {
  // Ends in a slash because the note id is appended directly.
  return Address("QZ_NOTES_FILES_URL", "notes/files_url", QString(kLocalService) + "/notes/");
}

QString ShapeStorageUrl() {
  return Address("QZ_SHAPES_URL", "notes/shapes_url", QString(kLocalService) + "/svgpck");
}

QString QueryText(const FormFields& fields) {
  QString query;
  for (const auto& [key, value] : fields) {
    // The fields k=v and a=x&y give "?k=v&a=x%26y".
    query += query.isEmpty() ? '?' : '&';
    query += QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
  }
  return query;
}

}  // namespace qz::web
