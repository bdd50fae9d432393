#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "editor/chooser/homework_types.h"
#include "editor/chooser/keyed_list.h"
#include "editor/chooser/pages/preview_types.h"
#include "editor/chooser/pages/thumbnail_geometry.h"
#include "editor/chooser/preview/preview_board.h"
#include "record/package/resource_package.h"
#include "record/tree/board_common.h"

// The record chooser's preview pages: a paged grid of board thumbnails between two page arrows,
// with a page label and a go-to box below. The chooser fills it with the record entries of a
// library package or with the record streams of classified exercises and is handed the bytes of
// the thumbnail clicked. A homework host fills it with homework lists, a platform homework set or
// a work series, and gets the buttons to save, submit and empty a page.
namespace qz {

class TSingleBoardPreview;

// The grid of every preview frame; a reset makes it 4 x 2, the chooser's fills 3 x 2. The
// thumbnails are made once at the initial size, so no grid may hold more.
[[nodiscard]] int PreviewColumns();
[[nodiscard]] int PreviewRows();

class TPreviewFrame : public QWidget {
 public:
  // Design size of the frame.
  static constexpr int kDesignWidth = 785;
  static constexpr int kDesignHeight = 537;
  static constexpr const char* kDigitWarning = "请输入合法的数字！";
  static constexpr const char* kBoxCaption = "平台提示";
  static constexpr const char* kSavedInfo = "本期题目已保存至本地，请在未提交作业中查看";
  static constexpr const char* kSubmitQuestion = "该作业提交之后将无法修改，您确认要提交吗？";
  static constexpr const char* kDeleteAllQuestion = "您确定要清空该页题目吗？";

  // The frame with its thumbnails (PreviewColumns x PreviewRows, hidden), not yet filled.
  explicit TPreviewFrame(QWidget* parent = nullptr, vg_boards_fordead::PreviewServices services = {});
  ~TPreviewFrame() override;

  // ---- fills (the lists are not owned and must stay while the frame shows them) ----

  // The record entries of a package on a 3 x 2 grid; choosePath is the leaf's path.
  void AddPreviewToFrame(const tZipRecord* tmpzipPackage, const std::vector<std::string>* puList,
                         const std::string& choosePath);
  // As above, gathering the trimmed file names of the homework items handed in earlier whose
  // package occurs in the path (historyWorkList may be null).
  void AddPreviewToFrame(const tZipRecord* tmpzipPackage, const std::vector<std::string>* puList,
                         const THomeworkList* historyWorkList, const std::string& choosePath);
  // The record entries of a package on the current grid.
  void AddPreviewToFrame(const tZipRecord* tmpzipPackage, const std::vector<std::string>* puList);
  // Record streams keyed by name on a 3 x 2 grid, for loadMode lmClassifyStream; any other mode
  // is ignored.
  void AddPreviewToFrame(const TKeyedList<std::string>* srcList, TPuLoadModeEnum loadMode);
  // As above, with the homework items handed in earlier (may be null): the blank-joined work ids
  // of those from the library or the categories become the classified history names.
  void AddPreviewToFrame(const THomeworkList* historyList, const TKeyedList<std::string>* srcList,
                         TPuLoadModeEnum loadMode);
  // Homework records keyed by their list text on the current grid. With showBtn the keys are
  // "source|name", the thumbnails can be deleted, and the buttons to save, submit and empty the
  // page show (enabled when there are records) instead of the page control; without it the
  // records are observed.
  void AddPreviewToFrame(const TKeyedList<std::string>* streamList, bool showBtn);
  // The questions of a platform homework set, each drawn from its record text.
  void AddPreviewToFrame(const TPlatHomework* APlatformHomework);
  // The homework items of a work series, each drawn from its record bytes.
  void AddPreviewToFrame(const THistoryWorkSeries* AWorkSeries);
  // The thumbnail at sequence (modulo the grid) can no longer be added; its name joins the
  // history names of the mode. A negative sequence changes nothing.
  void DisableTheSpecialPreview(int sequence);
  // Nothing to prepare: the frame is whole once made.
  void init() {}  // Resets the frame and sends "close".
  void BackPress();
  // Empties the frame: not filled, no mode, page 0 of 0, the grid 4 x 2, every thumbnail reset
  // and the page control hidden.
  void ResetFrame();

  // ---- pages ----

  void img_leftArrowNormalClick();
  void img_rightArrowNormalClick();
  // Goes to the page typed in the go-to box; text that is not digits is told with
  // "请输入合法的数字！", a page number out of range is ignored.
  void btn_goClick();
  // As a click on the operate icon of each thumbnail of the page.
  void btn_selectallClick();
  // Reset, then "prepare" (add records from the library) or "addlocal" (add own records).
  void img_addPuClick();
  void img_addCustomedPuClick();
  // Tells that the page's records were saved.
  void img_saveClick();
  // Asks before submitting; on OK sends "submit".
  void img_submitClick();
  // Asks before emptying the page; on OK returns the name, "|" and source of each thumbnail in
  // use (the host deletes them), else nothing.
  std::vector<std::string> img_deleteallClick();
  // A thumbnail's message: "preview" hands its record bytes (nullptr for none) to CallBack;
  // others are not acted on. A failing callback is absorbed.
  void HandlePreviewCommand(const std::string* Sender, std::string& Msg);

  // ---- state ----

  [[nodiscard]] int CurrentPage() const { return FCurrentPage; }
  [[nodiscard]] int TotalPage() const { return FTotalPage; }
  [[nodiscard]] bool IsInitialized() const { return FIsInitialized; }
  [[nodiscard]] TPuLoadModeEnum UseMode() const { return FUseMode; }
  [[nodiscard]] const TPageGrid& Grid() const { return FGrid; }
  [[nodiscard]] const std::vector<TSingleBoardPreview*>& Previews() const { return FPuPreviewManager; }
  // The thumbnails in use, in slot order.
  [[nodiscard]] std::vector<TSingleBoardPreview*> UsedPreviews() const;
  [[nodiscard]] QString PageLabel() const { return txt_page->text(); }
  [[nodiscard]] bool LeftArrowEnabled() const { return img_leftArrow->isEnabled(); }
  [[nodiscard]] bool RightArrowEnabled() const { return img_rightArrow->isEnabled(); }
  [[nodiscard]] bool PageControlVisible() const { return !lyt_pageControl->isHidden(); }
  // The homework buttons below the page.
  [[nodiscard]] bool HomeworkButtonsVisible() const { return !Layout8->isHidden(); }
  [[nodiscard]] bool HomeworkButtonsEnabled() const { return img_save->isEnabled(); }
  [[nodiscard]] QWidget& HomeworkButtons() const { return *Layout8; }
  // The file names of earlier homework, and the blank-joined names of the own and classified
  // records handed in earlier.
  [[nodiscard]] const std::vector<std::string>& TotalHistoryWorkNameList() const { return FTotalHistoryWorkNameList; }
  [[nodiscard]] const std::string& TotalHistoryCustomedName() const { return FTotalHistoryCustomedName; }
  [[nodiscard]] const std::string& TotalHistoryClassifyName() const { return FTotalHistoryClassifyName; }
  [[nodiscard]] QLineEdit& PageGoEdit() { return *edt_pageGo; }
  // The area that holds the thumbnails, in frame coordinates.
  [[nodiscard]] QRect ThumbnailArea() const { return Layout5->geometry(); }

  // Called with the clicked thumbnail's record bytes, which stay the thumbnail's: the receiver
  // may read them and must not keep the pointer past a reset.
  std::function<void(const std::string* stream)> CallBack;
  // The frame's outgoing messages ("close").
  TSendOut OnSendOut;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void LayoutControls();
  void Layout5Resize();
  void SetGrid(int columns, int rows);
  void StartShowing();
  void DrawPage();
  void DrawPlatformPage();
  void ShowList(TPuLoadModeEnum mode);
  void ShowPage();
  void ResetPreviews();
  void UpdatePageLabel();
  [[nodiscard]] int PageSize() const;
  [[nodiscard]] int ListCount() const;
  // The records the current page shows.
  [[nodiscard]] int PageRecordCount() const;
  // The bytes of record k of the list; empty for an entry the package lacks. RecordError when
  // the package cannot give the entry.
  [[nodiscard]] std::string GetRecordStream(int k) const;
  // Shows each message of a record that cannot be read in the frame's information box, once
  // until the thumbnails are reset.
  void TellUnreadRecords(const std::vector<std::string>& messages);
  [[nodiscard]] TSinglePreviewContent PackContent(int k) const;
  void Send(std::string msg);

  const tZipRecord* FSrcManager = nullptr;
  const std::vector<std::string>* FPuList = nullptr;
  const THomeworkList* FHistoryWorkList = nullptr;
  const TKeyedList<std::string>* FStreamList = nullptr;
  const THomeworkList* FHistoryClassifyList = nullptr;
  const TPlatHomework* FPlatformWorkManager = nullptr;
  const THistoryWorkSeries* FCollectWorkSeries = nullptr;
  std::vector<TSingleBoardPreview*> FPuPreviewManager;  // children of Layout5
  int FCurrentPage = 0;
  int FTotalPage = 0;
  bool FIsInitialized = false;
  TPageGrid FGrid;
  TPuLoadModeEnum FUseMode = TPuLoadModeEnum::lmNone;
  std::string FCurrentPath;
  std::vector<std::string> FTotalHistoryWorkNameList;
  std::string FTotalHistoryCustomedName;
  std::string FTotalHistoryClassifyName;
  std::vector<std::string> FToldErrors;  // unread-record messages shown for the page

  QWidget* Layout2 = nullptr;  // left: the left arrow
  QWidget* Layout3 = nullptr;  // right: the right arrow
  QWidget* Layout4 = nullptr;  // below the thumbnails: the page control
  QWidget* Layout5 = nullptr;  // the thumbnails
  QWidget* Layout8 = nullptr;  // below the thumbnails: save, submit, empty the page
  QToolButton* img_save = nullptr;
  QToolButton* img_submit = nullptr;
  QToolButton* img_deleteall = nullptr;
  QToolButton* img_addPu = nullptr;          // right column, above the arrow
  QToolButton* img_addCustomedPu = nullptr;
  QToolButton* img_leftArrow = nullptr;
  QToolButton* img_rightArrow = nullptr;
  QWidget* lyt_pageControl = nullptr;
  QLabel* txt_page = nullptr;
  QLineEdit* edt_pageGo = nullptr;
  QPushButton* btn_go = nullptr;
  QPushButton* btn_selectall = nullptr;
};

}  // namespace qz
