#pragma once
// Base addresses of the lesson-note service's hosts, and query texts for its requests.
#include <QString>

#include "editor/web/http_controller.h"

namespace qz::web {

// Each address comes from its environment variable, else from QSettings (key in brackets),
// else the local service on 127.0.0.1:8090.
// QZ_NOTES_URL [notes/service_url]: login, lists, flags, QR pictures, package list.
[[nodiscard]] QString NoteServiceUrl();
// QZ_NOTES_UPLOAD_URL [notes/upload_url]: note uploads.
[[nodiscard]] QString NoteUploadUrl();
// QZ_NOTES_FILES_URL [notes/files_url]: note files, the note id is appended.
[[nodiscard]] QString NoteFilesUrl();
// QZ_SHAPES_URL [notes/shapes_url]: shape packages, "/" + name + ".zip" is appended.
[[nodiscard]] QString ShapeStorageUrl();

// "?k1=v1&k2=v2" in the order given, every key and value percent-encoded as UTF-8 (so "+", "&"
// and "=" inside a value survive); empty for no fields.
[[nodiscard]] QString QueryText(const FormFields& fields);

}  // namespace qz::web
