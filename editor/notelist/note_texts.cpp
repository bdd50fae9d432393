/*
 * Tests the title before the detail and stops at the first broken rule, so one message is given.
 */
#include "editor/notelist/note_texts.h"

namespace qz::notelist {

QString RefuseNoteTexts(const QString& title, const QString& detail) {
  if (title.size() > kMaxTitleLength) return QStringLiteral("标题长度不大于30个字符");
  if (title.trimmed().isEmpty()) return QStringLiteral("标题不能为空");
  if (detail.size() > kMaxDetailLength) return QStringLiteral("简介不得大于50个字符");
  return {};
}

}  // namespace qz::notelist
