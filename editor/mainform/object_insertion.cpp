#include "editor/mainform/object_insertion.h"

#include "editor/mainform/main_form.h"

namespace qz::editor {

ObjectInsertion::ObjectInsertion(TMainForm& form) : form_(form) {}

void ObjectInsertion::NewBoard() {}

void ObjectInsertion::NewText() {}

void ObjectInsertion::NewImage() {}

bool ObjectInsertion::InsertPictureFile(const QString&) { return false; }

}  // namespace qz::editor
