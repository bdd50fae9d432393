#pragma once
// The limits on a note's title and detail, shared by renaming and by a new note.
#include <QString>

namespace qz::notelist {

inline constexpr int kMaxTitleLength = 30;   // UTF-16 units
inline constexpr int kMaxDetailLength = 50;  // UTF-16 units

// The message refusing a title and detail, or an empty text when both may be sent. The lengths
// count the texts as typed; emptiness is judged after trimming.
[[nodiscard]] QString RefuseNoteTexts(const QString& title, const QString& detail);

}  // namespace qz::notelist
