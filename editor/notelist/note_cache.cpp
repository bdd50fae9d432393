/*
 * Keeps a document file and a version file side by side for each note id. Both paths are built
 * only after the id passes IsNoteId, so an id with a slash or dots never becomes a file name.
 * Writes go through Replace, which turns any standard exception into NoteCacheError. The document
 * is written before its version, so a failed document write leaves the old version number in
 * place.
 */
#include "editor/notelist/note_cache.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <zip.h>

#include <memory>

#include "platform/file_io.h"

namespace qz::notelist {
namespace {

std::filesystem::path FsPath(const QString& path) { return std::filesystem::path(path.toStdString()); }

void Replace(const QString& path, std::string_view bytes) {
  try {
    ReplaceFile(FsPath(path), bytes);
  } catch (const std::exception& error) {
    throw NoteCacheError("无法写入缓存文件 " + path.toStdString() + ": " + error.what());
  }
}

}  // namespace

bool IsNoteId(const QString& id) {
  static const QRegularExpression kDigits(QStringLiteral("^[0-9]{1,18}$"));
  return kDigits.match(id).hasMatch();
}

bool IsZipArchive(const QByteArray& bytes) {
  if (bytes.isEmpty()) return false;
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer; it reads the caller's bytes in place, so they must
  // outlive the archive.
  zip_source_t* source = zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
  if (source == nullptr) return false;
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  zip_error_fini(&error);
  if (archive == nullptr) {
    // A failed open leaves the source with us; after a successful one the archive owns it, and
    // zip_discard releases both.
    zip_source_free(source);
    return false;
  }
  zip_discard(archive);
  return true;
}

NoteCache::NoteCache(QString folder) : folder_(std::move(folder)) { QDir().mkpath(folder_); }

QString NoteCache::DocumentPath(const QString& id) const {
  if (!IsNoteId(id)) throw NoteCacheError("无效的讲义编号：" + id.toStdString());
  return QDir(folder_).filePath(id + ".pps");
}

QString NoteCache::VersionPath(const QString& id) const {
  if (!IsNoteId(id)) throw NoteCacheError("无效的讲义编号：" + id.toStdString());
  return QDir(folder_).filePath(id + ".ver");
}

int NoteCache::LocalVersion(const QString& id) const {
  QFile file(VersionPath(id));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  bool ok = false;
  const int version = QString::fromLatin1(file.read(64)).trimmed().toInt(&ok);
  return ok ? version : -1;
}

void NoteCache::WriteVersion(const QString& id, int version) const {
  Replace(VersionPath(id), QByteArray::number(version).toStdString());
}

void NoteCache::StoreDownload(const QString& id, const QByteArray& bytes, int version) {
  // Checked before either file is touched, so a damaged download cannot replace a good document.
  if (!IsZipArchive(bytes)) throw NoteCacheError("下载的讲义文件已损坏");
  Replace(DocumentPath(id), std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  WriteVersion(id, version);
}

void NoteCache::AcceptUpload(const QString& id, const QByteArray& document) {
  const QString version_path = VersionPath(id);
  Replace(DocumentPath(id), std::string_view(document.constData(), static_cast<size_t>(document.size())));
  int raised = 1;
  if (QFile::exists(version_path)) {
    const int old = LocalVersion(id);
    // A version file holding 4 gives 5; one holding "abc" reads as -1 and gives 2.
    raised = old < 0 ? 2 : old + 1;
  }
  WriteVersion(id, raised);
}

}  // namespace qz::notelist
