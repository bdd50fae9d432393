#pragma once
#include <QString>
#include <QTextDocument>

#include "platform/qt/rich_text.h"

namespace qz {

// The prefix of picture names that are read from local files: "file:\" and a path.
inline constexpr char kLocalImagePrefix[] = "file:\\";

// The local file of a picture named "file:\" + path: the path, "\" read as "/". Empty for any
// other name and any other kind of resource.
[[nodiscard]] QString LocalImagePath(int type, const QUrl& name);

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
// nothing and runs nothing: pictures named in the "file:\" form come from local regular files
// (read as every rich text reads its files); every other resource (other pictures, style sheets,
// links of any scheme) is left out and such a picture stays empty.
class TPrintDocument : public TRichTextDocument {
 public:
  explicit TPrintDocument(QObject* parent = nullptr);
};

}  // namespace qz
