#include "editor/core/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>

namespace qz::editor {

namespace {
FileDialogs* installed = nullptr;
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
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), {}, {}, NameFilter(filter));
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
