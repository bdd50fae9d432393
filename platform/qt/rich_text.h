#pragma once
// Rich text that comes from outside the program (a handout's text, a print job's page): how deep
// its HTML may nest and which files its pictures and style sheets may be read from. Every Qt text
// document the programs build from such HTML goes through this policy.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTextDocument>
#include <functional>
#include <optional>

class QUrl;

namespace qz {

// Qt lays out a table once to measure it and once more to place it, in each enclosing table, so
// the time doubles with each level; Qt's HTML reader also walks every ancestor of each element.
// A lesson's layout tables nest two or three deep; Qt's own HTML of a text with tables nested
// kMaxTableNesting deep nests about 30 elements deep, and the rest is room for unclosed tags of
// older editors.
inline constexpr int kMaxTableNesting = 8;
inline constexpr int kMaxElementNesting = 128;

// The HTML with its tables nested at most kMaxTableNesting deep and its elements at most
// kMaxElementNesting deep, counted as Qt's HTML reader builds them (unclosed and implied elements
// included). HTML within both bounds comes back unchanged; from deeper HTML the tags that would
// nest too deep are left out, and their text stays. Tag soup whose implied tables Qt would still
// nest deeper keeps only its text. Needs a QGuiApplication.
[[nodiscard]] QString BoundHtmlNesting(const QString& html);

// The bytes of the file at `path` when it is a regular file of at most `max_bytes` bytes: never a
// link, device, pipe or folder. The file is opened without following a link and without waiting
// on a pipe, and checked again once open. Nothing for any other path.
[[nodiscard]] std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 max_bytes);

// A text document that reads nothing its HTML names by itself: each picture and style sheet name
// goes to the document's resolver, which gives the local file it may be read from (empty: none),
// and that file is read by ReadRegularFile. Any other name, a file that cannot be read this way and
// any picture past the document's picture budget leave the picture empty and the sheet out.
class TRichTextDocument : public QTextDocument {
 public:
  // The local file a resource of that type (ImageResource, StyleSheetResource) and name stands
  // for; empty when it must not be read.
  using Resolver = std::function<QString(int type, const QUrl& name)>;
  // Decodes a picture in place of Qt's reader: its file, its bytes and the most pixels the
  // document still takes; a null picture leaves it empty. Lets a host decode the pictures of its
  // texts against a budget of its own, asked before anything is decoded.
  using PictureDecoder = std::function<QImage(const QString& path, const QByteArray& bytes, qint64 maxPixels)>;

  // Largest picture or style sheet file, and the pixels of all pictures of one document.
  static constexpr qint64 kMaxResourceBytes = 32 << 20;
  static constexpr qint64 kMaxPicturePixels = 64 << 20;

  explicit TRichTextDocument(Resolver resolver = {}, QObject* parent = nullptr);

  // The HTML, bounded by BoundHtmlNesting.
  void SetBoundedHtml(const QString& html);
  void SetPictureDecoder(PictureDecoder decoder) { decoder_ = std::move(decoder); }

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QVariant LoadPicture(const QString& path);

  Resolver resolver_;
  PictureDecoder decoder_;
  qint64 picturePixels_ = 0;
};

// The name when it is a bare file name, as a folder's own files are named: no scheme, host, query,
// folder part or backslash, and not "." or "..". Empty otherwise.
[[nodiscard]] QString BareFileName(const QUrl& name);

}  // namespace qz
