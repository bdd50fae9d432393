// The note list's documents: the version cache, download, edit, view, new note and the upload
// question after editing.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>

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
  const QPointer<TNoteFrame> guard(this);
  DownloadFile(
      QString::number(note.Id), note.Version,
      [guard, note](const QString& id) {
        if (!guard) return;
        const QString file = guard->cache_.DocumentPath(id);
        if (!QFile::exists(file) || !guard->OfferOpenDocument()) return;
        guard->editing_ = EditSession{note, note.Title, note.Detail};
        guard->documents_.OpenForEditing(file, guard->work_folders_.PrepareEditorFolder(),
                                         QString::fromUtf8(kEditorCaption) + note.Title);
      },
      [guard](const QString& message) {
        if (guard) guard->Say(message);
      });
}

void TNoteFrame::ViewNote(const notes::TNote& note) {
  const QPointer<TNoteFrame> guard(this);
  DownloadFile(
      QString::number(note.Id), note.Version,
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
  const QString refusal = RefuseNoteTexts(edt_title_->text(), mmo_detail_->toPlainText());
  if (!refusal.isEmpty()) return Say(refusal);
  edt_title_->setText(edt_title_->text().trimmed());
  mmo_detail_->setPlainText(mmo_detail_->toPlainText().trimmed());
  if (!OfferOpenDocument()) return;
  editing_ = EditSession{std::nullopt, edt_title_->text(), mmo_detail_->toPlainText()};
  documents_.OpenForEditing(QString(), work_folders_.PrepareEditorFolder(),
                            QString::fromUtf8(kEditorCaption) + edt_title_->text());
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
  if (!yes) return;
  const QString id = session.note ? QString::number(session.note->Id) : QString();
  try {
    notes_->Upload(id, session.title, session.detail, "0", "0", upload_file_);
  } catch (const notes::NoteError& error) {
    Say(QString::fromUtf8(error.what()));
  }
}

void TNoteFrame::UploadCompleted(const QString& reply) {
  const QStringList fields = reply.split('`');
  const QString status = fields.value(0).trimmed();
  const QString id = fields.value(1).trimmed();
  if (status != "ok") return Say(QStringLiteral("上传失败：") + status);
  // The id names a cache file: only a plain note number is taken.
  if (!IsNoteId(id)) return Say(QStringLiteral("上传失败：") + QStringLiteral("无效的讲义编号"));
  try {
    cache_.AcceptUpload(id, upload_file_);
  } catch (const NoteCacheError& error) {
    return Say(QString::fromUtf8(error.what()));
  }
  ReloadPage();
}

}  // namespace qz::notelist
