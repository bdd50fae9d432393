#pragma once
// The lesson-note service's routes: login, note lists, flags, rename, delete, QR pictures, upload,
// note files and shape packages, each checked against the caller's session and rights.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <semaphore>
#include <string>

#include "services/notes/guarded_server.h"
#include "services/notes/login_throttle.h"
#include "services/notes/note_store.h"
#include "services/notes/request_log.h"

namespace qz::notes {

// The largest note file an upload may carry, far above real handouts (the sample handout with a
// whole game, pictures and shapes is 47 KB).
inline constexpr std::uint64_t kMaxNoteFileBytes = 64ull * 1024 * 1024;
// The most entries a note file's archive may hold: "main.json", a background picture for each of
// a handout's 1,000 pages and at most two files for each of its 10,000 page objects (a shape keeps
// its drawing and a snapshot of it; a board, a picture and a text one file each). That is the most
// the editor writes for a handout within its own limits, which the service mirrors here.
inline constexpr std::uint64_t kMaxHandoutEntries = 1 + 1000 + 2 * 10000;
// Uploaded files checked at once (a check reads the archive's whole directory); others wait.
inline constexpr std::ptrdiff_t kHandoutChecksAtOnce = 2;
// The longest title and detail of a note, in characters (UTF-16 units, as the client counts).
inline constexpr std::size_t kMaxTitleLength = 30;
inline constexpr std::size_t kMaxDetailLength = 50;

// Fault switches for tests of the client; all off by default.
struct Faults {
  int delay_ms = 0;            // every reply waits this long
  bool non_json = false;       // JSON replies become an HTML page
  std::string json_kind;       // "array" or "null": list replies become [] (teachers: null)
  bool nologin = false;        // every session is refused
  bool empty_qr = false;       // QR replies are empty
  bool http500 = false;        // every reply has status 500 with a short body
  bool truncated_zip = false;  // note files and packages are cut in half
  bool hostile_names = false;  // a list name "../x", a zip-slip package, an upload id "../../x"
  bool set_cookie = false;     // every reply sets a cookie (the client must not send it back)
  std::string status_reply;    // when set, the status requests answer this text
  bool hold_upload = false;    // an upload replacing a note waits, once checked, until the note
                               // is deleted (10 s at most)
};

struct ServiceOptions {
  std::filesystem::path data_dir;  // holds "notes/" (note files) and "packages/" (shape ZIPs)
  std::string public_url;          // base address written into QR codes
  Faults faults;
  ThrottleRules login_rules;
};

class NoteService {
 public:
  NoteService(NoteStore& store, ServiceOptions options, RequestLog& log);
  // Sets the server's request limits and registers every route and the request logger.
  void Install(GuardedServer& server);

  // Stores a shape package's ZIP and lists it; the name must be a package name.
  void AddPackage(const ShapePackage& package, const std::string& zip_bytes);

 private:
  std::filesystem::path NoteFile(std::int64_t id) const;
  std::filesystem::path PackageFile(const std::string& name) const;
  // True when an uploaded file is a handout, checked once no more than kHandoutChecksAtOnce others are.
  bool IsHandout(const std::filesystem::path& file);
  // The hold-upload fault: logs that the upload of note `id` is held, then waits until the note is
  // deleted or 10 s passed.
  void HoldUpload(std::int64_t id);

  NoteStore& store_;
  ServiceOptions options_;
  RequestLog& log_;
  LoginThrottle throttle_;
  std::counting_semaphore<kHandoutChecksAtOnce> handout_checks_{kHandoutChecksAtOnce};
};

// True for names a shape package may have: 1 to 64 letters, digits, "_" and "-", other than
// "SvgLocalList" in any case. The note client keeps its package list in a file of that name beside
// every package's ZIP and the folder of the package's name it unpacks the ZIP into, on a file
// system that may ignore case: no package's folder may take the list's place.
[[nodiscard]] bool IsPackageName(const std::string& name);

}  // namespace qz::notes
