#pragma once
// Note ids are a service's own, and a teacher's documents are theirs: what the note list keeps on
// this computer (the note cache, the documents the service does not have yet) lies in a folder of
// each service and teacher.
#include <QString>

namespace qz::notelist {

// The folder under `root` of the teacher `user` on the service at `service` (its address):
// sixteen hexadecimal digits of a hash of the two. The spellings of one address ("HTTP://Host:1/",
// "http://host:1") are one service.
[[nodiscard]] QString TeacherFolder(const QString& root, const QString& service, const QString& user);

}  // namespace qz::notelist
