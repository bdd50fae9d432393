#pragma once
#include <QObject>
#include <QPoint>
#include <functional>

class QListWidget;
class QWidget;

namespace qz::editor {

// The page list's pop-up: the list lst_Pop ("上移", "下移", "复制", "粘贴", "删除") on lyt_Content,
// a transparent layer over the whole window while it is open. A mouse-up on the layer outside
// the list closes it; choosing an item closes it and then reports the item's position.
class PageListPopup final : public QObject {
  Q_OBJECT

 public:
  enum Entry { kMoveUp = 0, kMoveDown, kCopy, kPaste, kDelete };
  static constexpr int kItemHeight = 30;

  explicit PageListPopup(QWidget* window);

  // Opens at a point of the window: the four page entries for an item, only "粘贴" otherwise.
  void Open(QPoint at, bool onItem);
  void Close();
  [[nodiscard]] bool IsOpen() const;

  [[nodiscard]] QWidget* Layer() const { return lyt_Content; }
  [[nodiscard]] QListWidget* List() const { return lst_Pop; }

  std::function<void(Entry)> OnChoose;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  QWidget* lyt_Content;
  QListWidget* lst_Pop;
};

}  // namespace qz::editor
