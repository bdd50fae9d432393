// The note list's documents: the version cache, download, edit, view, new note and the upload
// question after editing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>

#include <utility>

#include "editor/core/dialog_service.h"
#include "editor/waiting/waiting_overlay.h"
#include "editor/notelist/note_frame.h"
#include "editor/notelist/note_texts.h"
#include "editor/web/service_addresses.h"

namespace qz::notelist {
namespace {

const char* const kDownloadFailed = "网络错误，请重新试下";
const char* const kEditorCaption = "讲义工具-";
const char* const kUploadQuestion = "检测到文档变化，是否同步到网络？";

// Keeps a copy of an edited document in `folder` under a fresh name ending in ".pps".
void KeepCopy(const QString& file, const QString& folder) {
  QFile source(file);
  if (!source.open(QIODevice::ReadOnly)) return;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const quint32 number = QRandomGenerator::global()->generate();
    QFile copy(QDir(folder).filePath(QStringLiteral("%1.pps").arg(number, 8, 16, QChar('0'))));
    if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      copy.write(source.readAll());
      return;
    }
  }
}

}  // namespace

void TNoteFrame::DownloadFile(const QString& id, int version,
                              std::function<void(const QString&)> on_completed,
                              std::function<void(const QString&)> on_error) {
  if (!IsNoteId(id)) return on_error(QString::fromUtf8(kDownloadFailed));
  if (cache_.LocalVersion(id) >= version) return on_completed(id);
  ShowWaiting(QStringLiteral("正在下载文件"));
  const QPointer<TNoteFrame> guard(this);
  const QString url = web::NoteFilesUrl() + id + web::QueryText({{"sessionid", notes_->SessionId()}});
  controller_.GetFile(
      url,
      [guard, id, version, on_completed, on_error](const QByteArray& bytes) {
        if (!guard) return;
        guard->HideWaiting();
        try {
          guard->cache_.StoreDownload(id, bytes, version);
        } catch (const NoteCacheError&) {
          return on_error(QString::fromUtf8(kDownloadFailed));
        }
        on_completed(id);
      },
      [guard, on_error](const QString&) {
        if (!guard) return;
        guard->HideWaiting();
        on_error(QString::fromUtf8(kDownloadFailed));
      },
      [guard](float percent) {
        if (guard && guard->waiting_) {
          guard->waiting_->SetHint(QStringLiteral("正在下载") + QString::number(static_cast<int>(percent)) + "%");
        }
      });
}

void TNoteFrame::EditNote(const notes::TNote& note) {
  const QString id = QString::number(note.Id);
  // An edit the service does not have yet is the note's document here: it opens without asking
  // the service, which may still be away.
  if (const auto unsent = unsent_.ForNote(id)) return OpenNote(note, unsent->file, true);
  const QPointer<TNoteFrame> guard(this);
  DownloadFile(
      id, note.Version,
      [guard, note](const QString& id) {
        if (guard) guard->OpenNote(note, guard->cache_.DocumentPath(id), false);
      },
      [guard](const QString& message) {
        if (guard) guard->Say(message);
      });
}

void TNoteFrame::OpenNote(const notes::TNote& note, const QString& file, bool unsent) {
  if (!QFile::exists(file) || !OfferOpenDocument()) return;
  editing_ = EditSession{note, note.Title, note.Detail};
  documents_.OpenForEditing({.file = file,
                             .work_folder = work_folders_.PrepareEditorFolder(),
                             .caption = QString::fromUtf8(kEditorCaption) + note.Title,
                             .texts = NoteTexts{note.Title, note.Detail},
                             .unsent = unsent});
}

void TNoteFrame::ViewNote(const notes::TNote& note) {
  const QString id = QString::number(note.Id);
  if (const auto unsent = unsent_.ForNote(id)) {
    return documents_.ShowInViewer(unsent->file, work_folders_.PrepareViewerFolder());
  }
  const QPointer<TNoteFrame> guard(this);
  DownloadFile(
      id, note.Version,
      [guard](const QString& id) {
        if (!guard) return;
        guard->documents_.ShowInViewer(guard->cache_.DocumentPath(id),
                                       guard->work_folders_.PrepareViewerFolder());
      },
      [guard](const QString& message) {
        if (guard) guard->Say(message);
      });
}

void TNoteFrame::ShowNewNotePanel() {
  edt_title_->clear();
  mmo_detail_->clear();
  new_panel_->ShowInFront();
}

void TNoteFrame::ConfirmNewNote() {
  // The note gets the texts without the blanks around them: those are what the limits count.
  const QString title = edt_title_->text().trimmed();
  const QString detail = mmo_detail_->toPlainText().trimmed();
  const QString refusal = RefuseNoteTexts(title, detail);
  if (!refusal.isEmpty()) return Say(refusal);
  edt_title_->setText(title);
  mmo_detail_->setPlainText(detail);
  if (!OfferOpenDocument()) return;
  editing_ = EditSession{std::nullopt, title, detail};
  documents_.OpenForEditing({.file = QString(),
                             .work_folder = work_folders_.PrepareEditorFolder(),
                             .caption = QString::fromUtf8(kEditorCaption) + title,
                             .texts = NoteTexts{title, detail}});
  new_panel_->hide();
}

TNoteFrame::SavedForUpload TNoteFrame::SaveForUpload() {
  if (!editing_ || !documents_.HasUnsavedChanges()) return SavedForUpload::kNoChanges;
  const QString file = QDir(folders_.documents).filePath("tmpuploadlumora.pts");
  if (!documents_.SaveDocument(file)) {
    Say(QStringLiteral("保存失败：") + file);
    return SavedForUpload::kFailed;
  }
  upload_file_ = file;
  uploading_ = editing_;
  return SavedForUpload::kSaved;
}

void TNoteFrame::EditorClosing() {
  // The question comes once the window has gone.
  if (SaveForUpload() == SavedForUpload::kSaved) upload_timer_.start();
}

bool TNoteFrame::OfferOpenDocument() {
  if (!documents_.EditorVisible()) return true;
  switch (SaveForUpload()) {
    case SavedForUpload::kNoChanges: return true;
    case SavedForUpload::kFailed: return false;  // the changes stay in the open editor
    case SavedForUpload::kSaved:
      upload_timer_.stop();
      AskUpload();
      return true;
  }
  return false;
}

void TNoteFrame::AskUpload() {
  if (!uploading_) return;
  const EditSession session = *uploading_;
  uploading_.reset();
  const bool yes = editor::DialogService::Current().Ask(QString::fromUtf8(kUploadQuestion), QStringLiteral("提示"));
  if (session.note) KeepCopy(upload_file_, folders_.temp);
  // Kept before it is sent: until the service has accepted it, the document stays here. A listed
  // note's edit is kept when the upload is put off as well: it stays the note's document here,
  // opened by the next edit or presentation and offered again, with the teacher's latest changes.
  // A new note put off leaves nothing.
  if (!yes && !session.note) return;
  const QString id = session.note ? QString::number(session.note->Id) : QString();
  std::optional<UnsentDocument> kept;
  try {
    kept = unsent_.Keep(id, session.title, session.detail, upload_file_);
  } catch (const NoteCacheError& error) {
    Say(QString::fromUtf8(error.what()));
  }
  if (!yes) return;
  if (kept) return Send(*kept);
  // Not kept here: sent from the editor's saved file as it is now.
  QFile saved(upload_file_);
  if (!saved.open(QIODevice::ReadOnly)) return Say(QStringLiteral("文件不存在"));
  sending_.push_back(Sending{{id, session.title, session.detail, upload_file_}, saved.readAll(), unsent_.Document(id)});
  if (sending_.size() == 1) SendFirst();
}

void TNoteFrame::Send(const UnsentDocument& document) {
  // One upload at a time: a document kept meanwhile is offered once this one has ended.
  if (!sending_.empty()) return;
  const std::optional<QByteArray> bytes = unsent_.Document(document.key);
  if (!bytes) return Say(QStringLiteral("文件不存在"));
  sending_.push_back(Sending{document, *bytes, bytes});
  SendFirst();
}

void TNoteFrame::SendFirst() {
  if (sending_.empty()) return;
  const Sending& first = sending_.front();
  notes_->UploadDocument(first.document.NoteId(), first.document.title, first.document.detail, "0", "0",
                         first.bytes, QFileInfo(first.document.file).fileName());
}

std::optional<TNoteFrame::Sending> TNoteFrame::EndSending() {
  if (sending_.empty()) return std::nullopt;
  Sending sent = std::move(sending_.front());
  sending_.pop_front();
  // A refused or failed upload leaves its document kept here, offered again once the service
  // answers.
  offered_.remove(sent.document.key);
  SendFirst();
  return sent;
}

void TNoteFrame::UploadFailed() { EndSending(); }

void TNoteFrame::OfferUnsent() {
  if (!sending_.empty() || uploading_ || documents_.EditorVisible()) return;
  for (const UnsentDocument& document : unsent_.All()) {
    if (offered_.contains(document.key)) continue;
    offered_.insert(document.key);
    const QString question = QStringLiteral("讲义“%1”尚未同步到网络，是否现在同步？").arg(document.title);
    if (editor::DialogService::Current().Ask(question, QStringLiteral("提示"))) return Send(document);
  }
}

void TNoteFrame::UploadCompleted(const QString& reply) {
  const std::optional<Sending> sent = EndSending();
  const QStringList fields = reply.split('`');
  const QString status = fields.value(0).trimmed();
  const QString id = fields.value(1).trimmed();
  if (status != "ok") return Say(QStringLiteral("上传失败：") + status);
  // The id names a cache file: only a plain note number is taken.
  if (!IsNoteId(id)) return Say(QStringLiteral("上传失败：") + QStringLiteral("无效的讲义编号"));
  if (!sent) return ReloadPage();
  // Kept again while it was on its way (the note opened and edited once more): the newer edit
  // stays kept for an upload of its own, and the cache, which never held what was sent, stays.
  if (unsent_.Document(sent->document.key) != sent->kept) return ReloadPage();
  QString problem;
  try {
    cache_.AcceptUpload(id, sent->bytes);
  } catch (const NoteCacheError& error) {
    problem = QString::fromUtf8(error.what());
  }
  // The service has it, whatever became of the cache; an edit kept before, which the sent one
  // grew from, is done with too.
  unsent_.Remove(sent->document.key);
  if (!problem.isEmpty()) return Say(problem);
  ReloadPage();
}

}  // namespace qz::notelist
