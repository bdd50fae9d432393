#pragma once
#include <QString>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace qz::editor {

// Message boxes and Yes/No questions, behind one interface so that tests can answer them.
class DialogService {
 public:
  virtual ~DialogService() = default;
  // Shows a message with an OK button.
  virtual void Inform(const QString& text, const QString& caption) = 0;
  // Asks a Yes/No question; true for Yes. Escape and the question's close button answer No.
  [[nodiscard]] virtual bool Ask(const QString& text, const QString& caption) = 0;
  // Asks a Yes/No question that Escape and the question's close button leave unanswered: true for
  // Yes, false for No, none when the user dismissed it.
  [[nodiscard]] virtual std::optional<bool> AskDismissible(const QString& text, const QString& caption) = 0;
  // Asks an OK/Cancel question, Cancel the default; true for OK. A scripted service answers it
  // as it answers Ask.
  [[nodiscard]] virtual bool Confirm(const QString& text, const QString& caption) { return Ask(text, caption); }

  // The service in use (message boxes unless a test installed another).
  [[nodiscard]] static DialogService& Current();
  // Installs a service (not owned; null restores the message boxes).
  static void Install(DialogService* service);
};

// The dialogs over QMessageBox, parented to the active window.
class MessageBoxDialogs final : public DialogService {
 public:
  void Inform(const QString& text, const QString& caption) override;
  [[nodiscard]] bool Ask(const QString& text, const QString& caption) override;
  [[nodiscard]] std::optional<bool> AskDismissible(const QString& text, const QString& caption) override;
  [[nodiscard]] bool Confirm(const QString& text, const QString& caption) override;
};

// A scripted service for tests: records every text shown and answers questions from a queue
// (No once the queue is empty). An empty answer dismisses the question, which Ask takes as No.
class ScriptedDialogs final : public DialogService {
 public:
  struct Shown {
    QString text;
    QString caption;
    bool question = false;
  };
  std::deque<std::optional<bool>> answers;
  std::vector<Shown> shown;

  void Inform(const QString& text, const QString& caption) override;
  [[nodiscard]] bool Ask(const QString& text, const QString& caption) override;
  [[nodiscard]] std::optional<bool> AskDismissible(const QString& text, const QString& caption) override;
};

}  // namespace qz::editor
