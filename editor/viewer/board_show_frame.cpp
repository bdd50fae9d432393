/*
 * Covers an area with a translucent layer and shows a record's board in a square box that grows
 * from the area's centre. Tool bar clicks go to OnTool, which calls Reset to end the previous
 * drawing or mark mode, then sets flags on the board view or shows the free-drawing panel. Clicks
 * on the board arrive as text through OnSendOut at OnBoardCommand, which turns them into moves;
 * curHeibai_ carries the chosen stone mode between the two. SetArea runs Layout, which ends in
 * PlaceBox, the step the scale-in animation repeats for each value.
 */
#include "editor/viewer/board_show_frame.h"

#include <QColorDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz::editor {

namespace {

constexpr qreal kTitleHeight = 36;
constexpr qreal kBarHeight = 40;
constexpr qreal kButtonSide = 32;
constexpr int kScaleInMs = 200;

// The rounded, clipping box of the frame.
class RoundedBox final : public QGraphicsRectItem {
 public:
  using QGraphicsRectItem::QGraphicsRectItem;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen());
    painter->setBrush(brush());
    painter->drawRoundedRect(rect(), 10, 10);
    painter->restore();
  }
};

using Tool = TBoardShowFrame::Tool;

// One button of the tool bar: the tool it picks, its picture, whether it stays pressed.
struct ToolButton {
  Tool tool;
  ButtonGlyph glyph;
  bool checkable;
};

// The order here is the order on the bar, left to right. Each Tool needs an entry, since OnTool
// and Button look it up with at(), which throws for a missing key.
constexpr ToolButton kTools[] = {
    {Tool::Line, ButtonGlyph::Line, true},
    {Tool::Circle, ButtonGlyph::Circle, true},
    {Tool::Rectangle, ButtonGlyph::Rectangle, true},
    {Tool::MarkCircle, ButtonGlyph::MarkCircle, true},
    {Tool::MarkTriangle, ButtonGlyph::MarkTriangle, true},
    {Tool::MarkCross, ButtonGlyph::MarkCross, true},
    {Tool::MarkSlantedCross, ButtonGlyph::MarkSlantedCross, true},
    {Tool::MarkRectangle, ButtonGlyph::MarkRectangle, true},
    {Tool::Letter, ButtonGlyph::Letter, true},
    {Tool::FreeDraw, ButtonGlyph::FreeDraw, true},
    {Tool::First, ButtonGlyph::First, false},
    {Tool::BackTen, ButtonGlyph::BackTen, false},
    {Tool::Back, ButtonGlyph::Back, false},
    {Tool::Forward, ButtonGlyph::Forward, false},
    {Tool::ForwardTen, ButtonGlyph::ForwardTen, false},
    {Tool::Last, ButtonGlyph::Last, false},
    {Tool::Undo, ButtonGlyph::Undo, false},
    {Tool::Stone, ButtonGlyph::StoneAlternate, false},
};

// Go-to codes of the navigation buttons.
int GotoCode(Tool tool) {
  switch (tool) {
    case Tool::First: return -4;
    case Tool::BackTen: return -7;
    case Tool::Back: return -2;
    case Tool::Forward: return -3;
    case Tool::ForwardTen: return -6;
    case Tool::Last: return -5;
    // Not reached from OnTool, whose own cases take every tool that is not a navigation button.
    default: return 0;
  }
}

}  // namespace

TBoardShowFrame::TBoardShowFrame(QGraphicsItem* parent) : QGraphicsObject(parent) {
  setAcceptedMouseButtons(Qt::LeftButton);
  // Title, board and bar are children of the box, so they move, scale and are clipped with it.
  // Parent items delete their children, hence the raw pointers.
  auto* box = new RoundedBox(this);
  box->setBrush(QColor(248, 248, 255));
  box->setPen(QPen(QColor::fromRgba(0xFF68217A), 1));
  box->setFlag(ItemClipsChildrenToShape);
  box_ = box;
  hint_ = new QGraphicsSimpleTextItem(box_);
  hint_->setFont(QFont("Microsoft YaHei", 12));
  closeButton_ = new SkinButton(ButtonGlyph::Close, 28, box_);
  closeButton_->OnClicked = [this] { CloseFrame(); };

  board_ = std::make_unique<HostedBoard>(box_);
  auto& view = board_->View();
  view.SetWriteNewMode(true);
  // The command is passed on by reference so that OnBoardCommand can replace its text for the
  // sender.
  view.OnSendOut = [this](std::string& command) { OnBoardCommand(command); };

  // Has to exist before MakeToolWindow, which hands it the first pen through SetPenColour.
  freeDraw_ = new FreeDrawPanel(box_);
  freeDraw_->setZValue(2);
  freeDraw_->hide();
  MakeButtons();
  MakeToolWindow();

  scaleIn_.setStartValue(0.01);
  scaleIn_.setEndValue(1.0);
  scaleIn_.setDuration(kScaleInMs);
  connect(&scaleIn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { PlaceBox(value.toDouble()); });
  // Comes after all items are made, because Layout positions every one of them. The frame then
  // stays hidden until LoadDataToFrame.
  SetArea({0, 0, 250, 250});
  hide();
}

TBoardShowFrame::~TBoardShowFrame() { scaleIn_.stop(); }

void TBoardShowFrame::MakeButtons() {
  for (const ToolButton& entry : kTools) {
    auto* button = new SkinButton(entry.glyph, kButtonSide, box_);
    button->SetCheckable(entry.checkable);
    button->OnClicked = [this, tool = entry.tool] { OnTool(tool); };
    buttons_[entry.tool] = button;
  }
}

void TBoardShowFrame::MakeToolWindow() {
  // A child of the frame, not of the box, so it neither scales nor is clipped with the box and can
  // be dragged outside it.
  drawDrag_ = new QGraphicsRectItem(0, 0, 230, 150, this);
  drawDrag_->setBrush(QColor(0x40, 0x40, 0x48));
  drawDrag_->setPen(Qt::NoPen);
  drawDrag_->setFlag(ItemIsMovable);  // dragged by the strip above its controls
  drawDrag_->setZValue(3);
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(new QLabel("自由作画"));
  auto* close = new QToolButton;
  close->setText("×");
  titleRow->addStretch();
  titleRow->addWidget(close);
  layout->addLayout(titleRow);
  penWidth_ = new QSlider(Qt::Horizontal);
  penWidth_->setRange(1, 10);
  penWidth_->setValue(5);
  layout->addWidget(penWidth_);
  colourButton_ = new QPushButton;
  layout->addWidget(colourButton_);
  auto* actions = new QHBoxLayout;
  auto* undo = new QPushButton("撤销");
  auto* clear = new QPushButton("清空");
  actions->addWidget(undo);
  actions->addWidget(clear);
  layout->addLayout(actions);
  // The panel is 138 high and sits 12 down in the 150 high item, which leaves the top 12 free as
  // the strip to drag by.
  panel->setFixedSize(230, 138);
  auto* proxy = new QGraphicsProxyWidget(drawDrag_);
  // The proxy takes ownership of the panel, and with it of the controls laid out inside.
  proxy->setWidget(panel);
  proxy->setPos(0, 12);
  SetPenColour(penColour_);

  connect(penWidth_, &QSlider::valueChanged, this, [this](int width) { freeDraw_->SetPen(penColour_, width); });
  connect(colourButton_, &QPushButton::clicked, this, [this] {
    const QColor chosen = QColorDialog::getColor(penColour_);
    // A cancelled dialog returns an invalid colour, and the old pen colour is then kept.
    if (chosen.isValid()) SetPenColour(chosen);
  });
  connect(undo, &QPushButton::clicked, this, [this] { freeDraw_->Undo(); });
  connect(clear, &QPushButton::clicked, this, [this] { freeDraw_->Clear(); });
  connect(close, &QToolButton::clicked, this, [this] {
    // Releases the free-drawing button too, so the bar agrees with the hidden panel and window.
    Reset(nullptr);
    freeDraw_->Clear();
  });
  drawDrag_->hide();
}

void TBoardShowFrame::SetPenColour(const QColor& colour) {
  penColour_ = colour;
  colourButton_->setStyleSheet(QString("background-color: %1;").arg(colour.name()));
  freeDraw_->SetPen(penColour_, penWidth_->value());
}

bool TBoardShowFrame::ToolWindowVisible() const { return drawDrag_->isVisible(); }

void TBoardShowFrame::SetArea(const QRectF& area) {
  // Must run before area_ changes, because boundingRect returns area_ and the scene needs to drop
  // the old rectangle first.
  prepareGeometryChange();
  area_ = area;
  Layout();
}

void TBoardShowFrame::Layout() {
  // The lower bound, 96, leaves the board 20 high between title and bar. An area 250 high gives a
  // side of 240 and a board area of 228 by 164.
  const qreal side = std::max<qreal>(kTitleHeight + kBarHeight + 20, area_.height() - 10);
  box_->setRect(0, 0, side, side);
  hint_->setPos(12, (kTitleHeight - hint_->boundingRect().height()) / 2);
  closeButton_->setPos(side - 32, 4);
  const QRectF boardArea(6, kTitleHeight, side - 12, side - kTitleHeight - kBarHeight);
  board_->FitInto(boardArea);
  // Centres the row of 18 buttons and their 17 gaps, 644 wide in all: a side of 1000 starts it at
  // 178, while a side of 240 would give -202 and starts at 4. The 17 has to follow the number of
  // entries in kTools.
  qreal x = std::max<qreal>(4, (side - kButtonSide * static_cast<qreal>(std::size(kTools)) - 4 * 17) / 2);
  for (const ToolButton& entry : kTools) {
    buttons_[entry.tool]->setPos(x, side - kBarHeight + 4);
    x += kButtonSide + 4;
  }
  drawDrag_->setPos(area_.right() - 250, area_.top() + 60);  // beside the box, clear of the move counter
  // Keeps the current scale, so a new area during the animation recentres the box without making
  // it jump in size.
  PlaceBox(box_->scale());
}

void TBoardShowFrame::PlaceBox(qreal scale) {
  box_->setScale(scale);
  const qreal side = box_->rect().width();
  // Scaling works from the box's top left corner, so the position is worked out anew for each
  // scale. In a 250 by 250 area a side of 240 at scale 0.5 is 120 wide and starts 65 in.
  box_->setPos(area_.left() + (area_.width() - scale * side) / 2, area_.top() + (area_.height() - scale * side) / 2);
}

void TBoardShowFrame::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->fillRect(area_, QColor::fromRgba(0xB9000000));
}

QString TBoardShowFrame::HintText() const { return hint_->text(); }

// The kept button's checked state is left alone because OnTool reads it afterwards. One-shot tools
// come through here as well, so stepping through the moves also ends a mark or drawing mode. Free
// drawing is hidden, not cleared.
void TBoardShowFrame::Reset(SkinButton* kept) {
  for (auto& [tool, button] : buttons_) {
    if (button != kept) button->SetChecked(false);
  }
  freeDraw_->hide();
  drawDrag_->hide();
  auto& view = board_->View();
  view.NowIsDrawing = false;
  view.DrawingType = TDrawingType::tdNothing;
  view.addGraphAlpha = false;
  view.addgraphShape = false;
  view.CurrentShape = TShapeClick::tSNothing;
  view.NowShowMoveIndicator = true;
  view.addStonetype = 0;
}

void TBoardShowFrame::OnTool(Tool tool) {
  SkinButton* button = buttons_.at(tool);
  Reset(button);
  auto& view = board_->View();
  const bool pressed = button->Checked();
  switch (tool) {
    case Tool::Line:
    case Tool::Circle:
    case Tool::Rectangle:
      if (!pressed) break;
      view.NowIsDrawing = true;
      // Relies on both enums listing the shapes in the same order, with the view's values starting
      // at 1: Circle is one after Line and gives 2.
      view.DrawingType = static_cast<TDrawingType>(static_cast<int>(tool) - static_cast<int>(Tool::Line) + 1);
      break;
    case Tool::MarkCircle:
    case Tool::MarkTriangle:
    case Tool::MarkCross:
    case Tool::MarkSlantedCross:
    case Tool::MarkRectangle:
      if (!pressed) break;
      view.addgraphShape = true;
      // The same mapping for marks, counted from MarkCircle: MarkCross is two after it and gives
      // 3.
      view.CurrentShape = static_cast<TShapeClick>(static_cast<int>(tool) - static_cast<int>(Tool::MarkCircle) + 1);
      break;
    case Tool::Letter: view.addGraphAlpha = pressed; break;
    case Tool::FreeDraw:
      if (!pressed) break;
      // Converts the board item's rectangle out of its own coordinates, at each press, since
      // SetArea may have resized the board in the meantime.
      freeDraw_->SetArea(board_->Item().mapRectToParent(board_->Item().boundingRect()));
      freeDraw_->SetPen(penColour_, penWidth_->value());
      freeDraw_->show();
      drawDrag_->show();
      break;
    case Tool::Undo: view.Undo(); break;
    case Tool::Stone: {
      static constexpr ButtonGlyph kGlyphs[] = {ButtonGlyph::StoneAlternate, ButtonGlyph::StoneBlack, ButtonGlyph::StoneWhite};
      // Cycles alternate, black, white and back: 0, 1, 2, then (2 + 1) % 3 = 0. The value also
      // indexes kGlyphs, so the order there must match.
      curHeibai_ = (curHeibai_ + 1) % 3;
      button->SetGlyph(kGlyphs[curHeibai_]);
      view.addStonetype = curHeibai_;
      break;
    }
    default: view.GotoStep(GotoCode(tool)); break;
  }
  update();
}

void TBoardShowFrame::OnBoardCommand(std::string& command) {
  auto& view = board_->View();
  if (command == "1") {
    hint_->setText(QString::number(Record().CurrentTotalSteps()) + "手/" + QString::number(Record().GetTotalSteps()));
    return;
  }
  const std::string move = MoveTextOfClick(command, curHeibai_, view.GetCurrentColor());
  // An empty text means the click gives no move; the command then goes back unchanged.
  if (move.empty()) return;
  if (curHeibai_ == 0) currentColor_ = view.GetCurrentColor();
  // Set before the move is tried, so the sender gets the move text even when PlayMove returns
  // false.
  command = move;
  if (board_->PlayMove(move, true)) currentColor_ = view.GetCurrentColor();
  ShowWriteCount();
}

void TBoardShowFrame::ShowWriteCount() {
  board_->View().SetWriteCount(Record().checkIfInBranch() || currentIfWriteCount_);
}

void TBoardShowFrame::LoadDataToFrame(const std::string& recordPath) {
  Reset(nullptr);
  board_->LoadRecordFile(recordPath);
  show();
  setZValue(10);
  Layout();
  // Starting an animation that is already running does nothing, so it is stopped first. Placing
  // the box at the start value keeps it from showing at its previous size.
  scaleIn_.stop();
  PlaceBox(0.01);
  scaleIn_.start();
}

void TBoardShowFrame::CloseFrame() {
  hide();
  freeDraw_->Clear();
  // Called last, when the frame is already hidden and the drawing cleared; an unset callback is
  // skipped.
  if (OnClose) OnClose();
}

void TBoardShowFrame::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  // Accepting the press keeps it from items below the frame. A press outside the box leaves the
  // drawing as it is and does not call OnClose, unlike CloseFrame.
  event->accept();
  if (!box_->sceneBoundingRect().contains(event->scenePos())) hide();
}

}  // namespace qz::editor
