// The editor window's layout: the dark skin around the page list, the tool column, the design
// surface and the right column; the tool buttons with their icons; the first-show 4:3 surface.
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGraphicsEffect>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>
#include <functional>
#include <vector>

#include "editor/core/editor_context.h"
#include "editor/mainform/animation_designer.h"
#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_frame.h"
#include "editor/objects/text_object.h"

// Registers the window's icons; a resource in a static library is not registered by itself.
static void InitWindowIcons() { Q_INIT_RESOURCE(window); }

namespace qz::editor {

namespace {

const QColor kGhostWhite(248, 248, 255);
const QColor kSkinFill(0x14, 0x54, 0x9D);
const QColor kCentreFill(0xE4, 0xE9, 0xF1);
// The tool column is light, so its icons are drawn in the skin's blue.
const QColor kToolColumnFill(0xF0, 0xF3, 0xF8);
constexpr int kButtonSize = 44;
constexpr int kIconSize = 28;
constexpr int kTopBarHeight = 50;
constexpr int kToolColumnWidth = 56;
constexpr int kSurfaceLeft = 10;
// The right column holds the animation designer beside the page (its width and right margin).
constexpr int kRightColumnWidth = 250;

QWidget* Filled(QWidget* parent, const char* name, const QColor& colour) {
  auto* widget = new QWidget(parent);
  widget->setObjectName(QString::fromLatin1(name));
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
  return widget;
}

// An icon-only tool button; the text stays for accessibility.
QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text, const char* icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  button->setIcon(QIcon(QStringLiteral(":/window/") + QString::fromLatin1(icon) + QStringLiteral(".svg")));
  button->setIconSize(QSize(kIconSize, kIconSize));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setAutoRaise(true);
  button->setFixedSize(kButtonSize, kButtonSize);
  return button;
}

// Opens the text editor's context menu as a window of the main window, above every panel.
class EditorMenuAboveThePanels final : public QObject {
 public:
  EditorMenuAboveThePanels(QTextEdit* editor, QWidget* window) : QObject(editor), editor_(editor), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu) return QObject::eventFilter(watched, event);
    const auto* request = static_cast<QContextMenuEvent*>(event);
    // The editor's menu is made as the editor's child, which the scene takes in: a menu of the
    // window shows its actions, and keeps it (never shown) so that they live as long.
    QMenu* standard = editor_->createStandardContextMenu(request->pos());
    auto* menu = new QMenu(window_);
    menu->addActions(standard->actions());
    standard->setParent(menu, standard->windowFlags());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(request->globalPos());
    return true;
  }

 private:
  QTextEdit* editor_;
  QWidget* window_;
};

// The text editor: what is pasted or dropped into it comes from any program, so it passes the
// HTML gate as a text's own HTML does. Rich text goes in as the gate lets it through; plain text
// goes in as it is unless, read as HTML, it passes a limit (an unbroken run, the bytes, the height).
class GatedPasteEdit final : public QTextEdit {
 public:
  GatedPasteEdit(QWidget* parent, std::function<void(HtmlLimit)> tell) : QTextEdit(parent), tell_(std::move(tell)) {}

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    if (source == nullptr) return;
    if (source->hasFormat(kQtRichText) || source->hasHtml()) {
      // Qt's own rich text is HTML too, read as such.
      const QString html = source->hasFormat(kQtRichText)
                               ? "<meta name=\"qrichtext\" content=\"1\" />" + QString::fromUtf8(source->data(kQtRichText))
                               : source->html();
      Insert(GateHtml(html, Budget()));
    } else if (source->hasText()) {
      const QString text = source->text();
      GatedHtml gated = GateHtml(Qt::convertFromPlainText(text), Budget());
      if (gated.passed) {
        Insert(gated);
      } else {
        textCursor().insertFragment(QTextDocumentFragment::fromPlainText(text));
      }
    }
    ensureCursorVisible();
  }

 private:
  static constexpr const char* kQtRichText = "application/x-qrichtext";

  // The gate's budget, with the sizes of the pictures the editor's document reads.
  [[nodiscard]] HtmlBudget Budget() const {
    HtmlBudget budget;
    if (auto* rich = dynamic_cast<TRichTextDocument*>(document())) {
      budget.pictureSizes = [rich](const QString& name) { return rich->PictureSize(name); };
    }
    return budget;
  }

  void Insert(const GatedHtml& gated) {
    if (gated.passed && tell_) tell_(*gated.passed);
    textCursor().insertHtml(gated.html);
  }

  std::function<void(HtmlLimit)> tell_;
};

// Runs `done` once, soon after the window is first exposed (on the event loop, with `context`
// still there), and goes.
class FirstExposure final : public QObject {
 public:
  FirstExposure(QWindow* window, QObject* context, std::function<void()> done)
      : QObject(window), context_(context), done_(std::move(done)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, context_, std::move(done_));
      deleteLater();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QObject* context_;
  std::function<void()> done_;
};

}  // namespace

void TMainForm::BuildLayout() {
  InitWindowIcons();
  rect_Bkg = Filled(this, "rect_Bkg", kGhostWhite);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(rect_Bkg);

  Img_Bkg = Filled(rect_Bkg, "Img_Bkg", kSkinFill);
  auto* skin = new QVBoxLayout(rect_Bkg);
  skin->setContentsMargins(0, 0, 0, 0);
  skin->addWidget(Img_Bkg);

  rect_TopToolBar = new QWidget(Img_Bkg);
  rect_TopToolBar->setObjectName(QStringLiteral("rect_TopToolBar"));
  // The page list column takes the width its list asks for.
  img_SnipshotBkg = Filled(Img_Bkg, "img_SnipshotBkg", kSkinFill);
  auto* pageList = new QVBoxLayout(img_SnipshotBkg);
  pageList->setContentsMargins(6, 0, 6, 6);
  Img_LeftBkg = Filled(Img_Bkg, "Img_LeftBkg", kToolColumnFill);
  Img_LeftBkg->setFixedWidth(kToolColumnWidth);
  Img_CenterDesignBkg = Filled(Img_Bkg, "Img_CenterDesignBkg", kCentreFill);
  Img_RightBkg = new QWidget(Img_Bkg);
  Img_RightBkg->setObjectName(QStringLiteral("Img_RightBkg"));
  Img_RightBkg->setFixedWidth(kRightColumnWidth);
  BuildToolButtons();

  // The design surface: a view of the page area at scale 1, so page coordinates are pixels of
  // the surface. It sits on a holder that the scroll box scrolls when the surface is larger.
  sgb_Bkg = new QScrollArea(Img_CenterDesignBkg);
  sgb_Bkg->setObjectName(QStringLiteral("sgb_Bkg"));
  sgb_Bkg->setFrameShape(QFrame::NoFrame);
  sgb_Bkg->setWidgetResizable(false);
  sgb_Bkg->viewport()->setAutoFillBackground(false);
  designHolder_ = new QWidget;
  designHolder_->setAutoFillBackground(false);
  rect_Design = new QGraphicsView(&designScene_, designHolder_);
  rect_Design->setObjectName(QStringLiteral("rect_Design"));
  rect_Design->setFrameShape(QFrame::NoFrame);
  rect_Design->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rect_Design->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rect_Design->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  rect_Design->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  rect_Design->setBackgroundBrush(kCentreFill);
  pageArea_ = designScene_.addRect(0, 0, 1000, 750, Qt::NoPen, kGhostWhite);
  designScene_.setSceneRect(pageArea_->rect());
  rect_Design->setGeometry(kSurfaceLeft, 0, 1000, 750);
  designHolder_->resize(kSurfaceLeft + 1000, 750);
  sgb_Bkg->setWidget(designHolder_);
  auto* centre = new QVBoxLayout(Img_CenterDesignBkg);
  centre->setContentsMargins(0, 0, 0, 0);
  centre->addWidget(sgb_Bkg);

  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(rect_TopToolBar);
  top->addWidget(btn_ShowAllPage);
  top->addStretch();
  auto* columns = new QHBoxLayout;
  columns->setSpacing(0);
  columns->addWidget(img_SnipshotBkg);
  columns->addWidget(Img_LeftBkg);
  columns->addWidget(Img_CenterDesignBkg, 1);
  columns->addWidget(Img_RightBkg);
  auto* body = new QVBoxLayout(Img_Bkg);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  body->addLayout(top);
  body->addLayout(columns, 1);

  rect_Hint = new QLabel(this);
  rect_Hint->setObjectName(QStringLiteral("rect_Hint"));
  rect_Hint->setAlignment(Qt::AlignCenter);
  rect_Hint->setTextFormat(Qt::PlainText);  // toasts name files
  rect_Hint->setStyleSheet(QStringLiteral(
      "QLabel { background: rgba(30, 30, 30, 220); color: white; border-radius: 4px; padding: 0px; }"));
  hintEffect_ = new QGraphicsOpacityEffect(rect_Hint);
  rect_Hint->setGraphicsEffect(hintEffect_);
  rect_Hint->hide();
  tmr_Hint.setInterval(100);
  connect(&tmr_Hint, &QTimer::timeout, this, [this] { FadeHint(); });

  HtmlEditor1 = new GatedPasteEdit(this, [this](HtmlLimit limit) { FMaker->ReportLimit(TextLimitMessage(limit)); });
  // The editor reads pictures and style sheets as the text objects it edits do.
  HtmlEditor1->setDocument(new TRichTextDocument(TextResourcePath, HtmlEditor1));
  HtmlEditor1->setObjectName(QStringLiteral("HtmlEditor1"));
  HtmlEditor1->hide();
  EditorContext::Instance().HtmlEditor = HtmlEditor1;
  // While a text is edited the editor lies in the design scene, where its own context menu would
  // be put too: under the floating panels and cut off at the view's edge.
  HtmlEditor1->viewport()->installEventFilter(new EditorMenuAboveThePanels(HtmlEditor1, this));
}

void TMainForm::BuildToolButtons() {
  rect_TopToolBar->setFixedSize(270, kTopBarHeight);
  btn_Open = ToolButton(rect_TopToolBar, "btn_Open", QStringLiteral("打开"), "open");
  btn_Save = ToolButton(rect_TopToolBar, "btn_Save", QStringLiteral("保存"), "save");
  btn_saveAs = ToolButton(rect_TopToolBar, "btn_saveAs", QStringLiteral("另存为"), "save_as");
  btn_Undo = ToolButton(rect_TopToolBar, "btn_Undo", QStringLiteral("撤销"), "undo");
  btn_Redo = ToolButton(rect_TopToolBar, "btn_Redo", QStringLiteral("重做"), "redo");
  btn_ShowAllPage = ToolButton(Img_Bkg, "btn_ShowAllPage", QStringLiteral("放映"), "show_all");
  PlaceTopToolBar();

  auto* tools = new QVBoxLayout(Img_LeftBkg);
  tools->setContentsMargins(6, 6, 6, 6);
  tools->setSpacing(6);
  btn_NewBoard = ToolButton(Img_LeftBkg, "btn_NewBoard", QStringLiteral("棋盘"), "new_board");
  btn_NewImage = ToolButton(Img_LeftBkg, "btn_NewImage", QStringLiteral("图片"), "new_image");
  btn_NewPage = ToolButton(Img_LeftBkg, "btn_NewPage", QStringLiteral("新页"), "new_page");
  btn_NewText = ToolButton(Img_LeftBkg, "btn_NewText", QStringLiteral("文字"), "new_text");
  btn_Shape = ToolButton(Img_LeftBkg, "btn_Shape", QStringLiteral("形状"), "shape");
  btn_ShowThisPage = ToolButton(Img_LeftBkg, "btn_ShowThisPage", QStringLiteral("本页"), "show_page");
  for (auto* button : {btn_NewBoard, btn_NewImage, btn_NewPage, btn_NewText, btn_Shape, btn_ShowThisPage})
    tools->addWidget(button);
  tools->addStretch();
}

void TMainForm::PlaceTopToolBar() {
  const int top = (kTopBarHeight - kButtonSize) / 2;
  btn_Open->setVisible(!CanShare);
  btn_Save->setVisible(!CanShare);
  const std::vector<QToolButton*> shown = CanShare
                                              ? std::vector<QToolButton*>{btn_saveAs, btn_Undo, btn_Redo}
                                              : std::vector<QToolButton*>{btn_Open, btn_Save, btn_saveAs, btn_Undo, btn_Redo};
  constexpr int kLefts[] = {11, 62, 112, 162, 213};
  for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->move(kLefts[i], top);
}

void TMainForm::FirstShowLayout() {
  FitToScreen();
  LayOutSurface();
  // A window system that frames a window only once it is on the screen has told the frame by the
  // window's first exposure: the window is fitted again then, with its frame.
  if (frameGeometry() == geometry() && windowHandle() != nullptr) {
    new FirstExposure(windowHandle(), this, [this] {
      if (frameGeometry() == geometry()) return;
      FitToScreen();
      LayOutSurface();
    });
  }
  FResized = true;
}

void TMainForm::FitToScreen() {
  const QScreen* shown = screen();
  if (shown == nullptr) return;
  const QRect area = shown->availableGeometry();
  // The title bar and borders the window system puts around the window (none while unknown).
  const QSize frame = frameGeometry().size() - size();
  const QSize fitted = size().boundedTo(area.size() - frame);
  if (fitted != size()) resize(fitted);
  move(area.x() + static_cast<int>(std::floor((area.width() - frame.width() - width()) / 2.0)), area.y());
}

void TMainForm::LayOutSurface() {
  // The layouts give the centre its size in the window as it is now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  layout()->invalidate();
  layout()->activate();
  // The largest 4:3 surface the centre holds: its full height, or its full width when that is
  // the narrower side. The width counts from the surface's left edge, so a surface of the full
  // width does not run 10 pixels past the centre into a scroll bar.
  const int centreWidth = Img_CenterDesignBkg->width() - kSurfaceLeft;
  int surfaceHeight = Img_CenterDesignBkg->height();
  int surfaceWidth = static_cast<int>(surfaceHeight / 3.0 * 4);
  if (surfaceWidth > centreWidth) {
    surfaceWidth = centreWidth;
    surfaceHeight = static_cast<int>(surfaceWidth / 4.0 * 3);
  }
  rect_Design->setGeometry(kSurfaceLeft, 0, surfaceWidth, surfaceHeight);
  designHolder_->resize(kSurfaceLeft + surfaceWidth, surfaceHeight);
  pageArea_->setRect(0, 0, surfaceWidth, surfaceHeight);
  designScene_.setSceneRect(pageArea_->rect());
  FMaker->Width = static_cast<float>(surfaceWidth);
  FMaker->Height = static_cast<float>(surfaceHeight);
  FMaker->Resize();
}

}  // namespace qz::editor
