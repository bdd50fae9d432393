#include "editor/notelist/unsent_documents.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>

#include "editor/notelist/note_cache.h"
#include "platform/file_io.h"

namespace qz::notelist {
namespace {

const char* const kNewPrefix = "new-";

bool IsNewKey(const QString& key) {
  static const QRegularExpression kNew(QStringLiteral("^new-[0-9a-f]{8}$"));
  return kNew.match(key).hasMatch();
}

bool IsKey(const QString& key) { return IsNoteId(key) || IsNewKey(key); }

void Write(const QString& path, const QByteArray& bytes) {
  try {
    ReplaceFile(std::filesystem::path(path.toStdString()),
                std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  } catch (const std::exception& error) {
    throw NoteCacheError("无法保存未上传的讲义 " + path.toStdString() + ": " + error.what());
  }
}

}  // namespace

QString UnsentDocument::NoteId() const { return IsNoteId(key) ? key : QString(); }

UnsentDocuments::UnsentDocuments(QString folder) : folder_(std::move(folder)) { QDir().mkpath(folder_); }

UnsentDocument UnsentDocuments::Keep(const QString& note_id, const QString& title, const QString& detail,
                                     const QString& file, const QString& key) {
  if (!note_id.isEmpty() && !IsNoteId(note_id)) throw NoteCacheError("无效的讲义编号：" + note_id.toStdString());
  UnsentDocument kept{note_id, title, detail, {}};
  if (note_id.isEmpty()) {
    kept.key = IsNewKey(key) ? key : QString::fromLatin1(kNewPrefix) +
                                         QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
  }
  kept.file = QDir(folder_).filePath(kept.key + ".pts");
  QFile source(file);
  if (!source.open(QIODevice::ReadOnly)) throw NoteCacheError("无法读取文件 " + file.toStdString());
  const QByteArray document = source.readAll();
  // The texts come last: a key is listed only once both files are there.
  Write(kept.file, document);
  Write(QDir(folder_).filePath(kept.key + ".json"),
        QJsonDocument(QJsonObject{{"title", title}, {"detail", detail}}).toJson(QJsonDocument::Compact));
  return kept;
}

std::optional<UnsentDocument> UnsentDocuments::Read(const QString& key) const {
  if (!IsKey(key)) return std::nullopt;
  const QString file = QDir(folder_).filePath(key + ".pts");
  QFile texts(QDir(folder_).filePath(key + ".json"));
  // Plain files only: a folder is no document, and a pipe would hold every read of it.
  if (!QFileInfo(file).isFile() || !QFileInfo(texts).isFile() || !texts.open(QIODevice::ReadOnly)) return std::nullopt;
  const QJsonDocument parsed = QJsonDocument::fromJson(texts.read(64 * 1024));
  if (!parsed.isObject()) return std::nullopt;
  return UnsentDocument{key, parsed["title"].toString(), parsed["detail"].toString(), file};
}

std::optional<UnsentDocument> UnsentDocuments::ForNote(const QString& note_id) const {
  return IsNoteId(note_id) ? Read(note_id) : std::nullopt;
}

std::vector<UnsentDocument> UnsentDocuments::All() const {
  std::vector<UnsentDocument> all;
  for (const QFileInfo& info : QDir(folder_).entryInfoList({"*.json"}, QDir::Files, QDir::Name)) {
    if (auto document = Read(info.completeBaseName())) all.push_back(std::move(*document));
  }
  return all;
}

QByteArray UnsentDocuments::Fingerprint(const QString& key) const {
  const std::optional<UnsentDocument> kept = Read(key);
  QFile file(kept ? kept->file : QString());
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!kept || !file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return {};
  return hash.result();
}

void UnsentDocuments::Remove(const QString& key) {
  if (!IsKey(key)) return;
  QFile::remove(QDir(folder_).filePath(key + ".json"));
  QFile::remove(QDir(folder_).filePath(key + ".pts"));
}

}  // namespace qz::notelist
