#pragma once
#include <QObject>
#include <QtGlobal>

namespace qz::editor {

class TMainForm;
class TMPage;

// The largest picture (as a file read into memory) a page takes from a file or the clipboard.
inline constexpr qint64 kMaxPictureBytes = 2097152;
inline constexpr const char* kPictureTooLarge = "单个图片不能大于2MB";

// The tool column's commands that add a board, a text or a picture to the current page, and the
// insertion of a shape file chosen in the shape library.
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
  // Adds the SVG file as a path object with a new id and an undo record; a missing file adds
  // nothing. False when nothing was added.
  bool InsertShapeFile(const QString& path);

 private:
  // Ends the editing of the current page's objects; the page, or null when there is none.
  TMPage* BeginInsertion();
  // Creates an object on the page, fills it by `load` and records it; an object whose file cannot
  // be read is taken away again and the reason shown.
  template <typename Create, typename Load>
  bool AddLoaded(TMPage& page, Create create, Load load);

  TMainForm& form_;
};

}  // namespace qz::editor
