#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "editor/chooser/keyed_list.h"
#include "editor/chooser/pages/preview_types.h"
#include "editor/chooser/pages/thumbnail_geometry.h"
#include "editor/chooser/preview/preview_board.h"
#include "record/package/resource_package.h"
#include "record/tree/board_common.h"

// The record chooser's preview pages: a paged grid of board thumbnails between two page arrows,
// with a page label and a go-to box below. The chooser fills it with the record entries of a
// library package or with the record streams of classified exercises and is handed the bytes of
// the thumbnail clicked.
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

  // The frame with its thumbnails (PreviewColumns x PreviewRows, hidden), not yet filled.
  explicit TPreviewFrame(QWidget* parent = nullptr, vg_boards_fordead::PreviewServices services = {});
  ~TPreviewFrame() override;

  // ---- fills (the lists are not owned and must stay while the frame shows them) ----

  // The record entries of a package on a 3 x 2 grid; choosePath is the leaf's path.
  void AddPreviewToFrame(const tZipRecord* tmpzipPackage, const std::vector<std::string>* puList,
                         const std::string& choosePath);
  // The record entries of a package on the current grid.
  void AddPreviewToFrame(const tZipRecord* tmpzipPackage, const std::vector<std::string>* puList);
  // Record streams keyed by name on a 3 x 2 grid, for loadMode lmClassifyStream; any other mode
  // is ignored.
  void AddPreviewToFrame(const TKeyedList<std::string>* srcList, TPuLoadModeEnum loadMode);
  // Resets the frame and sends "close".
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
  void ShowPage();
  void ResetPreviews();
  void UpdatePageLabel();
  [[nodiscard]] int PageSize() const;
  [[nodiscard]] int ListCount() const;
  // The records the current page shows.
  [[nodiscard]] int PageRecordCount() const;
  [[nodiscard]] std::string GetRecordStream(int k) const;
  [[nodiscard]] TSinglePreviewContent PackContent(int k) const;
  void Send(std::string msg);

  const tZipRecord* FSrcManager = nullptr;
  const std::vector<std::string>* FPuList = nullptr;
  const TKeyedList<std::string>* FStreamList = nullptr;
  std::vector<TSingleBoardPreview*> FPuPreviewManager;  // children of Layout5
  int FCurrentPage = 0;
  int FTotalPage = 0;
  bool FIsInitialized = false;
  TPageGrid FGrid;
  TPuLoadModeEnum FUseMode = TPuLoadModeEnum::lmNone;
  std::string FCurrentPath;

  QWidget* Layout2 = nullptr;  // left: the left arrow
  QWidget* Layout3 = nullptr;  // right: the right arrow
  QWidget* Layout4 = nullptr;  // below the thumbnails: the page control
  QWidget* Layout5 = nullptr;  // the thumbnails
  QToolButton* img_leftArrow = nullptr;
  QToolButton* img_rightArrow = nullptr;
  QWidget* lyt_pageControl = nullptr;
  QLabel* txt_page = nullptr;
  QLineEdit* edt_pageGo = nullptr;
  QPushButton* btn_go = nullptr;
  QPushButton* btn_selectall = nullptr;
};

}  // namespace qz
