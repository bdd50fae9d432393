#pragma once
// A small window that edits one handout: its pages on a 4:3 page area, page by page, and a save
// button. The document keeps its files in the working folder it is given.
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "editor/document/lumora.h"

class QGraphicsRectItem;
class QLabel;
class QPushButton;

namespace qz::editor {

class THandoutEditWindow final : public QWidget {
  Q_OBJECT

 public:
  // The page area's size when a new document is made; the document scales to it otherwise.
  static constexpr int kPageWidth = 1000;
  static constexpr int kPageHeight = 750;

  explicit THandoutEditWindow(QWidget* parent = nullptr);
  ~THandoutEditWindow() override;

  // Opens `file` (a new document of one empty page when `file` is empty) in `work_folder`, which
  // is emptied first, and shows the window in front with `caption`. A file that is no handout
  // is reported and leaves a new document in its place.
  void OpenDocument(const QString& file, const QString& work_folder, const QString& caption);
  // Writes the document to `file`; false (with the message shown) when it could not be written.
  [[nodiscard]] bool SaveDocument(const QString& file);
  // Whether the document differs from what was last opened or saved.
  [[nodiscard]] bool HasUnsavedChanges() const;

  [[nodiscard]] TLumora& Document() { return *document_; }
  [[nodiscard]] const QString& FileName() const { return file_; }
  [[nodiscard]] QString PageText() const;
  void ShowPage(int index);

  // Runs before the window closes, while its document is still open.
  std::function<void()> OnClosing;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void NewDocument();
  void RememberSavedState();
  void SaveToOwnFile();
  void UpdatePageControls();
  [[nodiscard]] std::string Serialized() const;

  QGraphicsScene scene_;
  QGraphicsView* view_;
  QGraphicsRectItem* page_area_;
  QPushButton* previous_;
  QPushButton* next_;
  QPushButton* save_;
  QLabel* page_label_;
  std::unique_ptr<TLumora> document_;
  QString file_;
  std::string saved_state_;
};

}  // namespace qz::editor
