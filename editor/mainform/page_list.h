#pragma once
#include <QObject>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "editor/core/json_values.h"

class QListWidget;
class QListWidgetItem;

namespace qz::editor {

class TMainForm;
class TMPage;
class PageItemDelegate;
class PageListPopup;

// The left column of the main window: one thumbnail per page, numbered from 1, its pop-up list
// (move up, move down, copy, paste, delete) and the thumbnails' refresh every five seconds.
// The list's selected item is always the current page's item: the list takes no keys and its
// mouse presses are handled here, on mouse-up.
class PageListColumn final : public QObject {
  Q_OBJECT

 public:
  explicit PageListColumn(TMainForm& form);
  ~PageListColumn() override;

  // Makes page index current; every page change of the window goes through here.
  void SelectPage(int index);
  // Appends a new page and makes it current.
  void AddPage();
  // One item per page of the document, in order (none selected).
  void Rebuild();
  // Takes new thumbnails of every page. Pages of an opened handout that wait to be read are read
  // in the background, one a turn of the event loop in list order, each thumbnail taken as its
  // page is read, so the window answers at once.
  void RefreshThumbnails();
  // Starts the five-second thumbnail refresh (at every show of the window).
  void StartThumbnailTimer();

  // The pop-up's commands.
  void MoveCurrentPageUp();
  void MoveCurrentPageDown();
  void CopyCurrentPage();
  void PasteCopiedPage();
  // Deletes the page of the item under the mouse at the last mouse-up, after asking.
  void DeleteLastActivePage();

  // Adds the working-folder files the copied page names, so that a save keeps them for a paste.
  void AddHeldFiles(std::vector<std::string>& names) const;

  [[nodiscard]] QListWidget* List() const { return lst_Snipshot; }
  [[nodiscard]] PageListPopup& Popup() const { return *popup_; }
  [[nodiscard]] const Json& CopiedPage() const { return FCopyPage; }
  [[nodiscard]] QListWidgetItem* LastActiveItem() const { return FLastActiveItem; }
  [[nodiscard]] const QTimer& ThumbnailTimer() const { return tmr_Snipshot; }
  // The number drawn on an item.
  [[nodiscard]] QString NumberText(const QListWidgetItem* item) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnListMouseUp(Qt::MouseButton button, QPoint at);
  void AppendItem(TMPage* page);
  void SetThumbnail(QListWidgetItem* item, const TMPage& page);
  // Reads the first waiting page of the list and takes its thumbnail; again later while any waits.
  void ReadNextWaitingPage();
  [[nodiscard]] int SelectedRow() const;
  // Moves the selected item one place (-1 up, +1 down).
  void MoveSelectedItem(int step);

  TMainForm& form_;
  QListWidget* lst_Snipshot;
  PageItemDelegate* delegate_;  // owned by the list
  std::unique_ptr<PageListPopup> popup_;
  QTimer tmr_Snipshot;
  QTimer tmr_ReadWaiting;  // the background reading of waiting pages
  QListWidgetItem* FLastActiveItem = nullptr;
  Json FCopyPage;
  std::vector<std::string> copiedFiles_;
};

}  // namespace qz::editor
