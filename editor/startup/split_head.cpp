/*
 * Cuts a text at its first separator, so repeated calls take off one field after another.
 */
#include "editor/startup/split_head.h"

namespace qz::startup {

void SplitHead(QString& text, QChar separator, QString& head) {
  text = text.trimmed();
  const qsizetype at = text.indexOf(separator);
  if (at < 0) {
    head = text;
    text.clear();
    return;
  }
  head = text.left(at);
  text = text.mid(at + 1);
}

}  // namespace qz::startup
