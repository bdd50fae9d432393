#pragma once
#include <QImage>
#include <QString>
#include <QTextDocument>

namespace qz {

// The prefix of picture names that are read from local files: "file:\" and a path.
inline constexpr char kLocalImagePrefix[] = "file:\\";

// The picture named "file:\" + path: the path ("\" read as "/") must name a regular file of at
// most 32 MiB that decodes as an image. A null image for any other name or file.
[[nodiscard]] QImage LoadLocalImage(const QString& name);

// The longest run of characters without a line-break opportunity, and about the longest
// paragraph, that a page is laid out with.
inline constexpr int kLongestUnbrokenRun = 1024;
inline constexpr int kLongestParagraph = 64 * 1024;

// Keeps the layout of a page in time proportional to its length. Laying out a line searches for
// the next line-break opportunity, and each line of a paragraph costs more the longer the
// paragraph, so a page of one long word, or of one huge paragraph, would take time in the square
// of its length. Every longer run (a long word, a long link) gets an invisible line-break
// opportunity (U+200B) every kLongestUnbrokenRun characters, and every longer paragraph outside
// a list is split at a line-break opportunity into paragraphs that follow each other without
// spacing or indent. Pages without such runs and paragraphs are left as they are.
void BoundLineBreaking(QTextDocument& document);

// An HTML document of the print form, never edited (it keeps no undo history). It fetches
// nothing and runs nothing: pictures named in
// the "file:\" form come from local files; every other resource (other pictures, style sheets,
// links of any scheme) is left out and such a picture stays empty.
class TPrintDocument : public QTextDocument {
 public:
  explicit TPrintDocument(QObject* parent = nullptr);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace qz
