#pragma once
// The note window of note-list mode: a borderless window that hosts the note list frame and is
// the program's main window in that mode.
#include <QWidget>

#include <functional>
#include <memory>

#include "editor/notelist/note_frame.h"

namespace qz::notelist {

class TNoteForm : public QWidget {
  Q_OBJECT
 public:
  static constexpr QSize kClientSize{948, 656};

  TNoteForm(INoteDocumentHost& documents, NoteFolders folders, std::function<void()> end_program,
            web::HttpController& controller = web::GlobalHttpController());
  ~TNoteForm() override;

  // Starts the frame with the credentials and logs in; with an empty user id or password it shows
  // "无法验证合法用户......" and returns false (the caller ends the program).
  [[nodiscard]] bool LoadData(const QString& user_id, const QString& password);

  // Centred on its screen.
  void ShowCentred();
  // The frame, once LoadData created it.
  [[nodiscard]] TNoteFrame* Frame() const { return frame_; }

 protected:
  // While the editor is visible, closing this window closes the editor instead.
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  INoteDocumentHost& documents_;
  NoteFolders folders_;
  std::function<void()> end_program_;
  web::HttpController& controller_;
  TNoteFrame* frame_ = nullptr;
};

}  // namespace qz::notelist
