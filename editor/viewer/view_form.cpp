/*
 * Builds the presentation window and steers a document object through it. The scene holds a ground
 * rectangle whose children are the page area, the buttons and, once needed, the board frame, so
 * Layout() places them all in window coordinates. Keys and arrow buttons go to maker_, which turns
 * pages and plays animations, while the shared EditorContext hooks bring board openings and
 * animation steps back here. Showing the window puts the document in view mode and closing puts it
 * back in design mode, so both must go through the Qt events.
 */
#include "editor/viewer/view_form.h"

#include <QCloseEvent>
#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTimer>
#include <filesystem>

#include "editor/core/dialog_service.h"
#include "editor/core/editor_context.h"
#include "editor/document/board_object.h"
#include "editor/document/page.h"
#include "editor/viewer/board_show_frame.h"

namespace qz::editor {

namespace {

constexpr qreal kArrowSide = 73;

std::string DefaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString() + "/lrtmpshow/";
}

}  // namespace

TViewForm::TViewForm(std::string workingFolder, QWidget* parent)
    : QWidget(parent), folder_(workingFolder.empty() ? DefaultFolder() : std::move(workingFolder)) {
  setWindowTitle("Form1");
  view_.setFrameShape(QFrame::NoFrame);
  view_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  view_.setFocusPolicy(Qt::NoFocus);  // keys reach the window
  rectangle1_ = scene_.addRect(0, 0, 1, 1, Qt::NoPen, Qt::black);
  rectBkg_ = new QGraphicsRectItem(rectangle1_);
  rectBkg_->setPen(Qt::NoPen);
  rectBkg_->setBrush(QColor(248, 248, 255));
  closeButton_ = new SkinButton(ButtonGlyph::Close, 40, rectangle1_);
  closeButton_->SetHoverOpacity(0.6, 1);
  closeButton_->setZValue(5);
  closeButton_->OnClicked = [this] {
    if (OnRaiseNoteList) OnRaiseNoteList();
    close();
  };
  previous_ = new SkinButton(ButtonGlyph::ArrowLeft, kArrowSide, rectangle1_);
  next_ = new SkinButton(ButtonGlyph::ArrowRight, kArrowSide, rectangle1_);
  for (SkinButton* arrow : {previous_, next_}) {
    arrow->SetHoverOpacity(0.3, 1);
    arrow->SetActOnPress(true);
    arrow->setZValue(5);
  }
  // maker_ does not exist yet at this point; the lambdas read it through this when a click comes,
  // after construction.
  previous_->OnClicked = [this] { maker_->PreviousPage(); };
  next_->OnClicked = [this] { maker_->NextPage(); };

  maker_ = std::make_unique<TLumora>(rectBkg_);
  // Told while a page is built: the message box waits for the event loop (as in the editor).
  maker_->TellLimit = [this](const QString& text) {
    QTimer::singleShot(0, this, [text] { DialogService::Current().Inform(text, QStringLiteral("提示")); });
  };
  // The hook is shared through the EditorContext instance, so constructing another viewer would
  // replace this one's handler.
  EditorContext::Instance().Hooks.OnShowBoardObject = [this](TMObject* object) { ShowBoardObject(object); };
  // From here on Layout() may call maker_->Resize(); before this, maker_ might not be there.
  inited_ = true;
  resize(1024, 768);
}

TViewForm::~TViewForm() {
  // Both hooks capture this, so they must not outlive the window.
  auto& hooks = EditorContext::Instance().Hooks;
  hooks.OnShowBoardObject = nullptr;
  hooks.OnAnimationProcess = nullptr;
  maker_.reset();  // its pages go before the scene
}

bool TViewForm::LoadDataToForm(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) return false;
  // Only the first load prepares the folder; later loads keep using the one maker_ already has.
  if (maker_->WorkingFolder().empty()) maker_->ClearBuffer(folder_);
  maker_->SetView();
  // Loading comes before anything is shown or hidden, so a failure leaves the window's visibility
  // and an open board frame alone.
  if (!maker_->LoadFromFile(path)) return false;
  if (boardFrame_ != nullptr) boardFrame_->hide();
  showFullScreen();
  raise();
  activateWindow();
  maker_->ActivePage(0);
  Layout();
  EditorContext::Instance().Hooks.OnAnimationProcess = [this] { view_.viewport()->update(); };
  // Layout() resizes the document only when the page area changed. A second handout opened at the
  // same window size would leave it unchanged, so the new pages are fitted explicitly here.
  maker_->Resize();
  return true;
}

void TViewForm::ShowBoardObject(TMObject* object) {
  // The hook passes the base type; objects other than boards are ignored.
  auto* board = dynamic_cast<TMBoardObject*>(object);
  if (board == nullptr) return;
  if (boardFrame_ == nullptr) {
    boardFrame_ = new TBoardShowFrame(rectangle1_);
    // The new frame has no area yet, and Layout() skipped it while the pointer was null.
    Layout();
  }
  auto& view = boardFrame_->Board();
  view.SetBoardBackgroud(board->Board().BoardValue);
  view.SetQiZiBackgroud(board->Board().qiziValue);
  view.SetBoardSize(board->Board().BoardSize());
  boardFrame_->Record().BoardSize = board->Board().BoardSize();
  boardFrame_->LoadDataToFrame(maker_->WorkingFolder() + board->FileName());
}

void TViewForm::Layout() {
  const QSizeF client = size();
  scene_.setSceneRect(0, 0, client.width(), client.height());
  view_.setGeometry(rect());
  rectangle1_->setRect(0, 0, client.width(), client.height());
  // Takes the full height first and falls back to the full width if 4:3 does not fit. A 1200x600
  // window gives 800x600 at x = 200; for 800x800 the width would be about 1067, so it becomes
  // 800x600 at y = 100.
  qreal height = client.height(), width = height / 3 * 4;
  if (width > client.width()) {
    width = client.width();
    height = width / 4 * 3;
  }
  const QRectF before = rectBkg_->rect();
  rectBkg_->setRect(0, 0, width, height);
  rectBkg_->setPos((client.width() - width) / 2, (client.height() - height) / 2);
  closeButton_->setPos(client.width() - closeButton_->boundingRect().width() - 8, 8);
  previous_->setPos(0, (client.height() - kArrowSide) / 2);
  next_->setPos(client.width() - kArrowSide, (client.height() - kArrowSide) / 2);
  if (boardFrame_ != nullptr) boardFrame_->SetArea(QRectF(QPointF(0, 0), client));
  // Compares sizes only: when just the margins move, the objects follow as children of the page
  // area and need no rescaling.
  if (inited_ && before != rectBkg_->rect()) maker_->Resize();
}

void TViewForm::keyReleaseEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    // Going back turns the whole page at once, whereas going forward asks for the next animation
    // first.
    case Qt::Key_Up: maker_->PreviousPage(); break;
    case Qt::Key_Right:
    case Qt::Key_Down: maker_->NextAnimation(); break;
    case Qt::Key_Escape: close(); break;
    // Unhandled keys go to the base class and return early, skipping the repaint below.
    default: QWidget::keyReleaseEvent(event); return;
  }
  view_.viewport()->update();
}

void TViewForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void TViewForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Closing switched the document to design mode, so a reused window has to return to view mode on
  // each show.
  maker_->SetView();
}

void TViewForm::closeEvent(QCloseEvent* event) {
  maker_->SetDesign();
  if (OnClose) OnClose();
  event->accept();  // hidden, not destroyed: the window is reused
}

}  // namespace qz::editor
