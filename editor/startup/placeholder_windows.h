#pragma once
// Stand-ins for the editor window and the presentation viewer until they are wired in: they
// show which document they were given and never change it.
#include <QPointer>
#include <QWidget>

#include "editor/notelist/note_document_host.h"

class QLabel;

namespace qz::startup {

// A window with a caption and a line naming its document.
class PlaceholderWindow : public QWidget {
  Q_OBJECT
 public:
  explicit PlaceholderWindow(const QString& caption);
  void ShowDocument(const QString& caption, const QString& file);

 signals:
  void Closing();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* label_;
};

class PlaceholderDocumentHost final : public notelist::INoteDocumentHost {
 public:
  ~PlaceholderDocumentHost() override;
  void OpenForEditing(const QString& file, const QString& work_folder, const QString& caption) override;
  [[nodiscard]] bool EditorVisible() const override;
  void CloseEditor() override;
  [[nodiscard]] bool HasUnsavedChanges() const override { return false; }
  [[nodiscard]] bool SaveDocument(const QString&) override { return false; }
  void ShowInViewer(const QString& file, const QString& work_folder) override;

 private:
  QPointer<PlaceholderWindow> editor_;
  QPointer<PlaceholderWindow> viewer_;
};

}  // namespace qz::startup
