#pragma once
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "editor/chooser/chooser_model.h"
#include "editor/chooser/self_list_view.h"

class QPainter;

// The record chooser: a frame laid over the whole editor window, with the preview pages of
// board thumbnails on the left and two trees on the right, the exercise library by textbook
// ("按教材") and by category ("按分类"). A leaf of either tree fills the preview; a click on a
// thumbnail hands the record's bytes to the callback the editor gave at the first show.
namespace qz {

class TPreviewFrame;
class TSkinImage;

class TQPChooseFrame : public QWidget {
 public:
  // Design size of the frame and its fixed parts.
  static constexpr int kDesignWidth = 916;
  static constexpr int kDesignHeight = 575;
  static constexpr int kTopBarHeight = 50;
  static constexpr int kCloseWidth = 49;
  static constexpr int kTreeColumnWidth = 237;
  static constexpr int kScrollBarSize = 18;
  static constexpr int kRowHeight = 30;
  // The row payloads' sources.
  static constexpr const char* kLibrarySource = "1";
  static constexpr const char* kCategorySource = "3";
  // Shown over the preview when neither tree has a row: no library was found (or it is unreadable).
  static constexpr const char* kNoLibraryMessage = "没有找到棋谱库（hwsy 文件夹），请检查棋谱库是否已安装。";

  // The chooser over AOwner (filling it and following its size), hidden until the first show.
  // Opens the exercise library named by the editor's library paths (relative ones found by
  // LocateLibraryFile) and reads the categories. The library manager is shared by every chooser
  // of the process and released with the last one.
  explicit TQPChooseFrame(QWidget* AOwner);
  ~TQPChooseFrame() override;
  TQPChooseFrame(const TQPChooseFrame&) = delete;
  TQPChooseFrame& operator=(const TQPChooseFrame&) = delete;

  // Shows the chooser in front, rebuilds both trees (collapsed) and empties the preview. The
  // callback is kept from the first call only; later calls keep handing records to it.
  void LoadFrameAndShowData(std::function<void(const std::string* stream)> ACallBack);
  // Hides the chooser and empties the preview; the editor calls it once it has taken a record.
  void ClearAll();
  // The close button: hides the chooser; the preview keeps its pages until the next show.
  void Img_CloseClick();

  // The row painter of both trees (the views never widen for it).
  void DrawListItem(TSelfListItem_qipu* Sender, QPainter& canvas, const QRectF& DST, float& WidthNeeded);
  // A click on a row of either tree: toggles its expansion; a library leaf shows its records,
  // a category leaf the records of its exercises.
  void ListItemMouseUp(TSelfListItem_qipu* Sender, ListButton Button, float X, float Y);

  // ---- parts (null before the first show where marked) ----
  [[nodiscard]] TSelfListView_qipu* PuView() const { return FPuView; }              // first show
  [[nodiscard]] TSelfListView_qipu* CatagoryView() const { return FCatagoryView; }  // first show
  [[nodiscard]] TPreviewFrame* Preview() const { return ChooserPreviewFrame; }      // first show
  [[nodiscard]] QTabWidget& Tabs() const { return *TabControl1; }
  [[nodiscard]] TSkinImage& CloseButton() const { return *Img_Close; }
  [[nodiscard]] QLabel& NoLibraryNotice() const { return *lbl_NoLibrary; }
  [[nodiscard]] const TChooserModel& Model() const { return *model_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayoutControls();
  void RebuildLists();
  void LayOutTrees();
  void BuildLibraryTree();
  [[nodiscard]] std::unique_ptr<TSelfListItem_qipu> CreateLibraryItem(const TLibraryNode& node);
  void BuildCatagoryTree();
  [[nodiscard]] std::unique_ptr<TSelfListItem_qipu> CreateRow(TSelfListView_qipu& view, const std::string& text,
                                                              const std::string& value, const char* source);
  void ShowWorkList();
  void ShowCatagoryExercises(const std::string& path);

  std::unique_ptr<TChooserModel> model_;
  TSelfListView_qipu* FPuView = nullptr;        // child of Panel1
  TSelfListView_qipu* FCatagoryView = nullptr;  // child of Panel2
  TPreviewFrame* ChooserPreviewFrame = nullptr;  // child of lyt_normalContainer

  QWidget* Rectangle2 = nullptr;  // the top bar
  TSkinImage* Img_Close = nullptr;
  QWidget* lyt_normalContainer = nullptr;
  QWidget* lyt_puView = nullptr;
  QTabWidget* TabControl1 = nullptr;
  QWidget* Panel1 = nullptr;
  QWidget* Panel2 = nullptr;
  QScrollBar* ScrollBar1 = nullptr;
  QScrollBar* ScrollBar2 = nullptr;
  QScrollBar* ScrollBar3 = nullptr;
  QScrollBar* ScrollBar4 = nullptr;
  QLabel* lbl_NoLibrary = nullptr;  // over the preview, hidden while a tree has rows
};

}  // namespace qz
