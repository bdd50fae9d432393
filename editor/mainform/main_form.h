#pragma once
#include <QGraphicsScene>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "editor/core/json_values.h"
#include "editor/document/lumora.h"

class QGraphicsDropShadowEffect;
class QGraphicsOpacityEffect;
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
class TWaitingFrameF;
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

  // The file dialogs' filters ("description|patterns", as FileDialogs takes them).
  static constexpr const char* kImageFilter = "*.gif;*.png;*.jpg;*.bmp;*jpeg|*.gif;*.png;*.jpg;*.jpeg;*.bmp";
  static constexpr const char* kBackgroundFilter = "*.png;*.jpg;*.jpeg;*.bmp|*.png;*.jpg;*.jpeg;*.bmp";
  static constexpr const char* kRecordFilter = "*.ctn;*.sgf|*.ctn;*.sgf";
  static constexpr const char* kHandoutFilter = "*.pts|*.pts";
  // The files the window writes into the Documents folder.
  static constexpr const char* kPresentationFile = "tmplumora";
  static constexpr const char* kUploadFile = "tmpuploadlumora.pts";
  static constexpr const char* kSavedToast = "已保存至";
  static constexpr const char* kCloseQuestion = "检测到文档变化，是否保存到本地？";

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
  // Some page's history moved since the last open or save (a page undone back to the state it
  // had then counts as unchanged), or an edit that leaves no undo record happened (the flag is
  // cleared).
  [[nodiscard]] bool Changed();
  // Marks an edit that leaves no undo record (page order, board pictures, …).
  void MarkChanged() { FChanged = true; }
  [[nodiscard]] bool HasUnrecordedChange() const { return FChanged; }
  // A new empty document of one page.
  void ClearAll();
  // Opens a handout; a missing file changes nothing. A file that is no handout is reported and
  // leaves the document as it was.
  void LoadFromFile(const QString& fileName);
  // Makes the document's working folder `folder` (emptied) for the next document.
  void SetWorkingFolder(const QString& folder);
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
  // The process's one viewer when another part of the program owns it (note-list mode, whose
  // note list shows notes in it); unset, the window makes a viewer of its own at its first
  // presentation.
  std::function<TViewForm&()> PresentationViewer;
  // The window's own viewer; null until its first presentation, and while PresentationViewer is set.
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
  [[nodiscard]] qreal HintOpacity() const { return hintOpacity_; }
  [[nodiscard]] const QTimer& HintTimer() const { return tmr_Hint; }
  // Shows mode-0 hints for a tool button on mouse enter and hides them on leave.
  void AddHoverHint(QWidget* control, const QString& text, int mode = 0);

  // ----- the property panels -----
  // Shows a panel frame in front, with the shadow.
  void ShowPanel(PanelFrame* frame);
  // A panel's close button: hides the frame, ends the editing of every object, repaints.
  void ClosePanel(PanelFrame* frame);
  // True while the window itself fills or sets combo boxes: their change handlers do nothing.
  bool FWrapLoading = false;

  // Moves a panel frame beside the object (PlacePanelInView), seen whole on the screen and
  // leaving as much of the object in view as it can.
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
  // The one waiting overlay of the process, made without owner at its first use.
  [[nodiscard]] static TWaitingFrameF& WaitingOverlay();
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
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void BuildToolButtons();
  void AssignHooks();
  // Open, Save and Save As in the top tool bar; Save As first when Open and Save are hidden.
  void PlaceTopToolBar();
  // At the first show: the window fitted to the screen and the design surface laid out in it.
  void FirstShowLayout();
  // Fits the window, frame included, to the screen's available area: no larger than it, centred
  // across it, at its top.
  void FitToScreen();
  // The largest 4:3 design surface the centre holds, at x = 10; the document takes its size.
  void LayOutSurface();
  // Asks for a file and saves there; false when cancelled or nothing was written.
  bool SaveAsChosenFile();
  // Writes the document to the file; false (with the message shown) when it could not be written.
  bool SaveDocumentTo(const QString& fileName);
  // The close question; false when the window must stay open.
  bool AskToSaveBeforeClosing();
  // Writes the upload file and calls OnCloseBack; false when it could not be written.
  bool SaveForUpload();
  [[nodiscard]] bool SomePageHoldsSomething() const;
  // The document as it is now counts as unchanged: each page's current undo record is kept.
  void MarkSaved();
  [[nodiscard]] QString DocumentsFile(const char* name) const;
  void Present(bool wholeDocument);
  void FadeHint();
  // Shows a message ("提示") through the dialog service.
  static void Tell(const QString& text);
  // Deletes the process's waiting overlay unless it covers a window.
  static void ReleaseWaitingOverlay();

  Folders folders_;
  // The window's handler of the web controller's messages.
  int webMessages_ = 0;
  bool FChanged = false;
  bool FResized = false;
  QString FLastSaveFileName;
  TMObject* FCurrentSelected = nullptr;
  // The undo record each page with a history stood at when the document was last saved.
  std::vector<std::pair<QPointer<TMPage>, Json>> savedRecords_;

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
  QWidget* Img_Bkg = nullptr;
  QWidget* designHolder_ = nullptr;  // the scroll box's content: the design surface on it
  QTimer tmr_Hint;
  qreal hintOpacity_ = 1;
  QGraphicsOpacityEffect* hintEffect_ = nullptr;
  QPointer<QGraphicsDropShadowEffect> panelShadow_;
  struct HoverHint {
    QString text;
    int mode = 0;
  };
  QHash<QObject*, HoverHint> hoverHints_;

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
