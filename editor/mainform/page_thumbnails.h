#pragma once
#include <QImage>
#include <QSize>
#include <QStyledItemDelegate>

class QListWidgetItem;

namespace qz::editor {

class TLumora;
class TMPage;

// Paints a page and the items it holds into an image of the page's own size, whether the page is
// shown or not (a page waiting to be read is read first); a page without size gives a null image.
[[nodiscard]] QImage RenderPage(const TMPage& page);

// The page a page-list item stands for (set with SetItemPage), or null.
[[nodiscard]] TMPage* ItemPage(const QListWidgetItem* item);
void SetItemPage(QListWidgetItem* item, TMPage* page);

// Draws one page-list item: the thumbnail in a frame (red while the item is selected, blue
// otherwise) with the page's number in the document, from 1, beside it.
class PageItemDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  PageItemDelegate(const TLumora& document, QSize thumbnailSize, QObject* parent);

  // The number drawn for a page: its index in the document plus one; empty for none.
  [[nodiscard]] QString NumberText(const TMPage* page) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  static constexpr QRgb kSelectedBorder = 0xFFFF0000;
  static constexpr QRgb kBorder = 0xFF2486D0;

 private:
  const TLumora& document_;
  QSize thumbnailSize_;
};

}  // namespace qz::editor
