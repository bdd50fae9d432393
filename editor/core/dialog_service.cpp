#include "editor/core/dialog_service.h"

#include <QApplication>
#include <QMessageBox>

namespace qz::editor {

namespace {
DialogService* installed = nullptr;
}  // namespace

DialogService& DialogService::Current() {
  static MessageBoxDialogs boxes;
  return installed != nullptr ? *installed : boxes;
}

void DialogService::Install(DialogService* service) { installed = service; }

void MessageBoxDialogs::Inform(const QString& text, const QString& caption) {
  QMessageBox::information(QApplication::activeWindow(), caption, text);
}

bool MessageBoxDialogs::Ask(const QString& text, const QString& caption) {
  return QMessageBox::question(QApplication::activeWindow(), caption, text,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxDialogs::Confirm(const QString& text, const QString& caption) {
  return QMessageBox::question(QApplication::activeWindow(), caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Cancel) == QMessageBox::Ok;
}

void ScriptedDialogs::Inform(const QString& text, const QString& caption) {
  shown.push_back({text, caption, false});
}

bool ScriptedDialogs::Ask(const QString& text, const QString& caption) {
  shown.push_back({text, caption, true});
  if (answers.empty()) return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace qz::editor
