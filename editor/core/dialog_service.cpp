#include "editor/core/dialog_service.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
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

namespace {

// Messages carry the note service's texts and file names: shown as written, never as HTML.
int ShowBox(QMessageBox::Icon icon, const QString& text, const QString& caption, QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  return box.exec();
}

// A Yes/No message box that Escape and its close button dismiss without an answer, where a
// plain one takes them for No.
class DismissibleQuestion final : public QMessageBox {
 public:
  DismissibleQuestion(const QString& text, const QString& caption)
      : QMessageBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow()) {
    setTextFormat(Qt::PlainText);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel)) {
      reject();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  // The dialog's own handling: it rejects, where the message box's would press No.
  void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
};

}  // namespace

void MessageBoxDialogs::Inform(const QString& text, const QString& caption) {
  ShowBox(QMessageBox::Information, text, caption, QMessageBox::Ok);
}

bool MessageBoxDialogs::Ask(const QString& text, const QString& caption) {
  return ShowBox(QMessageBox::Question, text, caption, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<bool> MessageBoxDialogs::AskDismissible(const QString& text, const QString& caption) {
  DismissibleQuestion box(text, caption);
  switch (box.exec()) {
    case QMessageBox::Yes: return true;
    case QMessageBox::No: return false;
    default: return std::nullopt;
  }
}

bool MessageBoxDialogs::Confirm(const QString& text, const QString& caption) {
  return QMessageBox::question(QApplication::activeWindow(), caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Cancel) == QMessageBox::Ok;
}

void ScriptedDialogs::Inform(const QString& text, const QString& caption) {
  shown.push_back({text, caption, false});
}

bool ScriptedDialogs::Ask(const QString& text, const QString& caption) {
  return AskDismissible(text, caption).value_or(false);
}

std::optional<bool> ScriptedDialogs::AskDismissible(const QString& text, const QString& caption) {
  shown.push_back({text, caption, true});
  if (answers.empty()) return false;
  const std::optional<bool> answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace qz::editor
