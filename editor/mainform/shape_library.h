#pragma once
#include <QObject>
#include <QStringList>

class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace qz::notes {
class TSvgPackage;
}  // namespace qz::notes

namespace qz::editor {

class TMainForm;
class PanelFrame;

// The shape library panel ("形状列表"): the shape packages the service offers and, beside them,
// the shapes of the chosen package; a click on a shape adds it to the current page.
class ShapeLibrary final : public QObject {
  Q_OBJECT

 public:
  // One package row of the list.
  static constexpr int kPackageItemHeight = 32;

  explicit ShapeLibrary(TMainForm& form);
  ~ShapeLibrary() override;

  [[nodiscard]] PanelFrame* Frame() const { return frame_; }
  [[nodiscard]] QListWidget* PackageList() const { return lst_ShapePackages; }
  [[nodiscard]] QFrame* ShapeBox() const { return rect_ShapeBox; }
  [[nodiscard]] QListWidget* ShapeList() const { return lsv_Shapes; }

  // The tool column's shape button: asks for the package list while it is empty, else shows the
  // panel.
  void ShowLibrary();
  // Hides the shapes box (at every show of the window and when the panel closes).
  void HideShapeBox();

  // The package names arrived: one row each; the panel grows with them up to about the window's
  // height less 100 and is shown. Without names the panel says why: no service answered, or it
  // offers no package.
  void FillPackages(const QStringList& names);
  // What the panel says while it lists no package (hidden otherwise).
  [[nodiscard]] QLabel* Notice() const { return lbl_ShapeNotice; }
  // A package arrived: its shapes fill the shapes box beside the list; nothing for no shapes.
  void FillShapes(const notes::TSvgPackage* package);
  // Puts the shapes box on the side of the panel that stays inside the window when the panel
  // reaches the right or the left edge; elsewhere the box keeps its side.
  void PlaceShapeBox();

 private:
  void ChoosePackage(const QListWidgetItem* item);
  void ChooseShape(const QListWidgetItem* item);
  [[nodiscard]] int TitleBarHeight() const;

  TMainForm& form_;
  PanelFrame* frame_;
  QListWidget* lst_ShapePackages;
  QLabel* lbl_ShapeNotice;
  QFrame* rect_ShapeBox;
  QListWidget* lsv_Shapes;
  // The box's x relative to the panel frame (it travels with the frame).
  int boxOffset_ = 0;
};

}  // namespace qz::editor
