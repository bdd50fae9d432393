#include "editor/chooser/frame/qp_choose_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/chooser/frame/chooser_art.h"
#include "editor/chooser/frame/chooser_row.h"
#include "editor/chooser/frame/library_location.h"
#include "editor/chooser/frame/skin_image.h"
#include "editor/chooser/common_utils.h"
#include "editor/chooser/local_exercise.h"
#include "editor/chooser/pages/preview_frame.h"
#include "editor/core/dialog_service.h"
#include "editor/core/editor_context.h"
#include "platform/text.h"

namespace qz {
namespace {

// The choosers alive in the process: the library manager they share goes with the last one.
int LiveChoosers = 0;

TLocalExerciseManager& OpenLibrary() {
  const std::filesystem::path program =
      QCoreApplication::instance() ? QCoreApplication::applicationDirPath().toStdString() : std::string();
  const editor::EditorContext& context = editor::EditorContext::Instance();
  return TLocalExerciseManager::GetInstance(LocateLibraryFile(context.HomeworkDatPath, program),
                                            LocateLibraryFile(context.ClassifyDatPath, program));
}

// A vertical or horizontal bar of the trees; the list moves by its own amounts, not by steps.
QScrollBar* TreeScrollBar(Qt::Orientation orientation, const char* name, QWidget* parent) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setSingleStep(0);
  return bar;
}

// A tab of the trees: the panel that holds the list, the vertical bar on its right and the
// horizontal bar below; the list fills the panel with a margin of 1 on every side. Laid out by
// hand, so that a tab not shown has its final size too (rows take their view's width).
class TTreeTab : public QWidget {
 public:
  TTreeTab(const char* name, QWidget*& panel, const char* panelName, QScrollBar*& vertical, const char* verticalName,
           QScrollBar*& horizontal, const char* horizontalName) {
    setObjectName(QString::fromLatin1(name));
    panel_ = panel = new QWidget(this);
    panel->setObjectName(QString::fromLatin1(panelName));
    vertical_ = vertical = TreeScrollBar(Qt::Vertical, verticalName, this);
    horizontal_ = horizontal = TreeScrollBar(Qt::Horizontal, horizontalName, this);
  }
  // Makes the list of the panel, filling it.
  TSelfListView_qipu* MakeView(const char* name) {
    view_ = new TSelfListView_qipu(panel_);
    view_->setObjectName(QString::fromLatin1(name));
    view_->SetFVScrollBar(vertical_);
    view_->SetFHScrollBar(horizontal_);
    view_->OnChange = [view = view_] { view->update(); };
    LayOut();
    view_->show();
    return view_;
  }
  void LayOut() {
    const int bar = TQPChooseFrame::kScrollBarSize;
    const int W = std::max(width() - bar, 0);
    const int H = std::max(height() - bar, 0);
    panel_->setGeometry(0, 0, W, H);
    vertical_->setGeometry(W, 0, bar, H);
    horizontal_->setGeometry(0, H, W, bar);
    if (view_) view_->setGeometry(1, 1, std::max(W - 2, 0), std::max(H - 2, 0));
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    LayOut();
  }

 private:
  QWidget* panel_ = nullptr;
  QScrollBar* vertical_ = nullptr;
  QScrollBar* horizontal_ = nullptr;
  TSelfListView_qipu* view_ = nullptr;
};

}  // namespace

TQPChooseFrame::TQPChooseFrame(QWidget* AOwner) : QWidget(AOwner) {
  setObjectName(QStringLiteral("QPChooseFrame"));
  hide();
  InstallChooserFonts();
  const TChooserArt& art = ChooserArt();

  Rectangle2 = new QWidget(this);
  Rectangle2->setObjectName(QStringLiteral("Rectangle2"));
  Rectangle2->setAutoFillBackground(true);
  QPalette white = Rectangle2->palette();
  white.setColor(QPalette::Window, Qt::white);
  Rectangle2->setPalette(white);
  Img_Close = new TSkinImage(this, art.closeNormal, art.closeHover);
  Img_Close->setObjectName(QStringLiteral("Img_Close"));
  Img_Close->OnClick = [this] { Img_CloseClick(); };

  lyt_normalContainer = new QWidget(this);
  lyt_normalContainer->setObjectName(QStringLiteral("lyt_normalContainer"));
  lyt_puView = new QWidget(this);
  lyt_puView->setObjectName(QStringLiteral("lyt_puView"));
  TabControl1 = new QTabWidget(lyt_puView);
  TabControl1->setObjectName(QStringLiteral("TabControl1"));
  QFont tabFont(QStringLiteral("@微软雅黑"));
  tabFont.setPixelSize(14);
  TabControl1->tabBar()->setFont(tabFont);
  TabControl1->addTab(new TTreeTab("TabItem1", Panel1, "Panel1", ScrollBar1, "ScrollBar1", ScrollBar2, "ScrollBar2"),
                      QStringLiteral("按教材"));
  TabControl1->addTab(new TTreeTab("TabItem2", Panel2, "Panel2", ScrollBar3, "ScrollBar3", ScrollBar4, "ScrollBar4"),
                      QStringLiteral("按分类"));
  TabControl1->setCurrentIndex(0);
  auto* treeColumn = new QVBoxLayout(lyt_puView);
  treeColumn->setContentsMargins(0, 0, 0, 0);
  treeColumn->addWidget(TabControl1);
  auto* previewArea = new QVBoxLayout(lyt_normalContainer);
  previewArea->setContentsMargins(0, 0, 0, 0);

  lbl_NoLibrary = new QLabel(QString::fromUtf8(kNoLibraryMessage), this);
  lbl_NoLibrary->setObjectName(QStringLiteral("lbl_NoLibrary"));
  lbl_NoLibrary->setAlignment(Qt::AlignCenter);
  lbl_NoLibrary->setWordWrap(true);
  lbl_NoLibrary->setStyleSheet(
      QStringLiteral("background: rgba(255, 255, 255, 230); color: #14549D; font-size: 16px; padding: 18px;"));
  lbl_NoLibrary->hide();

  ++LiveChoosers;
  model_ = std::make_unique<TChooserModel>(OpenLibrary());

  if (AOwner) {
    AOwner->installEventFilter(this);
    setGeometry(AOwner->rect());
  } else {
    resize(kDesignWidth, kDesignHeight);
  }
  LayoutControls();
}

TQPChooseFrame::~TQPChooseFrame() {
  // The preview and the trees point into the model's lists: they go first.
  delete ChooserPreviewFrame;
  delete FPuView;
  delete FCatagoryView;
  model_.reset();
  if (--LiveChoosers == 0) TLocalExerciseManager::ReleaseInstance();
}

// ---- layout ----

bool TQPChooseFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void TQPChooseFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
}

void TQPChooseFrame::LayoutControls() {
  const int W = width();
  const int below = std::max(height() - kTopBarHeight, 0);
  Rectangle2->setGeometry(0, 0, W, kTopBarHeight);
  Img_Close->setGeometry(W - kCloseWidth, 0, kCloseWidth, kTopBarHeight);
  Img_Close->raise();
  lyt_puView->setGeometry(W - kTreeColumnWidth, kTopBarHeight, kTreeColumnWidth, below);
  lyt_normalContainer->setGeometry(0, kTopBarHeight, std::max(W - kTreeColumnWidth, 0), below);
  // The notice: centred over the preview, at most 420 wide.
  const QRect preview = lyt_normalContainer->geometry();
  const int noticeWidth = std::min(preview.width() - 40, 420);
  const int noticeHeight = noticeWidth > 0 ? lbl_NoLibrary->heightForWidth(noticeWidth) : 0;
  lbl_NoLibrary->setGeometry(QRect(0, 0, std::max(noticeWidth, 0), std::max(noticeHeight, 0)));
  lbl_NoLibrary->move(preview.center() - lbl_NoLibrary->rect().center());
}

void TQPChooseFrame::paintEvent(QPaintEvent*) {
  // Rectangle1: the tiled background below the top bar.
  QPainter painter(this);
  painter.fillRect(QRect(0, kTopBarHeight, width(), height() - kTopBarHeight), QBrush(ChooserArt().backgroundTile));
}

// ---- showing and hiding ----

void TQPChooseFrame::LoadFrameAndShowData(std::function<void(const std::string* stream)> ACallBack) {
  show();
  raise();
  RebuildLists();
  if (!ChooserPreviewFrame) {
    // The preview boards tell their failures (a missing picture) in the chooser's message box.
    vg_boards_fordead::PreviewServices services;
    services.showMessage = [](const std::string& message) { ShowInfoBox(message, TPreviewFrame::kBoxCaption); };
    ChooserPreviewFrame = new TPreviewFrame(lyt_normalContainer, std::move(services));
    ChooserPreviewFrame->setObjectName(QStringLiteral("ChooserPreviewFrame"));
    lyt_normalContainer->layout()->addWidget(ChooserPreviewFrame);
    ChooserPreviewFrame->CallBack = std::move(ACallBack);
    ChooserPreviewFrame->show();
  }
  ChooserPreviewFrame->BackPress();
  // Without a library both trees stay empty: say so rather than show two blank lists.
  lbl_NoLibrary->setVisible(FPuView->Count() == 0 && FCatagoryView->Count() == 0);
  lbl_NoLibrary->raise();
}

void TQPChooseFrame::ClearAll() {
  hide();
  if (ChooserPreviewFrame) ChooserPreviewFrame->BackPress();
}

void TQPChooseFrame::Img_CloseClick() { hide(); }

// ---- the trees ----

void TQPChooseFrame::RebuildLists() {
  if (!FPuView) {
    FPuView = static_cast<TTreeTab*>(TabControl1->widget(0))->MakeView("FPuView");
    FCatagoryView = static_cast<TTreeTab*>(TabControl1->widget(1))->MakeView("FCatagoryView");
  } else {
    FPuView->ClearAll();
    FCatagoryView->ClearAll();
  }
  LayOutTrees();
  BuildLibraryTree();
  BuildCatagoryTree();
}

void TQPChooseFrame::LayOutTrees() {
  // Rows take the width of their view when they are made, so both views get their final size
  // first, the one on the hidden tab as well (a tab widget lays out only the tab shown).
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  lyt_puView->layout()->activate();
  const QRect page = TabControl1->currentWidget()->geometry();
  for (int k = 0; k < TabControl1->count(); ++k) {
    auto* tab = static_cast<TTreeTab*>(TabControl1->widget(k));
    tab->setGeometry(page);
    tab->LayOut();
  }
}

std::unique_ptr<TSelfListItem_qipu> TQPChooseFrame::CreateRow(TSelfListView_qipu& view, const std::string& text,
                                                              const std::string& value, const char* source) {
  auto content = std::make_unique<TMenuContent>();
  content->ShowText = text;
  content->FileName = value;
  content->Source = source;
  auto row = std::make_unique<TSelfListItem_qipu>();
  row->SetWidth(static_cast<float>(view.width()));
  row->Viewer = &view;
  row->SetHeight(kRowHeight);
  row->text = text;
  row->SetData(std::move(content));
  row->OnDrawItem = [this](TSelfListItem_qipu* sender, QPainter& canvas, const QRectF& DST, float& needed) {
    DrawListItem(sender, canvas, DST, needed);
  };
  row->OnMouseUp = [this](TSelfListItem_qipu* sender, ListButton button, float X, float Y) {
    ListItemMouseUp(sender, button, X, Y);
  };
  row->SetFCollapse(false);
  return row;
}

void TQPChooseFrame::BuildLibraryTree() {
  const TLibraryTree tree = model_->BuildLibraryTree();
  if (tree.emptyText) {
    editor::DialogService::Current().Inform(QString::fromUtf8(kEmptyLibraryMessage), QString());
    return;
  }
  for (const TLibraryNode& node : tree.nodes) FPuView->Add(CreateLibraryItem(node));
  FPuView->update();
}

std::unique_ptr<TSelfListItem_qipu> TQPChooseFrame::CreateLibraryItem(const TLibraryNode& node) {
  // The subtree is complete before its top row joins the view, so the view counts only the top
  // rows until one is expanded.
  std::unique_ptr<TSelfListItem_qipu> row = CreateRow(*FPuView, node.name, node.value, kLibrarySource);
  for (const TLibraryNode& child : node.children) row->AddItem(CreateLibraryItem(child));
  return row;
}

void TQPChooseFrame::BuildCatagoryTree() {
  // Here the children join after their root is in the view, so the view counts every row.
  for (const auto& [rootId, root] : model_->RootCatagories()) {
    TSelfListItem_qipu* rootRow = FCatagoryView->Add(CreateRow(*FCatagoryView, root->Name, root->ID, kCategorySource));
    for (int k = 0; k < root->CatagoryCount(); ++k) {
      const TChildCatagory* child = root->GetItem(k);
      rootRow->AddItem(CreateRow(*FCatagoryView, child->Name, child->ID, kCategorySource));
    }
  }
  FCatagoryView->update();
}

void TQPChooseFrame::DrawListItem(TSelfListItem_qipu* Sender, QPainter& canvas, const QRectF& DST, float& WidthNeeded) {
  WidthNeeded = 0;
  const bool selected = (FPuView && FPuView->Selected == Sender) || (FCatagoryView && FCatagoryView->Selected == Sender);
  const TRowIcon icon = Sender->ChildrenCount() == 0 ? TRowIcon::Leaf
                        : Sender->Collapse()        ? TRowIcon::Expanded
                                                    : TRowIcon::Collapsed;
  PaintChooserRow(canvas, DST, selected, icon, QString::fromStdString(Sender->text), windowOpacity());
}

void TQPChooseFrame::ListItemMouseUp(TSelfListItem_qipu* Sender, ListButton, float, float) {
  Sender->SetFCollapse(!Sender->Collapse());
  const auto* content = dynamic_cast<const TMenuContent*>(Sender->Data());
  if (!content || Trim(content->FileName).empty() || Sender->ChildrenCount() > 0) return;
  if (content->Source == kLibrarySource) {
    model_->DecodeWorkList(TSelfListView_qipu::getWorkPathInf(Sender));
    ShowWorkList();
  } else if (content->Source == kCategorySource) {
    ShowCatagoryExercises(TSelfListView_qipu::getWorkPathInf(Sender));
  }
}

void TQPChooseFrame::ShowWorkList() {
  if (ChooserPreviewFrame)
    ChooserPreviewFrame->AddPreviewToFrame(model_->CurrentZipRecord(), &model_->CurrentWorkList(), std::string());
}

void TQPChooseFrame::ShowCatagoryExercises(const std::string& path) {
  model_->ShowCatagoryExercises(path);
  if (ChooserPreviewFrame)
    ChooserPreviewFrame->AddPreviewToFrame(&model_->SelectedClassifyStreams(), TPuLoadModeEnum::lmClassifyStream);
}

}  // namespace qz
