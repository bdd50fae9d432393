#include "editor/core/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace qz::editor {

namespace {

FileDialogs* installed = nullptr;

// Qt's widget file dialog can lose a full path typed into its file-name box: when its file list
// selects the typed file while the box has no focus (the completion list has just closed), it
// writes the bare file name into the box, which then names a file in the folder shown, and Enter
// opens nothing. This dialog keeps what the user typed; accepting a box that holds only the
// typed file's name goes to the typed file.
class TypedPathFileDialog final : public QFileDialog {
 public:
  TypedPathFileDialog(QWidget* parent, const QString& nameFilter) : QFileDialog(parent, {}, {}, nameFilter) {
    setFileMode(QFileDialog::ExistingFile);
    box_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (box_ != nullptr)
      connect(box_, &QLineEdit::textEdited, this, [this](const QString& text) { typed_ = text; });
  }

  void accept() override {
    const QFileInfo typed(typed_);
    if (box_ != nullptr && box_->text() != typed_ && box_->text() == typed.fileName() && typed.isAbsolute() &&
        typed.isFile())
      selectFile(typed_);
    QFileDialog::accept();
  }

 private:
  QLineEdit* box_ = nullptr;  // the file-name box of Qt's own dialog; null for a native one
  QString typed_;             // the box's text as the user last edited it
};

}  // namespace

FileDialogs& FileDialogs::Current() {
  static QtFileDialogs dialogs;
  return installed != nullptr ? *installed : dialogs;
}

void FileDialogs::Install(FileDialogs* dialogs) { installed = dialogs; }

QString QtFileDialogs::NameFilter(const QString& filter) {
  const qsizetype bar = filter.indexOf(u'|');
  if (bar < 0) return filter;
  QString patterns = filter.mid(bar + 1);
  patterns.replace(u';', u' ');
  return filter.left(bar) + QStringLiteral(" (") + patterns + u')';
}

QString QtFileDialogs::OpenFileName(const QString& filter) {
  TypedPathFileDialog dialog(QApplication::activeWindow(), NameFilter(filter));
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

QString QtFileDialogs::SaveFileName(const QString& filter) {
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), {}, {}, NameFilter(filter));
}

QString ScriptedFileDialogs::OpenFileName(const QString& filter) {
  openFilters.push_back(filter);
  return Next();
}

QString ScriptedFileDialogs::SaveFileName(const QString& filter) {
  saveFilters.push_back(filter);
  return Next();
}

QString ScriptedFileDialogs::Next() {
  if (answers.empty()) return {};
  QString answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace qz::editor
