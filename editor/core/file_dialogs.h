#pragma once
#include <QString>
#include <deque>
#include <vector>

namespace qz::editor {

// The open and save file dialogs, behind one interface so that tests can script them. A filter
// is written "description|patterns" with patterns separated by ";" ("*.pts|*.pts").
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen file, or an empty text when the dialog was cancelled.
  [[nodiscard]] virtual QString OpenFileName(const QString& filter) = 0;
  [[nodiscard]] virtual QString SaveFileName(const QString& filter) = 0;

  // The dialogs in use (Qt's file dialogs unless a test installed others).
  [[nodiscard]] static FileDialogs& Current();
  // Installs dialogs (not owned; null restores Qt's).
  static void Install(FileDialogs* dialogs);
};

// Qt's file dialogs, parented to the active window.
class QtFileDialogs final : public FileDialogs {
 public:
  [[nodiscard]] QString OpenFileName(const QString& filter) override;
  [[nodiscard]] QString SaveFileName(const QString& filter) override;
  // "description|patterns" as a Qt name filter: "description (patterns with blanks)".
  [[nodiscard]] static QString NameFilter(const QString& filter);
};

// Scripted dialogs for tests: answer from a queue (cancelled once it is empty) and record the
// filters they were opened with.
class ScriptedFileDialogs final : public FileDialogs {
 public:
  std::deque<QString> answers;
  std::vector<QString> openFilters;
  std::vector<QString> saveFilters;
  [[nodiscard]] QString OpenFileName(const QString& filter) override;
  [[nodiscard]] QString SaveFileName(const QString& filter) override;

 private:
  QString Next();
};

}  // namespace qz::editor
