#pragma once
#include <QObject>
#include <QTimer>

#include "editor/core/json_values.h"

class QListWidget;

namespace qz::editor {

class TMainForm;

// The left column of the main window: one thumbnail per page, numbered from 1, its pop-up list
// (move up, move down, copy, paste, delete) and the thumbnails' refresh every five seconds.
class PageListColumn final : public QObject {
  Q_OBJECT

 public:
  explicit PageListColumn(TMainForm& form);

  // Makes page index current; every page change of the window goes through here.
  void SelectPage(int index);
  // Appends a new page and makes it current.
  void AddPage();
  // One item per page of the document, in order.
  void Rebuild();
  // Takes new thumbnails of every page.
  void RefreshThumbnails();
  // Starts the five-second thumbnail refresh (at every show of the window).
  void StartThumbnailTimer();

  [[nodiscard]] QListWidget* List() const { return lst_Snipshot; }
  [[nodiscard]] const Json& CopiedPage() const { return FCopyPage; }

 private:
  TMainForm& form_;
  QListWidget* lst_Snipshot;
  QTimer tmr_Snipshot;
  Json FCopyPage;
};

}  // namespace qz::editor
