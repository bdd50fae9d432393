#pragma once
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "editor/document/lumora.h"
#include "editor/viewer/skin_button.h"

class QGraphicsRectItem;

namespace qz::editor {

class TBoardShowFrame;
class TMObject;

// The presentation viewer: a handout shown full screen page by page on a black ground, the page
// area at 4:3, with its fly-ins played in order. A double click on a board opens its record in
// the board frame. The viewer keeps its own document and working folder, so the editor's files
// are never touched. Closing hides the window and returns the objects to design mode.
class TViewForm final : public QWidget {
  Q_OBJECT

 public:
  // workingFolder: the viewer's own folder ("lrtmpshow" in the user's Documents when empty).
  explicit TViewForm(std::string workingFolder = {}, QWidget* parent = nullptr);
  ~TViewForm() override;

  // Shows a handout from page 0: false (and the window as it was) when the file is missing;
  // EditorError kNotAHandout (window as it was) when it is no handout.
  bool LoadDataToForm(const std::string& path);
  // The board frame with the board object's record, pictures and size; made on first use.
  void ShowBoardObject(TMObject* object);

  [[nodiscard]] TLumora& Maker() { return *maker_; }
  [[nodiscard]] QGraphicsRectItem* PageArea() const { return rectBkg_; }
  [[nodiscard]] TBoardShowFrame* BoardFrame() const { return boardFrame_; }
  [[nodiscard]] SkinButton* CloseButton() const { return closeButton_; }
  [[nodiscard]] SkinButton* PreviousButton() const { return previous_; }
  [[nodiscard]] SkinButton* NextButton() const { return next_; }
  [[nodiscard]] QGraphicsView& View() { return view_; }

  // Called when the window closes.
  std::function<void()> OnClose;
  // Brings the note list to the front when the close button is used (set in note-list mode).
  std::function<void()> OnRaiseNoteList;

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Layout();

  QGraphicsScene scene_;
  QGraphicsView view_{&scene_, this};
  QGraphicsRectItem* rectangle1_;  // the black ground
  QGraphicsRectItem* rectBkg_;     // the page area
  SkinButton* closeButton_;
  SkinButton* previous_;
  SkinButton* next_;
  TBoardShowFrame* boardFrame_ = nullptr;
  std::unique_ptr<TLumora> maker_;
  std::string folder_;
  bool inited_ = false;
};

}  // namespace qz::editor
