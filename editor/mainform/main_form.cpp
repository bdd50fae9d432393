#include "editor/mainform/main_form.h"

#include <QCloseEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/core/editor_context.h"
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

namespace qz::editor {

namespace {

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  return button;
}

}  // namespace

TMainForm::TMainForm(Folders folders, QWidget* parent) : QWidget(parent), folders_(std::move(folders)) {
  setWindowTitle(QStringLiteral("讲义工具"));
  FSvgPackageController =
      std::make_unique<notes::TSvgPackageController>(folders_.shapeStore.toStdString());
  BuildLayout();
  FMaker = std::make_unique<TLumora>(pageArea_);
  const QString working =
      folders_.working.isEmpty() ? folders_.documents + QStringLiteral("/lrtmp/") : folders_.working;
  FMaker->ClearBuffer(working.toStdString());
  FMaker->UseWorkingFolder();
  FMaker->SetDesign();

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
  pages_->AddPage();
  AssignHooks();
}

TMainForm::~TMainForm() {
  auto& hooks = EditorContext::Instance().Hooks;
  hooks = EditorHooks{};
  FMaker.reset();  // its pages go before the page area
}

void TMainForm::BuildLayout() {
  rect_Bkg = new QWidget(this);
  rect_Bkg->setObjectName(QStringLiteral("rect_Bkg"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(rect_Bkg);

  rect_TopToolBar = new QWidget(rect_Bkg);
  auto* top = new QHBoxLayout(rect_TopToolBar);
  btn_Open = ToolButton(rect_TopToolBar, "btn_Open", QStringLiteral("打开"));
  btn_Save = ToolButton(rect_TopToolBar, "btn_Save", QStringLiteral("保存"));
  btn_Undo = ToolButton(rect_TopToolBar, "btn_Undo", QStringLiteral("撤销"));
  btn_Redo = ToolButton(rect_TopToolBar, "btn_Redo", QStringLiteral("重做"));
  btn_saveAs = ToolButton(rect_TopToolBar, "btn_saveAs", QStringLiteral("另存为"));
  btn_ShowAllPage = ToolButton(rect_TopToolBar, "btn_ShowAllPage", QStringLiteral("放映"));
  for (auto* button : {btn_Open, btn_Save, btn_saveAs, btn_Undo, btn_Redo, btn_ShowAllPage}) top->addWidget(button);
  top->addStretch();

  img_SnipshotBkg = new QWidget(rect_Bkg);
  img_SnipshotBkg->setObjectName(QStringLiteral("img_SnipshotBkg"));
  new QVBoxLayout(img_SnipshotBkg);
  Img_LeftBkg = new QWidget(rect_Bkg);
  Img_LeftBkg->setObjectName(QStringLiteral("Img_LeftBkg"));
  auto* tools = new QVBoxLayout(Img_LeftBkg);
  btn_NewBoard = ToolButton(Img_LeftBkg, "btn_NewBoard", QStringLiteral("棋盘"));
  btn_NewImage = ToolButton(Img_LeftBkg, "btn_NewImage", QStringLiteral("图片"));
  btn_NewPage = ToolButton(Img_LeftBkg, "btn_NewPage", QStringLiteral("新页"));
  btn_NewText = ToolButton(Img_LeftBkg, "btn_NewText", QStringLiteral("文字"));
  btn_Shape = ToolButton(Img_LeftBkg, "btn_Shape", QStringLiteral("形状"));
  btn_ShowThisPage = ToolButton(Img_LeftBkg, "btn_ShowThisPage", QStringLiteral("本页"));
  for (auto* button : {btn_NewBoard, btn_NewImage, btn_NewPage, btn_NewText, btn_Shape, btn_ShowThisPage})
    tools->addWidget(button);
  tools->addStretch();

  Img_CenterDesignBkg = new QWidget(rect_Bkg);
  Img_CenterDesignBkg->setObjectName(QStringLiteral("Img_CenterDesignBkg"));
  sgb_Bkg = new QScrollArea(Img_CenterDesignBkg);
  rect_Design = new QGraphicsView(&designScene_);
  rect_Design->setObjectName(QStringLiteral("rect_Design"));
  sgb_Bkg->setWidget(rect_Design);
  sgb_Bkg->setWidgetResizable(true);
  auto* centre = new QVBoxLayout(Img_CenterDesignBkg);
  centre->setContentsMargins(0, 0, 0, 0);
  centre->addWidget(sgb_Bkg);
  pageArea_ = designScene_.addRect(0, 0, 1000, 750, Qt::NoPen, QColor(248, 248, 255));
  designScene_.setSceneRect(pageArea_->rect());

  Img_RightBkg = new QWidget(rect_Bkg);
  Img_RightBkg->setObjectName(QStringLiteral("Img_RightBkg"));

  auto* columns = new QHBoxLayout;
  columns->addWidget(img_SnipshotBkg);
  columns->addWidget(Img_LeftBkg);
  columns->addWidget(Img_CenterDesignBkg, 1);
  columns->addWidget(Img_RightBkg);
  auto* body = new QVBoxLayout(rect_Bkg);
  body->addWidget(rect_TopToolBar);
  body->addLayout(columns, 1);

  rect_Hint = new QLabel(this);
  rect_Hint->hide();
  HtmlEditor1 = new QTextEdit;
  EditorContext::Instance().HtmlEditor = HtmlEditor1;
  resize(1280, 800);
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
  for (int i = 0; i < FMaker->PageCount(); ++i)
    if (FMaker->GetPage(i)->Changed()) return true;
  const bool changed = FChanged;
  FChanged = false;
  return changed;
}

void TMainForm::ClearAll() {}

void TMainForm::LoadFromFile(const QString&) {}

int TMainForm::GetId() const {
  int largest = 0;
  for (int i = 0; i < FMaker->PageCount(); ++i)
    for (const TMObject* object : FMaker->GetPage(i)->Objects()) largest = std::max(largest, object->Id());
  return largest + 1;
}

void TMainForm::EndEditAllObjects() { FMaker->EndEditAllObjects(); }

void TMainForm::Open() {}
void TMainForm::Save() {}
void TMainForm::SaveAs() {}
void TMainForm::ShowAllPages() {}
void TMainForm::ShowThisPage() {}

void TMainForm::SelectObject(TMObject* object) {
  FCurrentSelected = object;
  animations_->SelectRowOf(object);
}

void TMainForm::ShowHint(const QString&, QWidget*, int) {}
void TMainForm::HideHint() {}
void TMainForm::ShowToast(const QString&) {}
void TMainForm::AddHoverHint(QWidget*, const QString&, int) {}

void TMainForm::ShowPanel(PanelFrame* frame) { frame->ShowInFront(); }

void TMainForm::ClosePanel(PanelFrame* frame) {
  frame->hide();
  EndEditAllObjects();
  RepaintWindow();
}

void TMainForm::ShowWaiting(const QString&) {}
void TMainForm::HideWaiting() {}

void TMainForm::RepaintWindow() {
  update();
  rect_Design->viewport()->update();
}

void TMainForm::showEvent(QShowEvent* event) { QWidget::showEvent(event); }

void TMainForm::closeEvent(QCloseEvent* event) { event->accept(); }

void TMainForm::FirstShowLayout() {}
bool TMainForm::SaveDocumentTo(QString) { return false; }
void TMainForm::Present(bool) {}
void TMainForm::FadeHint() {}

}  // namespace qz::editor
