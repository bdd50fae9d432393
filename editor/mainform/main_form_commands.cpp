// The editor window's document commands: open, save, save as and the presentations.
#include <QDir>

#include "editor/core/editor_error.h"
#include "editor/core/file_dialogs.h"
#include "editor/mainform/main_form.h"
#include "editor/viewer/view_form.h"

namespace qz::editor {

namespace {

const char* const kHandoutExtension = ".pts";

// The file name with its extension made exactly ".pts" (compared case-sensitively): a
// different extension is replaced, a missing one added.
QString WithHandoutExtension(const QString& fileName) {
  const qsizetype nameStart = fileName.lastIndexOf(u'/') + 1;
  const qsizetype dot = fileName.lastIndexOf(u'.');
  const QString extension = QString::fromLatin1(kHandoutExtension);
  if (dot < nameStart) return fileName + extension;
  if (fileName.mid(dot) == extension) return fileName;
  return fileName.left(dot) + extension;
}

}  // namespace

void TMainForm::Open() {
  // A cancelled dialog gives an empty name, which opens nothing.
  LoadFromFile(FileDialogs::Current().OpenFileName(QString::fromLatin1(kHandoutFilter)));
}

void TMainForm::Save() {
  EndEditAllObjects();
  QString file = FLastSaveFileName;
  if (file.isEmpty()) file = FileDialogs::Current().SaveFileName(QString::fromLatin1(kHandoutFilter));
  if (file.isEmpty()) return;
  file = WithHandoutExtension(file);
  if (!SaveDocumentTo(file)) return;
  // The next save writes to the same file without asking again.
  FLastSaveFileName = file;
  ShowToast(QString::fromUtf8(kSavedToast) + file);
}

void TMainForm::SaveAs() {
  EndEditAllObjects();
  (void)SaveAsChosenFile();
}

bool TMainForm::SaveAsChosenFile() {
  const QString chosen = FileDialogs::Current().SaveFileName(QString::fromLatin1(kHandoutFilter));
  if (chosen.isEmpty()) return false;
  const QString file = WithHandoutExtension(chosen);
  if (!SaveDocumentTo(file)) return false;
  FLastSaveFileName = file;
  return true;
}

bool TMainForm::SaveDocumentTo(const QString& fileName) {
  try {
    FMaker->SaveToFile(fileName.toStdString());
  } catch (const EditorError& error) {
    Tell(QString::fromUtf8(error.what()));
    return false;
  }
  MarkSaved();
  return true;
}

void TMainForm::ShowAllPages() { Present(true); }

void TMainForm::ShowThisPage() { Present(false); }

void TMainForm::Present(bool wholeDocument) {
  EndEditAllObjects();
  const std::string file = DocumentsFile(kPresentationFile).toStdString();
  try {
    if (wholeDocument) {
      FMaker->SaveToFile(file);
    } else {
      FMaker->SaveThisPageToFile(file);
    }
    if (!PresentationViewer && !viewer_) {
      // The viewer unpacks into a folder of its own, never the editor's.
      viewer_ = std::make_unique<TViewForm>(DocumentsFile("lrtmpshow").toStdString() + '/');
      viewer_->setAttribute(Qt::WA_QuitOnClose, false);
    }
    TViewForm& viewer = PresentationViewer ? PresentationViewer() : *viewer_;
    viewer.OnClose = [this] { RepaintWindow(); };
    (void)viewer.LoadDataToForm(file);
  } catch (const EditorError& error) {
    Tell(QString::fromUtf8(error.what()));
  }
}

}  // namespace qz::editor
