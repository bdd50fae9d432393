#include "editor/mainform/main_form.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "editor/core/dialog_service.h"
#include "editor/core/editor_context.h"
#include "editor/core/editor_error.h"
#include "editor/document/page.h"
#include "editor/mainform/animation_designer.h"
#include "editor/mainform/board_panel.h"
#include "editor/mainform/chooser_link.h"
#include "editor/mainform/edit_commands.h"
#include "editor/mainform/font_panel.h"
#include "editor/mainform/image_panel.h"
#include "editor/mainform/object_insertion.h"
#include "editor/mainform/page_list.h"
#include "editor/mainform/page_panel.h"
#include "editor/mainform/panel_frame.h"
#include "editor/mainform/path_panel.h"
#include "editor/mainform/shape_library.h"
#include "editor/notes/svg_package_controller.h"
#include "editor/objects/mobject.h"
#include "editor/viewer/view_form.h"
#include "editor/waiting/waiting_overlay.h"
#include "editor/web/http_controller.h"

namespace qz::editor {

namespace {

const char* const kCaption = "提示";

}  // namespace

void TMainForm::Tell(const QString& text) { DialogService::Current().Inform(text, QString::fromUtf8(kCaption)); }

TMainForm::TMainForm(Folders folders, QWidget* parent) : QWidget(parent), folders_(std::move(folders)) {
  setWindowTitle(QStringLiteral("讲义工具"));
  FSvgPackageController =
      std::make_unique<notes::TSvgPackageController>(folders_.shapeStore.toStdString());
  FSvgPackageController->ShowWaitingProc = [this](const QString& text) { ShowWaiting(text); };
  FSvgPackageController->HideWatingProc = [this] { HideWaiting(); };
  FSvgPackageController->OnError = [](const QString& text) { Tell(text); };
  // A web reply whose handling failed is told in a message box while the window lives.
  webMessages_ = web::GlobalHttpController().AddMessageHandler([](const QString& text) { Tell(text); });

  BuildLayout();
  if (const QScreen* screen = this->screen()) setGeometry(screen->availableGeometry());

  FMaker = std::make_unique<TLumora>(pageArea_);
  FMaker->ShowLoading = [this](const QString& text) { ShowWaiting(text); };
  FMaker->ShowHint = [](const QString& text) { WaitingOverlay().SetHint(text); };
  FMaker->HideLoading = [this] { HideWaiting(); };
  // Told while a page is built (inside painting and item changes): the message box waits for the
  // event loop, so that its own loop does not run inside the build.
  FMaker->TellLimit = [this](const QString& text) { QTimer::singleShot(0, this, [text] { Tell(text); }); };
  // Until the first show lays the surface out, the page area's size is the design size.
  FMaker->Width = static_cast<float>(pageArea_->rect().width());
  FMaker->Height = static_cast<float>(pageArea_->rect().height());
  FMaker->SetDesign();
  SetWorkingFolder(folders_.working.isEmpty() ? QDir(folders_.documents).filePath(QStringLiteral("lrtmp")) + '/'
                                              : folders_.working);

  pages_ = std::make_unique<PageListColumn>(*this);
  fonts_ = std::make_unique<FontPanel>(*this);
  boards_ = std::make_unique<BoardPanel>(*this);
  pageEditor_ = std::make_unique<PagePanel>(*this);
  images_ = std::make_unique<ImagePanel>(*this);
  paths_ = std::make_unique<PathPanel>(*this);
  animations_ = std::make_unique<AnimationDesigner>(*this);
  insertion_ = std::make_unique<ObjectInsertion>(*this);
  shapes_ = std::make_unique<ShapeLibrary>(*this);
  edits_ = std::make_unique<EditCommands>(*this);
  chooser_ = std::make_unique<RecordChooserLink>(*this);
  // A save keeps the working-folder files the copied page and the copied or cut objects name.
  FMaker->HeldFiles = [this](std::vector<std::string>& names) {
    pages_->AddHeldFiles(names);
    edits_->AddHeldFiles(names);
  };
  pages_->AddPage();
  AssignHooks();
  // The panels are made hidden (the animation designer shows itself); the shape panel lies in
  // front of the rest.
  shapes_->Frame()->raise();

  connect(btn_Open, &QToolButton::clicked, this, [this] { Open(); });
  connect(btn_Save, &QToolButton::clicked, this, [this] {
    EndEditAllObjects();
    if (FLastSaveFileName.isEmpty()) {
      (void)SaveAsChosenFile();
    } else {
      Save();
    }
  });
  connect(btn_saveAs, &QToolButton::clicked, this, [this] { SaveAs(); });
  connect(btn_ShowAllPage, &QToolButton::clicked, this, [this] { ShowAllPages(); });
  connect(btn_ShowThisPage, &QToolButton::clicked, this, [this] { ShowThisPage(); });
  AddHoverHint(btn_Open, QStringLiteral("Ctrl + O"));
  AddHoverHint(btn_Save, QStringLiteral("Ctrl + S"));
  // Save As has no shortcut of its own (Ctrl+Shift+S saves like Ctrl+S): its hint names it.
  AddHoverHint(btn_saveAs, QStringLiteral("另存为"));
  AddHoverHint(btn_Undo, QStringLiteral("Ctrl + Z"));
  AddHoverHint(btn_Redo, QStringLiteral("Ctrl + Shift + Z"));
  AddHoverHint(btn_ShowAllPage, QStringLiteral("F5"));
}

TMainForm::~TMainForm() {
  web::GlobalHttpController().RemoveMessageHandler(webMessages_);
  auto& context = EditorContext::Instance();
  context.Hooks = EditorHooks{};
  if (context.HtmlEditor == HtmlEditor1) context.HtmlEditor = nullptr;
  ReleaseWaitingOverlay();
  FMaker.reset();  // its pages go before the page area
}

void TMainForm::AssignHooks() {
  auto& hooks = EditorContext::Instance().Hooks;
  hooks.OnShowFontEditor = [this](TMTextObject* object) { fonts_->ShowFontEditor(object); };
  hooks.OnHideFontEditor = [this] { fonts_->HideFontEditor(); };
  hooks.OnShowBoardEditor = [this](QObject* board, TMObject* data) { boards_->ShowBoardEditor(board, data); };
  hooks.OnHideBoardEditor = [this] { boards_->HideBoardEditor(); };
  hooks.OnShowPageEditor = [this] { pageEditor_->ShowPageEditor(); };
  hooks.OnHidePageEditor = [this] { pageEditor_->HidePageEditor(); };
  hooks.OnSelectObject = [this](TMObject* object) { SelectObject(object); };
  hooks.OnPageRightClick = [this](QObject* page) { edits_->BkgSSRightProc(page); };
  hooks.OnShowImageEditor = [this](TMImageObject* object) { images_->ShowImageEditor(object); };
  hooks.OnShowPathEditor = [this](TMPathObject* object) { paths_->ShowPathEditor(object); };
  hooks.OnGetId = [this] { return GetId(); };
  hooks.OnHideImageEditor = [this] { images_->HideImageEditor(); };
  hooks.OnHidePathEditor = [this] { paths_->HidePathEditor(); };
  hooks.OnObjectRightClick = [this](TMObject* object) { edits_->SSRightProc(object); };
}

QString TMainForm::Title() const { return FMaker->Title; }
void TMainForm::SetTitle(const QString& title) { FMaker->Title = title; }
QString TMainForm::Detail() const { return FMaker->Detail; }
void TMainForm::SetDetail(const QString& detail) { FMaker->Detail = detail; }

bool TMainForm::Changed() {
  for (int i = 0; i < FMaker->PageCount(); ++i) {
    TMPage* page = FMaker->GetPage(i);
    if (!page->Changed()) continue;
    const Json& shown = page->Operations()[static_cast<std::size_t>(page->OpIndex())];
    const auto saved = std::find_if(savedRecords_.begin(), savedRecords_.end(),
                                    [page](const auto& record) { return record.first == page; });
    // Unsaved since the open, a page undone back to its state as read is as the file holds it.
    const Json* unchanged = saved != savedRecords_.end() ? &saved->second : page->RecordAsRead();
    if (unchanged == nullptr || *unchanged != shown) return true;
  }
  const bool changed = FChanged;
  FChanged = false;
  return changed;
}

void TMainForm::MarkSaved() {
  FChanged = false;
  savedRecords_.clear();
  for (int i = 0; i < FMaker->PageCount(); ++i) {
    TMPage* page = FMaker->GetPage(i);
    if (page->Changed()) savedRecords_.emplace_back(page, page->Operations()[static_cast<std::size_t>(page->OpIndex())]);
  }
}

void TMainForm::SetWorkingFolder(const QString& folder) {
  FMaker->ClearBuffer(folder.toStdString());
  FMaker->UseWorkingFolder();
}

void TMainForm::ClearAll() {
  FLastSaveFileName.clear();
  FCurrentSelected = nullptr;
  FMaker->ClearAll();
  pages_->Rebuild();
  FMaker->Resize();
  pages_->AddPage();
  pages_->SelectPage(0);
}

void TMainForm::LoadFromFile(const QString& fileName) {
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return;
  try {
    if (!FMaker->LoadFromFile(fileName.toStdString())) return;
  } catch (const EditorError& error) {
    // The document and its unsaved changes stay as they were.
    Tell(QString::fromUtf8(error.what()));
    return;
  }
  FLastSaveFileName = fileName;
  FCurrentSelected = nullptr;
  pages_->Rebuild();
  if (FMaker->PageCount() > 0) pages_->SelectPage(0);
  FMaker->Resize();
  pages_->RefreshThumbnails();  // the list shows the opened pages at once, not at the next tick
}

int TMainForm::GetId() const {
  int largest = 0;
  for (int i = 0; i < FMaker->PageCount(); ++i)
    for (const TMObject* object : FMaker->GetPage(i)->Objects()) largest = std::max(largest, object->Id());
  return largest + 1;
}

void TMainForm::EndEditAllObjects() { FMaker->EndEditAllObjects(); }

void TMainForm::SelectObject(TMObject* object) {
  FCurrentSelected = object;
  animations_->SelectRowOf(object);
}

void TMainForm::ShowPanel(PanelFrame* frame) {
  // One shadow, under the panel shown last.
  if (panelShadow_ == nullptr) {
    panelShadow_ = new QGraphicsDropShadowEffect;
    panelShadow_->setBlurRadius(16);
    panelShadow_->setOffset(0, 3);
    panelShadow_->setColor(QColor(0, 0, 0, 110));
  }
  frame->setGraphicsEffect(panelShadow_);
  frame->ShowInFront();
}

void TMainForm::ClosePanel(PanelFrame* frame) {
  frame->hide();
  EndEditAllObjects();
  RepaintWindow();
}

void TMainForm::RepaintWindow() {
  update();
  rect_Design->viewport()->update();
}

void TMainForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  shapes_->HideShapeBox();
  pages_->StartThumbnailTimer();
  PlaceTopToolBar();
  if (!FResized) FirstShowLayout();
  if (!FPPSPATH.isEmpty()) {
    const QString file = FPPSPATH;
    FPPSPATH.clear();
    LoadFromFile(file);
  }
}

void TMainForm::closeEvent(QCloseEvent* event) {
  EndEditAllObjects();
  const bool mayClose = CanUpload ? SaveForUpload() : AskToSaveBeforeClosing();
  if (mayClose) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool TMainForm::SaveForUpload() {
  if (!Changed()) return true;
  const QString file = DocumentsFile(kUploadFile);
  try {
    FMaker->SaveToFile(file.toStdString());
  } catch (const EditorError& error) {
    // Nothing reached the note list: the window stays open with its changes.
    Tell(QString::fromUtf8(error.what()));
    FChanged = true;
    return false;
  }
  if (OnCloseBack) OnCloseBack(file);
  return true;
}

bool TMainForm::AskToSaveBeforeClosing() {
  const bool unrecordedChange = FChanged;
  if (!Changed() || !SomePageHoldsSomething()) return true;
  const std::optional<bool> save =
      DialogService::Current().AskDismissible(QString::fromUtf8(kCloseQuestion), QString::fromUtf8(kCaption));
  if (save == false) return true;
  if (save == true && SaveAsChosenFile()) return true;
  // Dismissed (Escape, the question's close button), or the save cancelled or failed: the window
  // stays open and the changes stay unsaved, so the next close asks again.
  FChanged = unrecordedChange;
  return false;
}

bool TMainForm::SomePageHoldsSomething() const {
  for (int i = 0; i < FMaker->PageCount(); ++i) {
    const TMPage* page = FMaker->GetPage(i);
    if (!page->Objects().empty() || !page->BackgroundName().empty()) return true;
  }
  return false;
}

QString TMainForm::DocumentsFile(const char* name) const {
  return QDir(folders_.documents).filePath(QString::fromUtf8(name));
}

}  // namespace qz::editor
