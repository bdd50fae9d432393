/*
 * Edits the board object selected on the page: its size, pictures, stone colour mode, shown move,
 * game record and animation. ShowBoardEditor binds the panel to one object through
 * FCurrentBoardIns and HideBoardEditor releases it; the control handlers do nothing while it is
 * null. A change goes to the object's view, its record or both, and RepaintBoard then brings it to
 * the screen. Values the panel itself puts into its controls must not be taken for the user's
 * choices, which is why handlers check FWrapLoading and the picture lists are filled with signals
 * blocked.
 */
#include "editor/mainform/board_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QFormLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <stdexcept>

#include "boardview/picture_set.h"
#include "editor/core/dialog_service.h"
#include "editor/core/file_dialogs.h"
#include "editor/document/board_object.h"
#include "editor/document/page.h"
#include "editor/mainform/animation_designer.h"
#include "editor/mainform/chooser_link.h"
#include "editor/mainform/fontboard_icons.h"
#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_controls.h"
#include "editor/mainform/panel_frame.h"
#include "editor/objects/animation_types.h"
#include "platform/file_io.h"
#include "record/sgf/sgf_import.h"

namespace qz::editor {

namespace {

const QStringList kBoardSizes = {"19", "17", "15", "13", "11", "9", "7", "5"};
// Also the highest picture number read from the packages, and the number of cells a picture list
// has room for.
constexpr int kPictureCount = 6;
constexpr int kDefaultBoardSize = 19;
const QString kNotARecord = QStringLiteral("这不是一个合法的棋谱文件");
const QString kClearQuestion = QStringLiteral("此操作会清空当前棋盘，是否继续？");

// The stone-mode button's icons in mode order: alternate, black only, white only.
const QString kStoneModeIcons[] = {QStringLiteral("luozi15"), QStringLiteral("luozi16"), QStringLiteral("luozi17")};

// Wider than the choices in kBoardSizes: a record of size 21 or 18 can be loaded although the
// combo does not offer it.
bool IsBoardSize(int size) { return size >= 1 && size <= 21; }

// Loads a record file into the board's record and shows its last move. An SGF file goes through
// the SGF import, any other through the record-file loader. The file is read completely before
// the board is touched: std::exception for a file that is no record, the board unchanged.
void LoadRecordFile(vg_board::TvgWQBoard& view, TAliasQipu& record, const std::filesystem::path& file) {
  if (LowerExtension(file) == ".sgf") {
    const SgfImportResult game = ImportSgfFile(file.string());
    // Both checks come before view.Clear, so a rejected file leaves the shown game alone.
    if (!game.error.empty()) throw std::runtime_error(game.error);
    if (!IsBoardSize(game.boardSize)) throw std::runtime_error("board size out of range");
    view.Clear();
    record.BoardSize = game.boardSize;
    view.SetBoardSize(game.boardSize);
    view.LoadFromString(game.recordText);
  } else {
    // The first load goes into a throwaway record, because a load that throws halfway could leave
    // the real one damaged. The file is read a second time once its size has passed.
    TAliasQipu probe;
    probe.LoadFromFile(file);
    if (!IsBoardSize(probe.BoardSize)) throw std::runtime_error("board size out of range");
    view.Clear();
    record.LoadFromFile(file);
    // The size is known to the record after its load, so the view takes it from there.
    view.SetBoardSize(record.BoardSize);
  }
  view.GotoStep(-5);
}

QListWidget* PictureList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setViewMode(QListView::IconMode);
  list->setFlow(QListView::LeftToRight);
  list->setWrapping(false);
  list->setIconSize(QSize(40, 40));
  list->setGridSize(QSize(46, 46));
  // Icon mode would otherwise let the user drag the pictures around, and the row number has to
  // keep standing for the picture.
  list->setMovement(QListView::Static);
  // All six pictures in one row, without scrolling.
  list->setFixedSize(kPictureCount * 46 + 2 * list->frameWidth() + 4, 46 + 2 * list->frameWidth() + 4);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return list;
}

}  // namespace

BoardPanel::BoardPanel(TMainForm& form)
    : form_(form),
      frame_(new PanelFrame(form.Background(), QStringLiteral("棋盘设计器"), QStringLiteral("rect_BoardToolBar"))) {
  BuildControls();
}

void BoardPanel::BuildControls() {
  QWidget* panel = frame_->Panel();
  cmb_BoardSize = PanelCombo(form_, panel, "cmb_BoardSize", kBoardSizes);
  cmb_BoardAni = PanelCombo(form_, panel, "cmb_BoardAni", GetAnimationTypes());
  // Connected after the combos are filled, so filling them does not reach the handlers.
  connect(cmb_BoardSize, &QComboBox::currentIndexChanged, this, &BoardPanel::OnBoardSizeChosen);
  connect(cmb_BoardAni, &QComboBox::currentIndexChanged, this, &BoardPanel::OnAnimationChosen);

  lst_BoardSelect = PictureList(panel, "lst_BoardSelect");
  lst_QiziSelect = PictureList(panel, "lst_QiziSelect");
  connect(lst_BoardSelect, &QListWidget::currentRowChanged, this, &BoardPanel::OnBoardPictureChosen);
  connect(lst_QiziSelect, &QListWidget::currentRowChanged, this, &BoardPanel::OnStoneSetChosen);

  // No action is passed, because this button changes its icon with the mode and is connected to
  // pressed below.
  btn_Luozi = AddButton("btn_Luozi", QStringLiteral("落子颜色：黑白交替 / 只下黑子 / 只下白子"), nullptr);
  connect(btn_Luozi, &QToolButton::pressed, this, &BoardPanel::NextStoneMode);
  // Gives the button its first icon, which AddButton left out.
  ShowStoneMode(0);

  auto* layout = new QVBoxLayout;
  PanelLayout(form_, frame_, "btn_CloseBoardToolsBar")->addRow(layout);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(new QLabel(QStringLiteral("棋盘大小:"), panel));
  sizeRow->addWidget(cmb_BoardSize);
  sizeRow->addWidget(btn_Luozi);
  sizeRow->addStretch();
  layout->addLayout(sizeRow);
  layout->addWidget(new QLabel(QStringLiteral("棋盘:"), panel));
  layout->addWidget(lst_BoardSelect);
  layout->addWidget(new QLabel(QStringLiteral("棋子:"), panel));
  layout->addWidget(lst_QiziSelect);

  auto* navigation = new QHBoxLayout;
  navigation->setSpacing(1);
  navigation->addWidget(AddButton("SkinFMXButton6", QStringLiteral("第一手"), &BoardPanel::GoToFirst));
  navigation->addWidget(AddButton("Btn_PreTenStep", QStringLiteral("后退十手"), &BoardPanel::GoTenBack));
  navigation->addWidget(AddButton("SkinFMXButton9", QStringLiteral("上一手"), &BoardPanel::GoToPrevious));
  navigation->addWidget(AddButton("SkinFMXButton8", QStringLiteral("下一手"), &BoardPanel::GoToNext));
  navigation->addWidget(AddButton("Btn_NextTenStep", QStringLiteral("前进十手"), &BoardPanel::GoTenForward));
  navigation->addWidget(AddButton("SkinFMXButton7", QStringLiteral("最后一手"), &BoardPanel::GoToLast));
  navigation->addSpacing(8);
  navigation->addWidget(AddButton("btn_NumShow", QStringLiteral("显示手数"), &BoardPanel::ToggleMoveNumbers));
  navigation->addWidget(AddButton("SkinFMXButton11", QStringLiteral("悔棋一步"), &BoardPanel::TakeBackMove));
  navigation->addStretch();
  layout->addLayout(navigation);

  auto* records = new QHBoxLayout;
  auto* library = new QPushButton(QStringLiteral("从棋谱库打开"), panel);
  library->setObjectName(QStringLiteral("Button1"));
  connect(library, &QPushButton::clicked, this, &BoardPanel::OpenLibraryRecord);
  auto* local = new QPushButton(QStringLiteral("从本地打开"), panel);
  local->setObjectName(QStringLiteral("Button2"));
  connect(local, &QPushButton::clicked, this, &BoardPanel::OpenLocalRecord);
  records->addWidget(library);
  records->addWidget(local);
  layout->addLayout(records);

  auto* animationRow = new QHBoxLayout;
  animationRow->addWidget(new QLabel(QStringLiteral("动画效果:"), panel));
  animationRow->addWidget(cmb_BoardAni, 1);
  layout->addLayout(animationRow);
  // Comes last, so that the frame is sized with its rows in place.
  frame_->adjustSize();
}

// The name serves as object name and as icon key, so renaming a button also changes which icon it
// asks for. A null action leaves both the icon and the connection to the caller.
QToolButton* BoardPanel::AddButton(const char* name, const QString& hint, void (BoardPanel::*action)()) {
  auto* button = new QToolButton(frame_->Panel());
  const QString objectName = QString::fromLatin1(name);
  button->setObjectName(objectName);
  button->setAutoRaise(true);
  if (action != nullptr) button->setIcon(FontBoardIcon(objectName));  // the stone mode sets its own
  button->setIconSize(QSize(22, 22));
  form_.AddHoverHint(button, hint);
  if (action != nullptr) connect(button, &QToolButton::clicked, this, action);
  return button;
}

// Board pictures "1.jpg".."6.jpg" and stone sets "hei1.png".."hei6.png" of the picture packages;
// a missing or damaged package leaves its list empty.
void BoardPanel::FillPictureLists() {
  // Set before reading, so a package that fails to open is not tried again each time the panel is
  // shown.
  picturesListed_ = true;
  const auto read = [](std::string_view package, const QString& pattern) {
    std::vector<QImage> pictures;
    std::shared_ptr<const SharedPicturePackage> shared;
    try {
      shared = OpenSharedPicturePackage(PicturePackageFolder() / package);
    } catch (const std::exception&) {
      return pictures;
    }
    // A missing picture becomes an empty image instead of being skipped, because the handlers take
    // row + 1 as the picture number. If hei3.png is missing, row 2 is blank and row 3 still means
    // hei4.png. A null package skips the loop and gives an empty list.
    for (int k = 1; shared && k <= kPictureCount; ++k)
      pictures.push_back(shared->Picture(pattern.arg(k).toStdString()).value_or(QImage()));
    return pictures;
  };
  ShowPictures(read(kBoardPackageName, QStringLiteral("%1.jpg")), read(kStonePackageName, QStringLiteral("hei%1.png")));
}

void BoardPanel::ShowPictures(const std::vector<QImage>& boards, const std::vector<QImage>& stones) {
  const auto fill = [](QListWidget* list, const std::vector<QImage>& pictures) {
    // Without this, clearing and filling the list could emit currentRowChanged, and the handlers
    // would change the board's picture and mark the document as changed. The handlers have no
    // loading check of their own.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const QImage& picture : pictures) new QListWidgetItem(QIcon(QPixmap::fromImage(picture)), QString(), list);
  };
  fill(lst_BoardSelect, boards);
  fill(lst_QiziSelect, stones);
}

TMBoardObject* BoardPanel::CurrentBoardIns() const { return FCurrentBoardIns; }

// Expects the board and the page object that holds it. If data is null or no TMBoardObject, the
// panel still opens, but with nothing bound its controls have no effect.
void BoardPanel::ShowBoardEditor(QObject* board, TMObject* data) {
  if (board == nullptr) return;
  // The packages are read when the panel is first needed, not when it is built.
  if (!picturesListed_) FillPictureLists();
  FCurrentBoard = board;
  // Has to be set before the size and stone mode are shown, since both helpers read it.
  FCurrentBoardIns = qobject_cast<TMBoardObject*>(data);
  if (FCurrentBoardIns != nullptr) ShowComboIndex(form_, cmb_BoardAni, FCurrentBoardIns->AnimationType());
  ShowBoardSizeOfBoard();
  form_.SetEditorPos(frame_, data);
  form_.ShowPanel(frame_);
  // Each opening puts the board back to alternating colours, whatever mode it had before.
  ShowStoneMode(0);
}

// Both pointers are dropped, so a handler that runs after the panel is hidden finds no board and
// returns.
void BoardPanel::HideBoardEditor() {
  frame_->hide();
  FCurrentBoard = nullptr;
  FCurrentBoardIns = nullptr;
}

void BoardPanel::ShowBoardSizeOfBoard() {
  if (FCurrentBoardIns == nullptr) return;
  // findText returns -1 when the combo lacks the size, for example 21.
  ShowComboIndex(form_, cmb_BoardSize, cmb_BoardSize->findText(QString::number(FCurrentBoardIns->Board().BoardSize())));
}

// The mode indexes kStoneModeIcons directly, so it must be 0, 1 or 2. With a board bound, the
// object and its view both receive it and have to agree; without one, just the icon and stoneMode_
// change.
void BoardPanel::ShowStoneMode(int mode) {
  stoneMode_ = mode;
  btn_Luozi->setIcon(FontBoardIcon(kStoneModeIcons[mode]));
  if (FCurrentBoardIns == nullptr) return;
  FCurrentBoardIns->SetCurHeibai(mode);
  FCurrentBoardIns->Board().addStonetype = mode;
}

void BoardPanel::NextStoneMode() {
  if (FCurrentBoardIns == nullptr) return;
  // Runs 0, 1, 2 and back to 0, since (2 + 1) % 3 is 0.
  ShowStoneMode((stoneMode_ + 1) % 3);
}

void BoardPanel::OnBoardSizeChosen(int index) {
  // currentIndexChanged also fires when code sets the index, and with -1 when nothing is chosen;
  // neither is a choice by the user.
  if (form_.FWrapLoading || index < 0 || FCurrentBoardIns == nullptr) return;
  bool isNumber = false;
  int size = cmb_BoardSize->itemText(index).toInt(&isNumber);
  if (!isNumber) size = kDefaultBoardSize;
  // The question is asked before anything changes, and just for a record that has content; an
  // empty board changes size at once.
  if (FCurrentBoardIns->Record().Count() > 0 && !DialogService::Current().Ask(kClearQuestion, QStringLiteral("提示"))) {
    ShowBoardSizeOfBoard();  // the list goes back to the size the board kept
    return;
  }
  ApplyBoardSize(size);
}

// The record is emptied and takes the new size with the view, so that it is saved at the size
// it is shown.
void BoardPanel::ApplyBoardSize(int size) {
  TAliasQipu& record = FCurrentBoardIns->Record();
  record.ClearAll();
  FCurrentBoardIns->Board().SetBoardSize(size);
  // Assigned after ClearAll and SetBoardSize, so this value stands whatever those two do to the
  // record's size.
  record.BoardSize = size;
  RepaintBoard();
  if (TMPage* page = form_.CurrentPage()) page->AddRecord();
  form_.MarkChanged();
}

void BoardPanel::OnBoardPictureChosen(int row) {
  if (row < 0 || FCurrentBoardIns == nullptr) return;
  // Rows count from 0 and pictures from 1, so the first row selects picture 1, read from 1.jpg.
  FCurrentBoardIns->Board().SetBoardBackgroud(row + 1);
  RepaintBoard();
  form_.MarkChanged();
}

// Works like the board pictures: row 4 selects stone set 5, shown in the list as hei5.png.
void BoardPanel::OnStoneSetChosen(int row) {
  if (row < 0 || FCurrentBoardIns == nullptr) return;
  FCurrentBoardIns->Board().SetQiZiBackgroud(row + 1);
  RepaintBoard();
  form_.MarkChanged();
}

void BoardPanel::OnAnimationChosen(int index) {
  if (form_.FWrapLoading || index < 0 || FCurrentBoardIns == nullptr) return;
  // The combo is filled from GetAnimationTypes, so its index is the animation type. The animation
  // panel sets it and updates the page's order with it, and index 0 takes the board out of that
  // order.
  form_.Animations().ApplyAnimationType(FCurrentBoardIns, index);
}

// The code is handed on to GotoStep and need not be a move number: LoadRecordFile passes -5 to
// show the last move. The move numbers are brought up to date after the step and before the
// repaint.
void BoardPanel::GoTo(int code) {
  if (FCurrentBoardIns == nullptr) return;
  FCurrentBoardIns->Board().GotoStep(code);
  FCurrentBoardIns->ShowChangeWriteCount();
  RepaintBoard();
}

void BoardPanel::ToggleMoveNumbers() {
  if (FCurrentBoardIns == nullptr) return;
  // The call takes no value: the board object holds this state, and the panel keeps no copy that
  // could drift from it.
  FCurrentBoardIns->SetWriteCount();
  RepaintBoard();
}

void BoardPanel::TakeBackMove() {
  if (FCurrentBoardIns == nullptr) return;
  FCurrentBoardIns->Undo();
  RepaintBoard();
}

void BoardPanel::OpenLibraryRecord() {
  if (FCurrentBoardIns == nullptr) return;
  // Just opens the chooser; no record is loaded in this method.
  form_.Chooser().OpenChooser();
}

void BoardPanel::OpenLocalRecord() {
  const QString file = FileDialogs::Current().OpenFileName(QString::fromUtf8(TMainForm::kRecordFilter));
  // An empty name means no file was picked. The board is tested after the dialog closes, so one
  // released while it was open is noticed too.
  if (file.isEmpty() || FCurrentBoardIns == nullptr) return;
  if (TMPage* page = form_.CurrentPage()) page->AddRecord();
  try {
    LoadRecordFile(FCurrentBoardIns->Board(), FCurrentBoardIns->Record(), file.toStdString());
  } catch (const std::exception&) {
    DialogService::Current().Inform(kNotARecord, QStringLiteral("提示"));
  }
  // The new record may have another size than the old one, so the combo is set again; after a
  // failed load it shows the size of the board as it stands.
  ShowBoardSizeOfBoard();
  RepaintBoard();
}

void BoardPanel::RepaintBoard() {
  if (FCurrentBoardIns == nullptr) return;
  // The view is refreshed first, so that the item and window repaints after it show the new state.
  FCurrentBoardIns->Board().refreshBoard();
  FCurrentBoardIns->Item().update();
  form_.RepaintWindow();
}

}  // namespace qz::editor
