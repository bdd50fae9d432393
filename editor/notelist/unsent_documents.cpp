#include "editor/notelist/unsent_documents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <filesystem>

#include "editor/notelist/note_cache.h"
#include "platform/file_io.h"

namespace qz::notelist {
namespace {

namespace fs = std::filesystem;

const char* const kNewPrefix = "new-";

bool IsNewKey(const QString& key) {
  static const QRegularExpression kNew(QStringLiteral("^new-[0-9a-f]{8}$"));
  return kNew.match(key).hasMatch();
}

bool IsKey(const QString& key) { return IsNoteId(key) || IsNewKey(key); }

QString FreshNewKey() {
  return QString::fromLatin1(kNewPrefix) +
         QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
}

fs::path FsPath(const QString& path) { return fs::path(path.toStdString()); }

NoteCacheError WriteError(const fs::path& path, const std::exception& error) {
  return NoteCacheError("无法保存未上传的讲义 " + path.string() + ": " + error.what());
}

// The document and texts kept under `key` in `folder`, when both are plain files and the texts
// read as texts.
std::optional<UnsentDocument> ReadKept(const QString& folder, const QString& key) {
  if (!IsKey(key)) return std::nullopt;
  const QString file = QDir(folder).filePath(key + ".pts");
  QFile texts(QDir(folder).filePath(key + ".json"));
  // Plain files only: a folder is no document, and a pipe would hold every read of it.
  if (!QFileInfo(file).isFile() || !QFileInfo(texts).isFile() || !texts.open(QIODevice::ReadOnly)) return std::nullopt;
  const QJsonDocument parsed = QJsonDocument::fromJson(texts.read(64 * 1024));
  if (!parsed.isObject()) return std::nullopt;
  return UnsentDocument{key, parsed["title"].toString(), parsed["detail"].toString(), file};
}

// A file written whole under a temporary name beside `path`, which it takes only when put in
// place; until then it is removed when it goes.
class StagedFile {
 public:
  StagedFile(fs::path path, const QByteArray& bytes) : path_(std::move(path)) {
    try {
      staged_ = CreateTemporarySibling(path_);
      ReplaceFile(staged_, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    } catch (const std::exception& error) {
      Discard();
      throw WriteError(path_, error);
    }
  }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile() { Discard(); }

  void PutInPlace() {
    std::error_code error;
    fs::rename(staged_, path_, error);
    if (error) throw WriteError(path_, fs::filesystem_error(error.message(), error));
    staged_.clear();
  }

 private:
  void Discard() {
    std::error_code ignored;
    if (!staged_.empty()) fs::remove(staged_, ignored);
    staged_.clear();
  }

  fs::path path_;
  fs::path staged_;
};

// The file at `path` as it is now, kept under a second name (a hard link, which takes no room, or
// a copy on a file system without hard links) so that it can be put back after `path` was replaced.
class FormerFile {
 public:
  explicit FormerFile(fs::path path) : path_(std::move(path)) {
    std::error_code error;
    if (!fs::is_regular_file(path_, error)) return;
    try {
      former_ = CreateTemporarySibling(path_);
    } catch (const std::exception& failure) {
      throw WriteError(path_, failure);
    }
    fs::remove(former_, error);
    fs::create_hard_link(path_, former_, error);
    if (error) {
      error.clear();
      fs::copy_file(path_, former_, error);
    }
    if (error) {
      std::error_code ignored;
      fs::remove(former_, ignored);  // a copy cut short
      former_.clear();
      throw WriteError(path_, fs::filesystem_error(error.message(), error));
    }
  }
  FormerFile(const FormerFile&) = delete;
  FormerFile& operator=(const FormerFile&) = delete;
  ~FormerFile() {
    std::error_code ignored;
    if (!former_.empty()) fs::remove(former_, ignored);
  }

  // Puts the file back as it was: none when there was none.
  void PutBack() {
    std::error_code ignored;
    if (former_.empty()) {
      fs::remove(path_, ignored);
      return;
    }
    fs::rename(former_, path_, ignored);
    if (!ignored) former_.clear();
  }

 private:
  fs::path path_;
  fs::path former_;
};

}  // namespace

QString UnsentDocument::NoteId() const { return IsNoteId(key) ? key : QString(); }

UnsentDocuments::UnsentDocuments(QString folder) : folder_(std::move(folder)) {}

QString UnsentDocuments::Path(const QString& name) const { return QDir(folder_).filePath(name); }

UnsentDocument UnsentDocuments::Keep(const QString& note_id, const QString& title, const QString& detail,
                                     const QString& file, const QString& key) {
  if (!note_id.isEmpty() && !IsNoteId(note_id)) throw NoteCacheError("无效的讲义编号：" + note_id.toStdString());
  UnsentDocument kept{note_id, title, detail, {}};
  if (note_id.isEmpty()) {
    kept.key = IsNewKey(key) ? key : FreshNewKey();
  }
  kept.file = Path(kept.key + ".pts");
  QFile source(file);
  if (!source.open(QIODevice::ReadOnly)) throw NoteCacheError("无法读取文件 " + file.toStdString());
  QDir().mkpath(folder_);
  // Both files are written whole before either takes its place; the document goes first, and
  // when the texts cannot follow it the document before is put back. The key is listed only
  // while both files are there.
  StagedFile document(FsPath(kept.file), source.readAll());
  StagedFile texts(FsPath(Path(kept.key + ".json")),
                   QJsonDocument(QJsonObject{{"title", title}, {"detail", detail}}).toJson(QJsonDocument::Compact));
  FormerFile former(FsPath(kept.file));
  document.PutInPlace();
  try {
    texts.PutInPlace();
  } catch (const NoteCacheError&) {
    former.PutBack();
    throw;
  }
  return kept;
}

std::optional<UnsentDocument> UnsentDocuments::Read(const QString& key) const { return ReadKept(folder_, key); }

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

std::optional<QByteArray> UnsentDocuments::Document(const QString& key) const {
  const std::optional<UnsentDocument> kept = Read(key);
  QFile file(kept ? kept->file : QString());
  if (!kept || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

void UnsentDocuments::Remove(const QString& key) {
  if (!IsKey(key)) return;
  QFile::remove(Path(key + ".json"));
  QFile::remove(Path(key + ".pts"));
}

void UnsentDocuments::TakeOver(const QString& folder) {
  for (const QFileInfo& info : QDir(folder).entryInfoList({"*.json"}, QDir::Files, QDir::Name)) {
    const std::optional<UnsentDocument> older = ReadKept(folder, info.completeBaseName());
    if (!older) continue;
    // Nothing tells which service or teacher a listed note's edit was kept for: another one's
    // note of the same id must not receive it, so it comes here as a new note under its title.
    const QString key = IsNewKey(older->key) ? older->key : FreshNewKey();
    if (QFileInfo::exists(Path(key + ".pts")) || QFileInfo::exists(Path(key + ".json"))) continue;
    QDir().mkpath(folder_);
    // The document first: the key is listed here once its texts follow, and stays where it was
    // when they cannot.
    if (!QFile::rename(older->file, Path(key + ".pts"))) continue;
    if (!QFile::rename(info.filePath(), Path(key + ".json"))) QFile::rename(Path(key + ".pts"), older->file);
  }
}

}  // namespace qz::notelist
