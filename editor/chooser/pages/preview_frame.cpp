/*
 * Shows a list of records as pages of board thumbnails, with arrows, a page row and buttons that
 * depend on the mode. The constructor makes a fixed pool of thumbnails, which the pages reuse. A
 * fill stores a pointer to a list it does not own and sets the mode before it counts the pages,
 * because counting, reading and captioning choose their source by mode. StartShowing then draws,
 * and paging goes through ShowPage. ResetFrame drops the list pointers, so a list must live until
 * then. Thumbnail messages reach CallBack through HandlePreviewCommand, while the frame's own
 * commands leave through OnSendOut.
 */
#include "editor/chooser/pages/preview_frame.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <exception>

#include "editor/chooser/common_utils.h"
#include "editor/chooser/log_utils.h"
#include "editor/chooser/pages/preview_art.h"
#include "editor/chooser/pages/single_board_preview.h"
#include "platform/text.h"

namespace qz {
namespace {

// The grid a frame starts with and returns to at each reset; it is also the largest one, so
// every frame makes this many thumbnails.
constexpr int kResetColumns = 4;
// 4 x 2 gives a pool of 8. The product of a grid given to SetGrid must not exceed it, since
// DisableTheSpecialPreview indexes the pool by a slot below the page size.
constexpr int kResetRows = 2;
// The chooser's grid.
constexpr int kFillColumns = 3;
// 3 x 2 uses 6 of the 8 thumbnails; the other two stay reset.
constexpr int kFillRows = 2;

// The column width and the arrow height equal the arrow picture's 50 x 65.
constexpr int kSideWidth = 50;      // the arrow columns
constexpr int kArrowTop = 200;
constexpr int kArrowHeight = 65;
// Two buttons of 50 from 60 on end at 160, clear of the arrow at 200.
constexpr int kAddPuTop = 60;       // the add buttons above the right arrow
constexpr int kControlHeight = 40;  // the page control row
constexpr int kPageFontSize = 20;

// The grid is shared by all frames of the process. Another frame takes up a change only when its
// own Layout5Resize runs.
int gPreviewColumns = kResetColumns;
int gPreviewRows = kResetRows;

QToolButton* ArrowButton(QWidget* parent, const QImage& picture) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  // A disabled arrow is drawn faintly.
  QImage faint(picture.size(), QImage::Format_ARGB32_Premultiplied);
  faint.fill(Qt::transparent);
  QPainter p(&faint);
  p.setOpacity(0.25);
  p.drawImage(0, 0, picture);
  // The painter has to let go of the image before the image is converted to a pixmap below.
  p.end();
  QIcon icon(QPixmap::fromImage(picture));
  // Without a picture of its own for the disabled state, Qt would derive a greyed one from the
  // normal picture.
  icon.addPixmap(QPixmap::fromImage(faint), QIcon::Disabled);
  button->setIcon(icon);
  button->setIconSize(picture.size());
  button->setGeometry(0, kArrowTop, kSideWidth, kArrowHeight);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// The place is left to the caller: the add buttons get a fixed geometry, the homework buttons a
// row layout.
QToolButton* PictureButton(QWidget* parent, const QImage& picture) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setIcon(QIcon(QPixmap::fromImage(picture)));
  button->setIconSize(picture.size());
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QLabel* WhiteLabel(QWidget* parent, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  QFont font = label->font();
  font.setPixelSize(kPageFontSize);
  label->setFont(font);
  label->setStyleSheet("color: white");
  return label;
}

// The texts joined with one blank, empty ones left out.
std::string JoinWithBlank(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) {
    if (text.empty()) continue;
    // The blank goes in only once something has been written, so {"", "a", "", "b"} gives "a b"
    // with no blank at either end.
    if (!joined.empty()) joined += ' ';
    joined += text;
  }
  return joined;
}

// The caption of a homework record named "《book》->lesson`...": the name up to its "`", and
// a path of titles shown as blank-separated words without the book marks.
std::string HomeworkCaption(const std::string& name) {
  // Without a "`" the search gives npos and substr keeps the whole name. "《甲》->一`x" becomes
  // "《甲》->一" here and "甲 一" at the end.
  std::string caption = name.substr(0, name.find('`'));
  // A plain title is no path and keeps its book marks.
  if (caption.find("->") == std::string::npos) return caption;
  for (const char* mark : {"《", "》"})
    for (std::size_t at; (at = caption.find(mark)) != std::string::npos;) caption.erase(at, std::string_view(mark).size());
  // Each search starts again from the front; it ends because the blank put in cannot form a new
  // "->".
  for (std::size_t at; (at = caption.find("->")) != std::string::npos;) caption.replace(at, 2, " ");
  return caption;
}

// The modes whose records lie in FStreamList. A new mode of that kind has to be added here, or
// ListCount finds no records for it.
bool IsStreamMode(TPuLoadModeEnum mode) {
  return mode == TPuLoadModeEnum::lmClassifyStream || mode == TPuLoadModeEnum::lmLocalExerciseStream ||
         mode == TPuLoadModeEnum::lmHistoryExerciseStream || mode == TPuLoadModeEnum::lmLoadHomeworkStatus;
}

// Modes whose records are observed rather than chosen: they stand on the observe background.
bool IsObservedMode(TPuLoadModeEnum mode) {
  return mode == TPuLoadModeEnum::lmHistoryExerciseStream || mode == TPuLoadModeEnum::lmLoadHomeworkStatus ||
         mode == TPuLoadModeEnum::lmLoadCollectedWork;
}

// The operate icon of a thumbnail type and its pressed form (null for none).
std::pair<const QImage*, const QImage*> OperateIcons(TPreviewTypeEnum type) {
  // The art is a static object, so the pointers returned below stay valid after the call.
  const TPreviewArt& art = PreviewArt();
  switch (type) {
    case TPreviewTypeEnum::tpNormal: return {&art.add, &art.addDown};
    case TPreviewTypeEnum::tpHistory:
    case TPreviewTypeEnum::tpCustomedPu: return {&art.deleteIcon, &art.deleteDown};
    case TPreviewTypeEnum::tpDisable: return {&art.addDisable, nullptr};
    case TPreviewTypeEnum::tpCheckHomeworkRight: return {&art.right, &art.right};
    case TPreviewTypeEnum::tpCheckHomeworkWrong: return {&art.wrong, &art.wrong};
    default: return {nullptr, nullptr};
  }
}

}  // namespace

int PreviewColumns() { return gPreviewColumns; }
int PreviewRows() { return gPreviewRows; }

// The containers and controls come first, then the thumbnails, and the layout last, since
// LayoutControls touches all the containers and both control rows.
TPreviewFrame::TPreviewFrame(QWidget* parent, vg_boards_fordead::PreviewServices services) : QWidget(parent) {
  const TPreviewArt& art = PreviewArt();
  Layout2 = new QWidget(this);
  Layout3 = new QWidget(this);
  Layout4 = new QWidget(this);
  Layout5 = new QWidget(this);
  img_leftArrow = ArrowButton(Layout2, art.leftArrow);
  img_rightArrow = ArrowButton(Layout3, art.rightArrow);
  // Passing this as the context ends the connection together with the frame, so the lambda cannot
  // run on a destroyed one.
  connect(img_leftArrow, &QToolButton::clicked, this, [this] { img_leftArrowNormalClick(); });
  connect(img_rightArrow, &QToolButton::clicked, this, [this] { img_rightArrowNormalClick(); });

  lyt_pageControl = new QWidget(Layout4);
  auto* row = new QHBoxLayout(lyt_pageControl);
  row->setContentsMargins(0, 0, 0, 0);
  txt_page = WhiteLabel(lyt_pageControl, "1/1");
  edt_pageGo = new QLineEdit("1", lyt_pageControl);
  QFont editFont = edt_pageGo->font();
  editFont.setPixelSize(kPageFontSize);
  edt_pageGo->setFont(editFont);
  edt_pageGo->setFixedWidth(60);
  btn_go = new QPushButton("Go", lyt_pageControl);
  btn_selectall = new QPushButton(QString::fromUtf8("全选"), lyt_pageControl);
  row->addWidget(txt_page);
  row->addSpacing(20);
  row->addWidget(WhiteLabel(lyt_pageControl, "跳转："));
  row->addWidget(edt_pageGo);
  row->addWidget(WhiteLabel(lyt_pageControl, "页"));
  row->addWidget(btn_go);
  row->addWidget(btn_selectall);
  connect(btn_go, &QPushButton::clicked, this, [this] { btn_goClick(); });
  connect(btn_selectall, &QPushButton::clicked, this, [this] { btn_selectallClick(); });
  lyt_pageControl->hide();

  Layout8 = new QWidget(Layout4);
  auto* buttons = new QHBoxLayout(Layout8);
  buttons->setContentsMargins(0, 0, 0, 0);
  img_save = PictureButton(Layout8, art.save);
  img_submit = PictureButton(Layout8, art.submit);
  img_deleteall = PictureButton(Layout8, art.deleteAll);
  for (QToolButton* button : {img_save, img_submit, img_deleteall}) buttons->addWidget(button);
  connect(img_save, &QToolButton::clicked, this, [this] { img_saveClick(); });
  connect(img_submit, &QToolButton::clicked, this, [this] { img_submitClick(); });
  connect(img_deleteall, &QToolButton::clicked, this, [this] { (void)img_deleteallClick(); });
  Layout8->hide();
  img_addPu = PictureButton(Layout3, art.addPu);
  img_addCustomedPu = PictureButton(Layout3, art.addCustomedPu);
  img_addPu->setGeometry(0, kAddPuTop, kSideWidth, kSideWidth);
  img_addCustomedPu->setGeometry(0, kAddPuTop + kSideWidth, kSideWidth, kSideWidth);
  connect(img_addPu, &QToolButton::clicked, this, [this] { img_addPuClick(); });
  connect(img_addCustomedPu, &QToolButton::clicked, this, [this] { img_addCustomedPuClick(); });
  img_addPu->hide();
  img_addCustomedPu->hide();

  for (int i = 0; i < kResetColumns * kResetRows; ++i) {
    auto* preview = new TSingleBoardPreview(Layout5, &art.whiteStone, &art.blackStone, art.backHead, services);
    preview->OnSendOut = [this](const std::string* sender, std::string& msg) { HandlePreviewCommand(sender, msg); };
    FPuPreviewManager.push_back(preview);
  }
  // Qt holds back the resize event of a widget that is not yet visible, so the first layout is
  // done by an explicit call.
  resize(kDesignWidth, kDesignHeight);
  LayoutControls();
}

// The thumbnails and controls are child widgets and are freed by Qt; the pool holds plain pointers
// to them.
TPreviewFrame::~TPreviewFrame() = default;

// ---- layout ----

void TPreviewFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
}

void TPreviewFrame::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.fillRect(rect(), QBrush(PreviewArt().frameTile));
}

void TPreviewFrame::LayoutControls() {
  const int W = width();
  const int H = height();
  // What is left between the side columns: a width of 1000 gives 900, and a frame narrower than
  // 100 gives 0 rather than a negative width.
  const int middle = std::max(W - 2 * kSideWidth, 0);
  Layout2->setGeometry(0, 0, kSideWidth, H);
  Layout3->setGeometry(W - kSideWidth, 0, kSideWidth, H);
  Layout4->setGeometry(kSideWidth, std::max(H - kControlHeight, 0), middle, kControlHeight);
  Layout5->setGeometry(kSideWidth, 0, middle, std::max(H - kControlHeight, 0));
  // Both rows take the size their contents ask for and are centred in the same bottom strip.
  const QSize control = lyt_pageControl->sizeHint();
  lyt_pageControl->setGeometry((middle - control.width()) / 2, (kControlHeight - control.height()) / 2,
                               control.width(), control.height());
  const QSize buttons = Layout8->sizeHint();
  Layout8->setGeometry((middle - buttons.width()) / 2, (kControlHeight - buttons.height()) / 2, buttons.width(),
                       buttons.height());
  // Has to come last, because the grid is computed from the new size of Layout5.
  Layout5Resize();
}

void TPreviewFrame::Layout5Resize() {
  // The slot positions and the thumbnail size depend on both the area and the grid, so a resize
  // and a grid change both come through here. Before the first fill DrawPage returns at once and
  // just the grid is updated.
  FGrid = PageGrid(Layout5->width(), Layout5->height(), gPreviewColumns, gPreviewRows);
  DrawPage();
}

void TPreviewFrame::SetGrid(int columns, int rows) {
  gPreviewColumns = columns;
  gPreviewRows = rows;
  Layout5Resize();
}

// ---- fills ----

void TPreviewFrame::AddPreviewToFrame(const tZipRecord* tmpzipPackage, const std::vector<std::string>* puList,
                                      const std::string& choosePath) {
  AddPreviewToFrame(tmpzipPackage, puList, nullptr, choosePath);
}

void TPreviewFrame::AddPreviewToFrame(const tZipRecord* tmpzipPackage, const std::vector<std::string>* puList,
                                      const THomeworkList* historyWorkList, const std::string& choosePath) {
  // The reset clears the mode, the path and the list pointers, so the fields of this fill can be
  // set only after it.
  ResetFrame();
  SetGrid(kFillColumns, kFillRows);
  FHistoryWorkList = historyWorkList;
  FCurrentPath = choosePath;
  if (historyWorkList) {
    FTotalHistoryWorkNameList.clear();
    // A work counts when its package name occurs anywhere in the chosen path. An empty package
    // name is found in every path, so such a work counts too.
    for (const auto& [key, work] : *historyWorkList)
      if (work && choosePath.find(work->PackageName) != std::string::npos)
        FTotalHistoryWorkNameList.push_back(Trim(work->FileName));
  }
  // The shorter overload sets the mode and starts the drawing. It does no reset of its own, so the
  // grid and history set here survive.
  AddPreviewToFrame(tmpzipPackage, puList);
}

void TPreviewFrame::AddPreviewToFrame(const tZipRecord* tmpzipPackage, const std::vector<std::string>* puList) {
  FUseMode = TPuLoadModeEnum::lmLocalExercise;
  FPuList = puList;
  FSrcManager = tmpzipPackage;
  lyt_pageControl->show();
  // Rounds up: 13 records at 6 a page give 18 / 6 = 3 pages, 12 give 17 / 6 = 2, and an empty list
  // gives 0.
  FTotalPage = (ListCount() + PageSize() - 1) / PageSize();
  StartShowing();
}

void TPreviewFrame::AddPreviewToFrame(const TKeyedList<std::string>* srcList, TPuLoadModeEnum loadMode) {
  AddPreviewToFrame(nullptr, srcList, loadMode);
}

void TPreviewFrame::AddPreviewToFrame(const THomeworkList* historyList, const TKeyedList<std::string>* srcList,
                                      TPuLoadModeEnum loadMode) {
  // Another mode is turned away before the reset, so the frame goes on showing what it had.
  if (loadMode != TPuLoadModeEnum::lmClassifyStream) return;
  ResetFrame();
  SetGrid(kFillColumns, kFillRows);
  FUseMode = TPuLoadModeEnum::lmClassifyStream;
  FHistoryClassifyList = historyList;
  if (historyList) {
    // Collects the ids of works whose source is "1" or "3", the same marks PackContent gives to
    // local exercise and classification records.
    std::vector<std::string> ids;
    for (const auto& [key, work] : *historyList)
      if (work && (work->FileSource == "3" || work->FileSource == "1")) ids.push_back(work->WorkID);
    FTotalHistoryClassifyName = JoinWithBlank(ids);
  }
  FStreamList = srcList;
  lyt_pageControl->show();
  ShowList(TPuLoadModeEnum::lmClassifyStream);
}

// The button row goes with a homework being put together, the plain view with one from the
// history. The grid stays at the 4 x 2 of the reset.
void TPreviewFrame::AddPreviewToFrame(const TKeyedList<std::string>* streamList, bool showBtn) {
  ResetFrame();
  FStreamList = streamList;
  if (showBtn) {
    Layout8->show();
    // Saving, submitting and emptying make no sense without records, so a null or empty list
    // disables the three buttons.
    const bool any = streamList && !streamList->Empty();
    for (QToolButton* button : {img_save, img_submit, img_deleteall}) button->setEnabled(any);
    // The two rows share the centre of the bottom strip and would cover each other.
    lyt_pageControl->hide();
  }
  ShowList(showBtn ? TPuLoadModeEnum::lmLocalExerciseStream : TPuLoadModeEnum::lmHistoryExerciseStream);
}

void TPreviewFrame::AddPreviewToFrame(const TPlatHomework* APlatformHomework) {
  ResetFrame();
  FPlatformWorkManager = APlatformHomework;
  ShowList(TPuLoadModeEnum::lmLoadPlatformHomework);
}

void TPreviewFrame::AddPreviewToFrame(const THistoryWorkSeries* AWorkSeries) {
  ResetFrame();
  FCollectWorkSeries = AWorkSeries;
  ShowList(TPuLoadModeEnum::lmLoadCollectedWork);
}

void TPreviewFrame::ShowList(TPuLoadModeEnum mode) {
  // The mode must be set before ListCount is asked, which picks the list by it. With 8 a page, 17
  // records give 24 / 8 = 3 pages.
  FUseMode = mode;
  FTotalPage = (ListCount() + PageSize() - 1) / PageSize();
  StartShowing();
}

// Takes a number counted over the whole list: 10 with 8 a page means slot 2. The page showing that
// record must be the current one, with no record before it skipped as unreadable. A negative
// number is ignored.
void TPreviewFrame::DisableTheSpecialPreview(int sequence) {
  if (sequence < 0) return;
  TSingleBoardPreview* preview = FPuPreviewManager[static_cast<std::size_t>(sequence % PageSize())];
  preview->ModifyOperateIcon(TPreviewTypeEnum::tpDisable, &PreviewArt().addDisable, nullptr);
  const std::string& name = preview->FileName();
  // The name is also added to the history of the mode in use, so the record counts as used beyond
  // the icon change.
  switch (FUseMode) {
    case TPuLoadModeEnum::lmLocalExercise:
    case TPuLoadModeEnum::lmLocalExerciseStream: FTotalHistoryWorkNameList.push_back(name); break;
    case TPuLoadModeEnum::lmCustomed: FTotalHistoryCustomedName = JoinWithBlank({FTotalHistoryCustomedName, name}); break;
    case TPuLoadModeEnum::lmClassifyStream: FTotalHistoryClassifyName = JoinWithBlank({FTotalHistoryClassifyName, name}); break;
    default: break;
  }
}

void TPreviewFrame::StartShowing() {
  // DrawPage does nothing while this flag is down, so it is raised first.
  FIsInitialized = true;
  DrawPage();
  UpdatePageLabel();
}

void TPreviewFrame::BackPress() {
  // The pointers are dropped before the message goes out, so the receiver may free the lists while
  // handling it.
  ResetFrame();
  Send("close");
}

void TPreviewFrame::ResetFrame() {
  // With the flag down, the SetGrid call below only recomputes the grid; nothing is drawn until
  // StartShowing raises it again.
  FIsInitialized = false;
  FUseMode = TPuLoadModeEnum::lmNone;
  FCurrentPage = 0;
  FTotalPage = 0;
  FCurrentPath.clear();
  // The lists belong to the chooser and may go with the next choice.
  FSrcManager = nullptr;
  FPuList = nullptr;
  FStreamList = nullptr;
  FHistoryWorkList = nullptr;
  FHistoryClassifyList = nullptr;
  FPlatformWorkManager = nullptr;
  FCollectWorkSeries = nullptr;
  SetGrid(kResetColumns, kResetRows);
  ResetPreviews();
  img_addPu->hide();
  img_addCustomedPu->hide();
  Layout8->hide();
  lyt_pageControl->hide();
}

void TPreviewFrame::ResetPreviews() {
  // Forgetting the messages lets an unreadable record be reported again when its page is next
  // opened.
  FToldErrors.clear();
  for (TSingleBoardPreview* preview : FPuPreviewManager) {
    preview->ResetPreview();
    // DrawPage puts the observe background on but does not take it off, so the normal one is
    // restored here.
    preview->ModifyBackGroundImage(PreviewArt().backHead);
  }
}

// ---- drawing ----

int TPreviewFrame::PageSize() const { return std::max(gPreviewColumns * gPreviewRows, 1); }

// A missing list counts as empty, and so does a mode without a list here. GetRecordStream and
// PackContent rely on this: they get numbers below this count and use the lists without a null
// check.
int TPreviewFrame::ListCount() const {
  if (FUseMode == TPuLoadModeEnum::lmLocalExercise) return FPuList ? static_cast<int>(FPuList->size()) : 0;
  if (IsStreamMode(FUseMode)) return FStreamList ? static_cast<int>(FStreamList->Count()) : 0;
  if (FUseMode == TPuLoadModeEnum::lmLoadCollectedWork)
    return FCollectWorkSeries ? static_cast<int>(FCollectWorkSeries->HomeworkManager().Count()) : 0;
  if (FUseMode == TPuLoadModeEnum::lmLoadPlatformHomework)
    return FPlatformWorkManager ? FPlatformWorkManager->WorkCount() : 0;
  return 0;
}

int TPreviewFrame::PageRecordCount() const {
  // With 14 records at 6 a page, page 2 holds 14 - 12 = 2. A page past the end would give a
  // negative number, which becomes 0.
  return std::clamp(ListCount() - FCurrentPage * PageSize(), 0, PageSize());
}

std::string TPreviewFrame::GetRecordStream(int k) const {
  if (FUseMode == TPuLoadModeEnum::lmLocalExercise) {
    std::string bytes;
    // The result is ignored because an empty string already says enough: DrawPage skips a record
    // without bytes. A missing package ends the same way.
    if (FSrcManager) (void)FSrcManager->LoadFileFromPackage(StripExtension(FPuList->at(k)), bytes);
    return bytes;
  }
  if (FUseMode == TPuLoadModeEnum::lmLoadCollectedWork)
    return FCollectWorkSeries->HomeworkManager().Value(static_cast<std::size_t>(k))->DataStream;
  return FStreamList->Value(k);
}

// Turns record k, counted from 0, into what its thumbnail shows. The caption counts from 1 over
// the whole list, so k = 8 reads "第 9 题" on the second page of 8.
TSinglePreviewContent TPreviewFrame::PackContent(int k) const {
  const std::string caption = "第 " + std::to_string(k + 1) + " 题";
  std::string name;
  std::string source;
  TPreviewTypeEnum type = TPreviewTypeEnum::tpNormal;
  bool normalUse = false;
  std::string sequence = caption;
  switch (FUseMode) {
    case TPuLoadModeEnum::lmLocalExercise:
      name = FPuList->at(k);
      source = "1";
      type = TPreviewTypeEnum::tpInVisible;
      normalUse = true;
      break;
    case TPuLoadModeEnum::lmClassifyStream:
      name = FStreamList->Key(k);
      source = "3";
      type = TPreviewTypeEnum::tpInVisible;
      break;
    case TPuLoadModeEnum::lmLocalExerciseStream: {
      std::string fields = FStreamList->Key(k);
      // The key holds the source, then the name, divided by "|". Each call takes the next part off
      // fields, so the two calls cannot change places.
      source = CutToken(fields, '|');
      name = CutToken(fields, '|');
      const std::string title = HomeworkCaption(name);
      // A homework record shows its title; one whose name gives none keeps the number caption.
      if (!title.empty()) sequence = title;
      type = TPreviewTypeEnum::tpHistory;
      break;
    }
    case TPuLoadModeEnum::lmHistoryExerciseStream:
      name = FStreamList->Key(k);
      type = TPreviewTypeEnum::tpInVisible;
      normalUse = true;
      break;
    case TPuLoadModeEnum::lmLoadCollectedWork: {
      const TSingleHomeWork& work = *FCollectWorkSeries->HomeworkManager().Value(static_cast<std::size_t>(k));
      name = work.FileName;
      source = work.FileSource;
      type = TPreviewTypeEnum::tpInVisible;
      break;
    }
    // Modes without a case, the homework status among them, keep the empty name and source and the
    // normal type.
    default: break;
  }
  const auto [icon, pushed] = OperateIcons(type);
  TSinglePreviewContent content;
  content.PackPreviewContent(name, source, type, sequence, normalUse, icon, pushed);
  return content;
}

void TPreviewFrame::DrawPage() {
  if (!FIsInitialized) return;
  if (FUseMode == TPuLoadModeEnum::lmLoadPlatformHomework) {
    DrawPlatformPage();
    return;
  }
  const int n = PageRecordCount();
  // Counted apart from d, so a skipped record leaves no gap. If the first record of a page is
  // unreadable, the second stands in slot 0 but still carries its own number.
  std::size_t slot = 0;
  std::vector<std::string> unread;
  try {
    for (int d = 0; d < n && slot < FPuPreviewManager.size(); ++d) {
      const int k = FCurrentPage * PageSize() + d;
      std::string stream;
      // Caught for each record, so one that cannot be read costs its own thumbnail and not the
      // rest of the page.
      try {
        stream = GetRecordStream(k);
      } catch (const std::exception& error) {
        unread.push_back(TSingleBoardPreview::kLoadErrorText + std::string(error.what()));
      }
      if (stream.empty()) continue;  // the next record takes the slot
      TSingleBoardPreview* preview = FPuPreviewManager[slot];
      const QPointF at = FGrid.SlotPosition(static_cast<int>(slot));
      ++slot;
      // A homework status record needs a stream that is not empty to get this far, although its
      // contents are not loaded.
      preview->DrawSinglePreview(at.x(), at.y(), FGrid.viewWid, FGrid.viewHei, PackContent(k));
      if (IsObservedMode(FUseMode)) preview->ModifyBackGroundImage(PreviewArt().observeHead);
      // The homework status shows the thumbnails without their records.
      if (FUseMode == TPuLoadModeEnum::lmLoadHomeworkStatus) continue;
      preview->loadPuFromStream(stream, false);
      if (!preview->LoadError().empty()) unread.push_back(preview->LoadError());
    }
  } catch (const std::exception& error) {
    // The thumbnails placed so far stay.
    TLogger::GetInstance().d("TPreviewFrame", this, std::string("DrawPage: ") + error.what());
  }
  // Reached after a failure too, so messages gathered before it are still shown.
  TellUnreadRecords(unread);
}

void TPreviewFrame::TellUnreadRecords(const std::vector<std::string>& messages) {
  // Told once while the page stays: a resize draws it again without a new box.
  std::vector<std::string> fresh;
  for (const std::string& message : messages) {
    if (std::find(FToldErrors.begin(), FToldErrors.end(), message) != FToldErrors.end()) continue;
    // Noted at once, so the same text coming from two records of one page also opens a single box.
    FToldErrors.push_back(message);
    fresh.push_back(message);
  }
  // The boxes come after the page is drawn, so a redraw while one is open finds it whole.
  for (const std::string& message : fresh) ShowInfoBox(message, kBoxCaption);
}

void TPreviewFrame::DrawPlatformPage() {
  // No record is skipped in this mode, so d serves as both the place on the page and the slot.
  const int n = std::min(PageRecordCount(), static_cast<int>(FPuPreviewManager.size()));
  std::vector<std::string> unread;
  try {
    for (int d = 0; d < n; ++d) {
      const int k = FCurrentPage * PageSize() + d;
      TSinglePreviewContent content;
      // The name is the question's number from 0, as Question takes it, while the caption counts
      // from 1: k = 0 reads "第 1 题".
      content.PackPreviewContent(std::to_string(k), "", TPreviewTypeEnum::tpCheckPlatformHomework,
                                 "第 " + std::to_string(k + 1) + " 题", false, nullptr, nullptr);
      TSingleBoardPreview* preview = FPuPreviewManager[static_cast<std::size_t>(d)];
      const QPointF at = FGrid.SlotPosition(d);
      preview->DrawSinglePreview(at.x(), at.y(), FGrid.viewWid, FGrid.viewHei, content);
      preview->ModifyBackGroundImage(PreviewArt().observeHead);
      preview->LoadPuFromString(FPlatformWorkManager->Question(k), false);
      if (!preview->LoadError().empty()) unread.push_back(preview->LoadError());
    }
  } catch (const std::exception& error) {
    TLogger::GetInstance().d("TPreviewFrame", this, std::string("DrawPage: ") + error.what());
  }
  TellUnreadRecords(unread);
}

void TPreviewFrame::ShowPage() {
  // Thumbnails keep their contents until reset. Without this, going from a page of 6 to a last
  // page of 2 would leave four old records standing.
  ResetPreviews();
  DrawPage();
  UpdatePageLabel();
}

void TPreviewFrame::UpdatePageLabel() {
  txt_page->setText(QString("%1/%2").arg(FCurrentPage + 1).arg(FTotalPage));
  const int p = FCurrentPage;
  const int T = FTotalPage;
  // With three pages, page 0 allows only the right arrow, page 1 both and page 2 only the left
  // one. A single page allows neither.
  if (p == 0 && T == 1) {
    img_leftArrow->setEnabled(false);
    img_rightArrow->setEnabled(false);
  } else if (p == 0 && T > 1) {
    img_leftArrow->setEnabled(false);
    img_rightArrow->setEnabled(true);
  } else if (p > 0 && p < T - 1) {
    img_leftArrow->setEnabled(true);
    img_rightArrow->setEnabled(true);
  } else if (p > 0 && p == T - 1) {
    img_leftArrow->setEnabled(true);
    img_rightArrow->setEnabled(false);
  }
}

std::vector<TSingleBoardPreview*> TPreviewFrame::UsedPreviews() const {
  std::vector<TSingleBoardPreview*> used;
  for (TSingleBoardPreview* preview : FPuPreviewManager)
    if (preview->IsUsing()) used.push_back(preview);
  return used;
}

// ---- pages ----

void TPreviewFrame::img_leftArrowNormalClick() {
  if (FCurrentPage <= 0) return;
  --FCurrentPage;
  ShowPage();
}

void TPreviewFrame::img_rightArrowNormalClick() {
  if (FCurrentPage < FTotalPage - 1) {
    ++FCurrentPage;
    ShowPage();
  } else {
    // On the last page this changes nothing; an index beyond it is pulled back, to 0 when there
    // are no pages.
    FCurrentPage = std::max(FTotalPage - 1, 0);
  }
}

void TPreviewFrame::btn_goClick() {
  const std::string text = edt_pageGo->text().trimmed().toStdString();
  // The pattern also matches an empty text, so an empty field brings no warning.
  if (!RegexFullMatch(text, "[0-9]*")) {
    ShowInfoBox(kDigitWarning, kBoxCaption);
    return;
  }
  int page = 0;
  // A number that cannot be converted or lies outside 1 to FTotalPage leaves the page as it is,
  // without a message.
  if (!TryStrToInt(text, page) || page < 1 || page > FTotalPage) return;
  // The user counts from 1, the index from 0: "3" opens page index 2.
  FCurrentPage = page - 1;
  ShowPage();
}

void TPreviewFrame::btn_selectallClick() {
  // The count is taken once, so whatever the clicks set off cannot move the end of the loop.
  const int n = PageRecordCount();
  for (int i = 0; i < n && i < static_cast<int>(FPuPreviewManager.size()); ++i)
    FPuPreviewManager[static_cast<std::size_t>(i)]->SimulateOperateClick();
}

void TPreviewFrame::img_addPuClick() {
  // The reset comes before the message: a receiver may fill the frame again while handling it, and
  // a later reset would wipe that out.
  ResetFrame();
  Send("prepare");
}

void TPreviewFrame::img_addCustomedPuClick() {
  ResetFrame();
  Send("addlocal");
}

void TPreviewFrame::img_saveClick() { ShowInfoBox(kSavedInfo, kBoxCaption); }

void TPreviewFrame::img_submitClick() {
  if (ShowQuestionBox(kSubmitQuestion, kBoxCaption)) Send("submit");
}

// Gathers the deletion texts of the thumbnails in use on the current page, not of the whole list.
// A refused question gives the same empty result as a page without thumbnails in use.
std::vector<std::string> TPreviewFrame::img_deleteallClick() {
  std::vector<std::string> works;
  if (!ShowQuestionBox(kDeleteAllQuestion, kBoxCaption)) return works;
  for (const TSingleBoardPreview* preview : UsedPreviews()) works.push_back(preview->GetDeleteWorkInf());
  return works;
}

void TPreviewFrame::HandlePreviewCommand(const std::string* Sender, std::string& Msg) {
  try {
    // CutToken shortens the text it is given, so it works on a copy and Msg stays whole for the
    // sender.
    std::string rest = Msg;
    // The first word decides: "preview" passes the sender on to CallBack, while other messages are
    // dropped.
    if (CutToken(rest, ' ') == "preview" && CallBack) CallBack(Sender);
  } catch (const std::exception& error) {
    // Nothing may escape from here, since the call comes out of a thumbnail's handling and Qt does
    // not support exceptions passing through its event loop.
    TLogger::GetInstance().d("TPreviewFrame", this, std::string("HandlePreviewCommand: ") + error.what());
  } catch (...) {
    TLogger::GetInstance().d("TPreviewFrame", this, "HandlePreviewCommand: unknown failure");
  }
}

void TPreviewFrame::Send(std::string msg) {
  // The handler gets this function's own copy, so a change it makes to the text does not reach the
  // caller. Without a handler the command is dropped.
  if (OnSendOut) OnSendOut(msg);
}

}  // namespace qz
