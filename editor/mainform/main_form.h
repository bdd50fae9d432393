#pragma once
#include <QGraphicsScene>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "editor/core/json_values.h"
#include "editor/document/lumora.h"

class QGraphicsRectItem;
class QGraphicsView;
class QLabel;
class QScrollArea;
class QTextEdit;
class QToolButton;

namespace qz::notes {
class TNoteLogic;
class TSvgPackageController;
}  // namespace qz::notes

namespace qz::editor {

class TMObject;
class TMPage;
class TViewForm;
class PanelFrame;
class PageListColumn;
class FontPanel;
class BoardPanel;
class PagePanel;
class ImagePanel;
class PathPanel;
class AnimationDesigner;
class ObjectInsertion;
class ShapeLibrary;
class EditCommands;
class RecordChooserLink;

// LumoraTool's editor window ("讲义工具"): the handout's pages on the design surface in the
// centre, the page list on the left, the tool column and the top tool bar, the floating property
// panels and the animation designer, the shape library, the shortcuts and the clipboard.
//
// The window owns one document. Each area of the window is an object of its own (the page list,
// each panel, the insertion commands, the edit commands) that reaches the document and the other
// areas through this class.
class TMainForm final : public QWidget {
  Q_OBJECT

 public:
  // Where the window keeps its files: the document's working folder ("lrtmp"), the presentation
  // and upload files ("tmplumora", "tmpuploadlumora.pts") and the shape packages' folder.
  struct Folders {
    QString documents;   // the user's Documents folder
    QString shapeStore;  // the shape packages' store lives in "<shapeStore>/svgpck"
    // The document's working folder; "<documents>/lrtmp/" when empty.
    QString working;
  };

  explicit TMainForm(Folders folders, QWidget* parent = nullptr);
  ~TMainForm() override;

  // ----- properties the note list drives -----
  Json UploadConfig = Json::object();
  [[nodiscard]] QString Title() const;
  void SetTitle(const QString& title);
  [[nodiscard]] QString Detail() const;
  void SetDetail(const QString& detail);
  bool CanUpload = false;
  // Called with the saved upload file's path when the window closes in upload mode.
  std::function<void(const QString&)> OnCloseBack;
  // Kept for the note list; the window does not call it.
  std::function<void(const QString&)> UploadProc;
  QString CurId;
  notes::TNoteLogic* Note = nullptr;  // not owned
  bool CanShare = false;
  // The handout opened at the first show (from the command line).
  QString FPPSPATH;

  // ----- the document -----
  [[nodiscard]] TLumora& Document() { return *FMaker; }
  [[nodiscard]] TMPage* CurrentPage() const { return FMaker->CurPage; }
  // Some page has an undo record, or an edit that leaves none happened (the flag is cleared).
  [[nodiscard]] bool Changed();
  // Marks an edit that leaves no undo record (page order, board pictures, …).
  void MarkChanged() { FChanged = true; }
  [[nodiscard]] bool HasUnrecordedChange() const { return FChanged; }
  // A new empty document of one page.
  void ClearAll();
  // Opens a handout; a missing file changes nothing. EditorError when it is no handout.
  void LoadFromFile(const QString& fileName);
  [[nodiscard]] const QString& LastSaveFileName() const { return FLastSaveFileName; }
  // One more than the largest id of the objects of all pages (1 for an empty document).
  [[nodiscard]] int GetId() const;
  // Ends the editing of every object of the document.
  void EndEditAllObjects();

  // ----- commands -----
  void Open();
  void Save();
  void SaveAs();
  // Presents the whole document or the current page in the viewer.
  void ShowAllPages();
  void ShowThisPage();
  [[nodiscard]] TViewForm* Viewer() const { return viewer_.get(); }

  // ----- selection -----
  void SelectObject(TMObject* object);
  [[nodiscard]] TMObject* CurrentSelected() const { return FCurrentSelected; }
  void ClearSelection() { FCurrentSelected = nullptr; }

  // ----- hint bubble and toast -----
  // Mode 0: the bubble's top-left at the control's bottom-right; mode 1: its bottom-right at the
  // control's top-left.
  void ShowHint(const QString& text, QWidget* control, int mode);
  void HideHint();
  // The bubble centred on the design area, fading out in 2 s.
  void ShowToast(const QString& text);
  [[nodiscard]] QLabel* HintBubble() const { return rect_Hint; }
  // Shows mode-0 hints for a tool button on mouse enter and hides them on leave.
  void AddHoverHint(QWidget* control, const QString& text, int mode = 0);

  // ----- the property panels -----
  // Shows a panel frame in front, with the shadow.
  void ShowPanel(PanelFrame* frame);
  // A panel's close button: hides the frame, ends the editing of every object, repaints.
  void ClosePanel(PanelFrame* frame);
  // True while the window itself fills or sets combo boxes: their change handlers do nothing.
  bool FWrapLoading = false;

  // Moves a panel frame beside the object (left, above, right or below, whichever fits), kept
  // on the design surface.
  void SetEditorPos(PanelFrame* frame, const TMObject* object);
  // The object's top-left corner in the coordinates of the window background.
  [[nodiscard]] QPointF ObjectPosition(const TMObject* object) const;

  // ----- the window's parts -----
  [[nodiscard]] QWidget* Background() const { return rect_Bkg; }
  [[nodiscard]] QWidget* CenterBackground() const { return Img_CenterDesignBkg; }
  [[nodiscard]] QGraphicsView* DesignView() const { return rect_Design; }
  [[nodiscard]] QGraphicsScene& DesignScene() { return designScene_; }
  [[nodiscard]] QGraphicsRectItem* PageArea() const { return pageArea_; }
  [[nodiscard]] QWidget* LeftColumn() const { return img_SnipshotBkg; }
  [[nodiscard]] QWidget* ToolColumn() const { return Img_LeftBkg; }
  [[nodiscard]] QWidget* TopToolBar() const { return rect_TopToolBar; }
  [[nodiscard]] QWidget* RightColumn() const { return Img_RightBkg; }
  // The one HTML editor text objects borrow while they are edited.
  [[nodiscard]] QTextEdit* HtmlEditor() const { return HtmlEditor1; }
  [[nodiscard]] notes::TSvgPackageController& SvgPackages() { return *FSvgPackageController; }
  // The waiting overlay over this window with a text; hidden again.
  void ShowWaiting(const QString& text);
  void HideWaiting();
  // Repaints the window and the design surface.
  void RepaintWindow();

  [[nodiscard]] PageListColumn& Pages() { return *pages_; }
  [[nodiscard]] FontPanel& Fonts() { return *fonts_; }
  [[nodiscard]] BoardPanel& Boards() { return *boards_; }
  [[nodiscard]] PagePanel& PageEditor() { return *pageEditor_; }
  [[nodiscard]] ImagePanel& Images() { return *images_; }
  [[nodiscard]] PathPanel& Paths() { return *paths_; }
  [[nodiscard]] AnimationDesigner& Animations() { return *animations_; }
  [[nodiscard]] ObjectInsertion& Insertion() { return *insertion_; }
  [[nodiscard]] ShapeLibrary& Shapes() { return *shapes_; }
  [[nodiscard]] EditCommands& Edits() { return *edits_; }
  [[nodiscard]] RecordChooserLink& Chooser() { return *chooser_; }

  // Top tool bar buttons.
  QToolButton* btn_Open = nullptr;
  QToolButton* btn_Save = nullptr;
  QToolButton* btn_Undo = nullptr;
  QToolButton* btn_Redo = nullptr;
  QToolButton* btn_saveAs = nullptr;
  QToolButton* btn_ShowAllPage = nullptr;
  // Tool column buttons.
  QToolButton* btn_NewBoard = nullptr;
  QToolButton* btn_NewImage = nullptr;
  QToolButton* btn_NewPage = nullptr;
  QToolButton* btn_NewText = nullptr;
  QToolButton* btn_Shape = nullptr;
  QToolButton* btn_ShowThisPage = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildLayout();
  void AssignHooks();
  void FirstShowLayout();
  // Saves to a file with the ".pts" rule; false when nothing was written.
  bool SaveDocumentTo(QString fileName);
  void Present(bool wholeDocument);
  void FadeHint();

  Folders folders_;
  bool FChanged = false;
  bool FResized = false;
  QString FLastSaveFileName;
  TMObject* FCurrentSelected = nullptr;

  QWidget* rect_Bkg = nullptr;
  QWidget* img_SnipshotBkg = nullptr;
  QWidget* Img_LeftBkg = nullptr;
  QWidget* rect_TopToolBar = nullptr;
  QWidget* Img_CenterDesignBkg = nullptr;
  QScrollArea* sgb_Bkg = nullptr;
  QGraphicsView* rect_Design = nullptr;
  QWidget* Img_RightBkg = nullptr;
  QLabel* rect_Hint = nullptr;
  QTextEdit* HtmlEditor1 = nullptr;
  QTimer tmr_Hint;
  qreal hintOpacity_ = 1;

  QGraphicsScene designScene_;
  QGraphicsRectItem* pageArea_ = nullptr;
  std::unique_ptr<TLumora> FMaker;
  std::unique_ptr<notes::TSvgPackageController> FSvgPackageController;
  std::unique_ptr<TViewForm> viewer_;

  std::unique_ptr<PageListColumn> pages_;
  std::unique_ptr<FontPanel> fonts_;
  std::unique_ptr<BoardPanel> boards_;
  std::unique_ptr<PagePanel> pageEditor_;
  std::unique_ptr<ImagePanel> images_;
  std::unique_ptr<PathPanel> paths_;
  std::unique_ptr<AnimationDesigner> animations_;
  std::unique_ptr<ObjectInsertion> insertion_;
  std::unique_ptr<ShapeLibrary> shapes_;
  std::unique_ptr<EditCommands> edits_;
  std::unique_ptr<RecordChooserLink> chooser_;
};

}  // namespace qz::editor
