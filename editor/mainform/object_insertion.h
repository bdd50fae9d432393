#pragma once
#include <QObject>
#include <QtGlobal>

namespace qz::editor {

class TMainForm;

// The largest picture (as a file read into memory) a page takes from a file or the clipboard.
inline constexpr qint64 kMaxPictureBytes = 2097152;
inline constexpr const char* kPictureTooLarge = "单个图片不能大于2MB";

// The tool column's commands that add a board, a text or a picture to the current page.
class ObjectInsertion final : public QObject {
  Q_OBJECT

 public:
  explicit ObjectInsertion(TMainForm& form);

  void NewBoard();
  void NewText();
  // Asks for a picture file and adds it.
  void NewImage();
  // Adds the picture file to the current page with a new id and an undo record; refuses (with
  // the message) a file over kMaxPictureBytes. False when nothing was added.
  bool InsertPictureFile(const QString& path);

 private:
  TMainForm& form_;
};

}  // namespace qz::editor
