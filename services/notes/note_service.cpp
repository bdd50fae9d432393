/*
 * Answers the note client's requests: login, note lists, changes to notes, QR pictures, downloads
 * and uploads. The constructor prepares the folders and clears leftovers; Install then registers
 * handlers that share the store, options, log and throttle. A request about a note goes from
 * session id to user, then to the note and the user's rights, and a refusal is a short word or an
 * HTTP status. A note's row is in the store and its bytes in a file named by its id: uploads place
 * the file before the row is committed, deletes drop the row first. The service must outlive the
 * serving.
 */
#include "services/notes/note_service.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/ansi_codec.h"
#include "platform/file_io.h"
#include "platform/text.h"
#include "services/notes/hostile_zip.h"
#include "services/notes/note_files.h"
#include "services/notes/qr_picture.h"
#include "services/notes/read_only_file.h"
#include "services/notes/upload_body.h"

namespace qz::notes {
namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr const char* kTextType = "text/plain; charset=utf-8";
constexpr const char* kAnsiTextType = "text/plain; charset=GBK";
constexpr const char* kErrorPage = "<html><body>Internal Server Error</body></html>";
// The longest wait for the next bytes of a request, or for a reply to be taken.
constexpr int kReadTimeoutSeconds = 5;
// How long a connection may stay open waiting for its next request.
constexpr int kKeepAliveSeconds = 5;
constexpr const char* kUploadPath = "/wx/plan/up_file.php";
// An upload's parts: its text fields are short, its file part is a note file.
constexpr UploadLimits kUploadLimits{32, 4096, kMaxNoteFileBytes};
// What an upload's body may hold besides the note file: the text fields and the multipart framing.
constexpr std::uint64_t kUploadFramingBytes = 1024 * 1024;

// At most 18 digits are taken, because 999999999999999999 still fits an int64. from_chars skips no
// spaces and takes no plus sign, but it does take a minus, hence the test for a negative value.
// "12" gives 12; "", "12a" and "-5" give nothing.
std::optional<std::int64_t> ParseDigits(const std::string& text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Accepts 1 to 99999, which also makes the narrowing to int lossless; "0", "100000" and "abc" give
// the fallback instead of an error.
int ParseCount(const std::string& text, int fallback) {
  const auto value = ParseDigits(text);
  return value && *value > 0 && *value < 100000 ? static_cast<int>(*value) : fallback;
}

// The first value of a query field, decoded from the raw request target.
std::string Query(const httplib::Request& req, const std::string& name) {
  // Names are decoded before they are compared, so an escaped field name matches as well. A
  // missing field and an empty one both come back as empty text, which callers cannot tell apart.
  for (const QueryField& field : SplitQuery(req.target)) {
    if (FormDecode(field.name) == name) return FormDecode(field.value);
  }
  return {};
}

std::string Flag(bool value) { return value ? "1" : "0"; }

// The owner may change a note, and so may an admin, but only within the admin's own school.
bool CanModify(const User& user, const Note& note) {
  return note.owner == user.user_id || (user.admin && note.school_id == user.school_id);
}

// Sharing opens a note to reading within its school; a user of another school gets nothing from
// it.
bool CanRead(const User& user, const Note& note) {
  return CanModify(user, note) || (note.shared && note.school_id == user.school_id);
}

std::string Ansi(const std::string& utf8) {
  return AnsiCodec::System().Encode(utf8, [](char32_t) { return std::string("?"); });
}

// A title and detail the note list can show: well-formed UTF-8 within the client's own limits.
bool FitsNoteText(const std::string& title, const std::string& detail) {
  // Limits count UTF-16 units. A unit never needs more than 3 bytes of UTF-8, so the byte test
  // refuses no text that would fit; it only spares converting huge input. With a limit of 10, ten
  // Chinese characters are 30 bytes and 10 units and pass, while 41 bytes fail at once. Validity
  // is tested before the conversion.
  auto fits = [](const std::string& text, std::size_t limit) {
    return text.size() <= 4 * limit && IsValidUtf8(text) && Utf8ToUtf16(text).size() <= limit;
  };
  return fits(title, kMaxTitleLength) && fits(detail, kMaxDetailLength);
}

// Replies with a file's bytes (the first half of them when `halve`), read from disk a piece at a
// time as the client takes them, so a slow reader holds a piece in memory, never the file; the
// open file stays readable when the note is replaced or deleted meanwhile. False when the file
// is no regular file that can be opened.
bool FileReply(httplib::Response& res, const std::filesystem::path& file, const char* type, bool halve) {
  // Shared because the provider below is kept and called after this function has returned; the
  // file closes when the last copy of the provider is gone.
  auto opened = std::make_shared<const ReadOnlyFile>(file);
  if (!opened->IsOpen()) return false;
  // The halved length is also the length announced, so the client receives a complete reply
  // holding a broken archive, not a dropped connection. 101 bytes become 50.
  const auto length = static_cast<std::size_t>(halve ? opened->Size() / 2 : opened->Size());
  if (length == 0) {
    res.set_content("", type);
    return true;
  }
  // Called repeatedly with the next offset, sending at most 64 KiB each time. A read that fails or
  // finds no more bytes returns false, which ends the reply early instead of asking for the same
  // bytes forever.
  res.set_content_provider(length, type, [opened](size_t offset, size_t left, httplib::DataSink& sink) {
    std::array<char, 64 * 1024> piece;
    const ssize_t got = opened->ReadSome(offset, piece.data(), std::min(left, piece.size()));
    return got > 0 && sink.write(piece.data(), static_cast<size_t>(got));
  });
  return true;
}

}  // namespace

bool IsPackageName(const std::string& name) {
  constexpr std::string_view kClientPackageList = "SvgLocalList";
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // Both sides are lowered, so "svglocallist" is refused like "SvgLocalList".
  if (std::ranges::equal(name, kClientPackageList, {}, lower, lower)) return false;
  // The name becomes a file name in PackageFile and a field of the package list. Without dots,
  // slashes, backquotes or line breaks it can neither leave the packages folder nor split a list
  // line: "../x" fails at its first character.
  return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

// The throttle reads the member options_, because the parameter has been moved from by then;
// options_ must therefore stay declared before throttle_. The leftovers are cleared here, before
// Install registers the upload route, so no upload of this service is in progress.
NoteService::NoteService(NoteStore& store, ServiceOptions options, RequestLog& log)
    : store_(store), options_(std::move(options)), log_(log), throttle_(options_.login_rules) {
  CreatePrivateFolder(options_.data_dir / "notes");
  CreatePrivateFolder(options_.data_dir / "packages");
  const Leftovers leftovers =
      RemoveLeftovers(store_, options_.data_dir / "notes", options_.data_dir / "packages");
  if (leftovers.temporary_files + leftovers.unlisted_files + leftovers.notes_without_file > 0) {
    log_.Write("start-up: removed " + std::to_string(leftovers.temporary_files) +
               " temporary files, " + std::to_string(leftovers.unlisted_files) +
               " files of deleted notes and " + std::to_string(leftovers.notes_without_file) +
               " notes whose file was never written");
  }
}

// The bare decimal id is the form RemoveLeftovers expects; with any other naming it would delete
// the rows as having no file.
std::filesystem::path NoteService::NoteFile(std::int64_t id) const {
  return options_.data_dir / "notes" / std::to_string(id);
}

std::filesystem::path NoteService::PackageFile(const std::string& name) const {
  return options_.data_dir / "packages" / (name + ".zip");
}

// Checks a staged upload while holding one of kHandoutChecksAtOnce places, waiting for a free one
// if need be, which bounds the archives unpacked at the same time.
bool NoteService::IsHandout(const std::filesystem::path& file) {
  handout_checks_.acquire();
  // Gives the place back on every way out, including an exception from the check; a place that was
  // not returned would be lost to later uploads.
  struct Release {
    std::counting_semaphore<kHandoutChecksAtOnce>& checks;
    ~Release() { checks.release(); }
  } release{handout_checks_};
  return IsHandoutFile(file, kMaxHandoutEntries, kMaxNoteFileBytes);
}

// Keeps an upload waiting between its checks and its commit, so that a delete can come in between
// and UpdateNote meets a missing note. It looks every 5 ms and gives up after 10 seconds, after
// which the upload goes on normally.
void NoteService::HoldUpload(std::int64_t id) {
  log_.Write("test fault: the upload of note " + std::to_string(id) + " is held until the note is deleted");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (store_.FindNote(id) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void NoteService::AddPackage(const ShapePackage& package, const std::string& zip_bytes) {
  // Has to precede PackageFile, which builds a path from the name without checking it.
  if (!IsPackageName(package.name)) throw std::runtime_error("not a package name: " + package.name);
  // File first, row second: if the write throws, the list does not name a package that was not
  // stored.
  ReplaceFile(PackageFile(package.name), zip_bytes);
  store_.PutPackage(package);
}

// Registers the limits, the hooks and the routes; call it before the server starts to listen. The
// handlers keep this service and, for uploads, the server by reference.
void NoteService::Install(GuardedServer& server) {
  using httplib::Request;
  using httplib::Response;
  // Refers to a member, not to a local, so the handlers may hold it after Install has returned.
  const Faults& faults = options_.faults;

  // Every request is read within these limits; a client sending its request slowly holds no worker
  // until its head has arrived, so the others' requests are answered meanwhile.
  server.set_read_timeout(kReadTimeoutSeconds, 0);
  server.set_write_timeout(kReadTimeoutSeconds, 0);
  server.set_keep_alive_timeout(kKeepAliveSeconds);
  // The upload route reads this same limit back through Limits(), so the two cannot drift apart.
  server.SetLimits({.body_bytes = kMaxNoteFileBytes + kUploadFramingBytes});

  // Runs before any route is chosen. The refusal of bodies comes before the faults, so it still
  // holds when replies are delayed or turned into errors.
  server.set_pre_routing_handler([&faults](const Request& req, Response& res) {
    // Only the upload has a body; any other request's body is refused unread, never buffered.
    if (HasBody(req) && !(req.method == "POST" && req.path == kUploadPath)) {
      res.status = 413;
      res.set_content("error", kTextType);
      return httplib::Server::HandlerResponse::Handled;
    }
    // Sleeps on the thread that serves the request, which is therefore busy for the whole delay.
    if (faults.delay_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(faults.delay_ms));
    if (!faults.http500) return httplib::Server::HandlerResponse::Unhandled;
    res.status = 500;
    res.set_content(kErrorPage, "text/html");
    return httplib::Server::HandlerResponse::Handled;
  });
  server.set_post_routing_handler([&faults](const Request&, Response& res) {
    if (faults.set_cookie) res.set_header("Set-Cookie", "qzsession=tracked; Path=/");
  });
  server.set_logger([this](const Request& req, const Response& res) {
    // Login targets carry the password and most others the session id, so the target passes
    // through RedactTarget before it is written. The cookie note shows whether a client sends back
    // what the set-cookie fault gave it.
    log_.Write(req.method + " " + RedactTarget(req.target) + " " + std::to_string(res.status) +
               (req.has_header("Cookie") ? " with a cookie" : ""));
  });
  // Catches what a handler lets escape; the client gets a fixed text and learns nothing of the
  // exception.
  server.set_exception_handler([](const Request&, Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content("error", kTextType);
  });

  // The signed-in user of a request, when its session id is valid and the user may use notes.
  auto authorise = [this, &faults](const std::string& session_id) -> std::optional<User> {
    if (faults.nologin) return std::nullopt;
    auto user = store_.SessionUser(session_id);
    // Login opens no session for a student, but the role is tested again on each request, so the
    // rule does not rest on the login alone.
    if (!user || user->role == Role::kStudent) return std::nullopt;
    return user;
  };
  auto object_reply = [&faults](Response& res, const Json& object) {
    if (faults.non_json) return res.set_content(kErrorPage, "text/html");
    res.set_content(object.dump(), kJsonType);
  };
  // List replies: the wrong kinds of JSON are test faults of their own (the login keeps working).
  auto list_reply = [&faults, object_reply](Response& res, const Json& object) {
    // The kind faults win over non_json here because they return before object_reply is reached.
    if (faults.json_kind == "array") return res.set_content("[]", kJsonType);
    if (faults.json_kind == "null") return res.set_content("null", kJsonType);
    object_reply(res, object);
  };
  auto page_reply = [this, list_reply](Response& res, const User& user, const NotePage& page) {
    Json cont = Json::array();
    for (const Note& note : page.notes) {
      const auto owner = store_.FindUser(note.owner);
      // A braced list whose items are all pairs starting with a string becomes a JSON object, and
      // ordered_json keeps the fields in this order. Flags are the strings "1" and "0", while id
      // and version are numbers. An owner who no longer exists gives an empty teachername.
      cont.push_back({{"id", note.id},
                      {"version", note.version},
                      {"title", note.title},
                      {"detail", note.detail},
                      {"is_share", Flag(note.shared)},
                      {"is_top", Flag(note.top)},
                      {"ismod", Flag(CanModify(user, note))},
                      {"teachername", owner ? owner->alias_name : std::string()}});
    }
    list_reply(res, {{"totalnumber", page.total_number},
                       {"totalpage", page.total_pages},
                       {"cont", std::move(cont)}});
  };

  server.Get("/plan/login.php", [this, object_reply](const Request& req, Response& res) {
    const std::string user_id = Query(req, "userid");
    // Must come before the password check: the attempt counts as failed from the start, so many
    // logins sent at once cannot all be tried before the first failure is counted. A refused
    // attempt returns below without touching the password.
    const auto wait = throttle_.Attempt(user_id, store_.FindUser(user_id).has_value(), req.remote_addr);
    if (wait > LoginThrottle::Clock::duration::zero()) {
      // Rounded up, so the client is not told to come back too early: 1200 ms reads as 2 s, and
      // 300 ms as 1 s, not 0.
      const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
      return object_reply(res, {{"msg", "error: too many wrong passwords, try again in " +
                                            std::to_string(seconds) + " s"}});
    }
    const auto user = store_.CheckPassword(user_id, Query(req, "passwd"));
    // One text for an unknown user id and a wrong password, so it does not say which of the two
    // was wrong. The attempt stays counted as a failure.
    if (!user) return object_reply(res, {{"msg", "error: wrong user id or password"}});
    throttle_.Succeeded(user_id, req.remote_addr);
    // The password was right, so the count has already been corrected above, but no session is
    // opened.
    if (user->role == Role::kStudent) {
      return object_reply(res, {{"roleid", "0"}, {"msg", "error: students may not use notes"}});
    }
    object_reply(res, {{"schoolid", user->school_id},
                       {"aliasname", user->alias_name},
                       {"isadmin", Flag(user->admin)},
                       {"roleid", std::to_string(static_cast<int>(user->role))},
                       {"msg", "ok"},
                       {"sessionid", store_.OpenSession(user->user_id)}});
  });

  // Logging out ends the session at once; "nologin" when it was not open.
  server.Get("/plan/logout.php", [this](const Request& req, Response& res) {
    // Goes straight to the store without authorise, so a session can be ended even while the
    // nologin fault is on.
    res.set_content(store_.CloseSession(Query(req, "sessionid")) ? "ok" : "nologin", kTextType);
  });

  server.Get("/plan/getUserNotes.php", [this, authorise, page_reply](const Request& req,
                                                                     Response& res) {
    const auto user = authorise(Query(req, "sessionid"));
    if (!user) return res.set_content("nologin", kTextType);
    const std::string teacher_id = Query(req, "teacherid");
    const auto teacher = store_.FindUser(teacher_id);
    // Users may list their own notes, and admins those of any existing user of their school. An
    // unknown teacherid and one from another school both get "no".
    const bool allowed = teacher_id == user->user_id ||
                         (user->admin && teacher && teacher->school_id == user->school_id);
    if (!allowed) return res.set_content("no", kTextType);
    // Without usable numbers the reply is page 1 with 4 notes to a page.
    page_reply(res, *user,
               store_.NotesOf(teacher_id, ParseCount(Query(req, "page"), 1),
                              ParseCount(Query(req, "pagenum"), 4)));
  });

  server.Get("/plan/getShareNotes.php", [this, authorise, page_reply](const Request& req,
                                                                      Response& res) {
    const auto user = authorise(Query(req, "sessionid"));
    if (!user) return res.set_content("nologin", kTextType);
    // The school is taken from the session's user, not from the request, so a client cannot ask
    // for another school's shared notes.
    page_reply(res, *user,
               store_.SharedNotes(user->school_id, ParseCount(Query(req, "page"), 1),
                                  ParseCount(Query(req, "pagenum"), 4)));
  });

  server.Get("/plan/getTeacher.php", [this, authorise, &faults](const Request& req,
                                                               Response& res) {
    const auto user = authorise(Query(req, "sessionid"));
    if (!user) return res.set_content("nologin", kTextType);
    if (!user->admin) return res.set_content("no", kTextType);
    // The "array" fault has no branch here, because an array is the correct kind for this reply;
    // list_reply is bypassed for that reason.
    if (faults.non_json) return res.set_content(kErrorPage, "text/html");
    if (faults.json_kind == "null") return res.set_content("null", kJsonType);
    Json teachers = Json::array();
    for (const User& teacher : store_.Teachers(user->school_id)) {
      teachers.push_back({{"teachername", teacher.alias_name}, {"teacherid", teacher.user_id}});
    }
    res.set_content(teachers.dump(), kJsonType);
  });

  // The four status requests share their checks; `change` does the work once they pass.
  auto status_route = [this, authorise, &server, &faults](const char* path, auto change) {
    // The handler keeps its own copy of change, as the parameter is gone by the time a request
    // arrives.
    server.Get(path, [this, authorise, change, &faults](const Request& req, Response& res) {
      // Comes before every check, so the fault text is sent even without a session, and the note
      // is not changed.
      if (!faults.status_reply.empty()) return res.set_content(faults.status_reply, kTextType);
      const auto user = authorise(Query(req, "sessionid"));
      if (!user) return res.set_content("nologin", kTextType);
      const auto id = ParseDigits(Query(req, "id"));
      // A malformed id is treated like an unknown one; both are answered with "null".
      const auto note = id ? store_.FindNote(*id) : std::nullopt;
      if (!note) return res.set_content("null", kTextType);
      if (!CanModify(*user, *note)) return res.set_content("no", kTextType);
      try {
        // Any exception from the change becomes "error1" with HTTP status 200, which is how a
        // refused title reaches the client.
        change(*note, req);
      } catch (const std::exception&) {
        return res.set_content("error1", kTextType);
      }
      res.set_content("ok", kTextType);
    });
  };
  status_route("/plan/setShareNotes.php", [this](const Note& note, const Request& req) {
    // Anything but "1", including a missing field, ends the sharing; setTop below treats istop the
    // same way.
    store_.SetShared(note.id, Query(req, "isshare") == "1");
  });
  status_route("/plan/setTop.php", [this](const Note& note, const Request& req) {
    store_.SetTop(note.id, Query(req, "istop") == "1");
  });
  status_route("/plan/update_name.php", [this](const Note& note, const Request& req) {
    const std::string title = Query(req, "title");
    const std::string detail = Query(req, "detail");
    // The throw is caught by status_route. A missing field arrives as empty text and passes, so a
    // request without detail hands an empty detail to Rename.
    if (!FitsNoteText(title, detail)) throw std::invalid_argument("title or detail too long");
    store_.Rename(note.id, title, detail);
  });
  status_route("/plan/del.php", [this](const Note& note, const Request&) {
    // The row goes first. If the service stops before the file is removed, or the removal fails,
    // what remains is a numbered file without a row, which RemoveLeftovers deletes at the next
    // start.
    store_.DeleteNote(note.id);
    std::error_code ignored;
    std::filesystem::remove(NoteFile(note.id), ignored);
  });

  server.Get("/plan/qrcode.php", [this, authorise, &faults](const Request& req, Response& res) {
    const auto user = authorise(Query(req, "sessionid"));
    const auto id = ParseDigits(Query(req, "id"));
    const auto note = id ? store_.FindNote(*id) : std::nullopt;
    // No session, a bad id, an unknown note and a note the user may not read all give the same
    // bare 403.
    if (!user || !note || !CanRead(*user, *note)) {
      res.status = 403;
      return;
    }
    if (faults.empty_qr) return res.set_content("", "image/png");
    // The code holds the note file's address, which answers under the same rights as this picture:
    // whoever scans it still needs a session that may read the note.
    res.set_content(QrPng(options_.public_url + "/notes/" + std::to_string(note->id)), "image/png");
  });

  server.Get("/plan/getSvgList.php", [this, &faults](const Request&, Response& res) {
    std::string lines;
    for (const ShapePackage& package : store_.Packages()) {
      // One line per package, with id, version and name separated by backquotes and ended by CR
      // LF. This list and the package download ask for no session.
      lines += std::to_string(package.id) + "`" + std::to_string(package.version) + "`" +
               package.name + "\r\n";
    }
    if (faults.hostile_names) lines += "99`1`../x\r\n";
    res.set_content(Ansi(lines), kAnsiTextType);
  });

  server.Get(R"(/notes/(\d{1,18}))", [this, authorise, &faults](const Request& req,
                                                                 Response& res) {
    const auto user = authorise(Query(req, "sessionid"));
    // The route matches 1 to 18 digits only, exactly what ParseDigits accepts, so the result can
    // be used without a test. Widening the pattern would break that.
    const auto note = store_.FindNote(*ParseDigits(req.matches[1]));
    // The order matters: FileReply fills in the reply, so it runs only after the rights have
    // passed. Its failure, a missing file, falls into the same branch.
    if (!user || !note || !CanRead(*user, *note) ||
        !FileReply(res, NoteFile(note->id), "application/zip", faults.truncated_zip)) {
      // A signed-in user gets 404 both for a note that does not exist and for one that may not be
      // read, so the reply does not reveal that the note exists.
      res.status = user ? 404 : 403;
      res.set_content(user ? "not found" : "nologin", kTextType);
    }
  });

  server.Get(R"(/svgpck/([^/]+)\.zip)", [this, &faults](const Request& req, Response& res) {
    // Sent whatever package was asked for; the first entry's name points outside the folder a
    // client unpacks into.
    if (faults.hostile_names) {
      return res.set_content(StoredZip({{"../evil.txt", "outside"},
                                        {"index/star.png", "png"},
                                        {"content/star.svg", "<svg/>"}}),
                             "application/zip");
    }
    const std::string name = req.matches[1];
    // The pattern only excludes slashes, so the name check must stay in front of PackageFile.
    if (!IsPackageName(name) || !FileReply(res, PackageFile(name), "application/zip", faults.truncated_zip)) {
      res.status = 404;
      res.set_content("not found", kTextType);
    }
  });

  // With a content reader the body stays unread until the handler asks for it, so the checks that
  // need only the address and the headers come first and refuse cheaply.
  server.Post(kUploadPath, [this, authorise, &faults, &server](const Request& req, Response& res,
                                                                const httplib::ContentReader& content_reader) {
    // Replies are a status and an id joined by a backquote, such as "ok" and "17"; the id part is
    // empty when there is none to name.
    auto reply = [&res](const std::string& status, const std::string& id, int http_status = 200) {
      res.status = http_status;
      res.set_content(Ansi(status + "`" + id), kAnsiTextType);
    };
    // The session comes in the address, so the body of a client that is not signed in is never read.
    const auto user = authorise(Query(req, "sessionid"));
    if (!user) return reply("nologin", "");
    if (!req.is_multipart_form_data()) return reply("error", "", 400);
    // Judged by the declared length, before any of the body is taken in.
    if (req.get_header_value<std::uint64_t>("Content-Length") > server.Limits().body_bytes) {
      return reply("error", "", 413);
    }
    // Given the notes folder itself, so that the staged file can later be renamed into place
    // without crossing file systems.
    UploadBody body(options_.data_dir / "notes", "content", kUploadLimits);
    // True only when the body arrived whole: its declared length and the closing boundary.
    const bool whole = content_reader(
        [&body](const httplib::MultipartFormData& part) { return body.Begin(part); },
        [&body](const char* data, size_t size) { return body.Append(data, size); });
    // Logged before the outcome is decided, so that an upload cut short leaves a trace with its
    // reason and the parts that did arrive.
    log_.Write("POST " + std::string(kUploadPath) +
               (whole ? "" : " cut short" + (body.Failure().empty() ? "" : ": " + body.Failure()) + ",") +
               " parts=" + body.PartNames());
    if (!whole) return reply("error", "", 400);

    auto text = [&body](const std::string& name) { return body.Field(name).value_or(""); };
    // Even an admin replacing someone else's note has to send their own id here; the right to that
    // note is tested separately below.
    if (text("teacherid") != user->user_id) return reply("no", "");
    if (!body.HasFile()) return reply("error", "", 400);

    // An id of 0 marks a new note from here on; it is replaced only when the request names an
    // existing one.
    Note note;
    note.owner = user->user_id;
    note.school_id = user->school_id;
    note.title = text("title");
    note.detail = text("detail");
    note.shared = text("isshare") == "1";
    note.top = text("istop") == "1";
    const auto id_text = body.Field("id");
    // A missing id field means a new note, but an empty one does not: it fails ParseDigits and is
    // answered with "null".
    if (id_text) {
      const auto id = ParseDigits(*id_text);
      const auto existing = id ? store_.FindNote(*id) : std::nullopt;
      if (!existing) return reply("null", *id_text);
      if (!CanModify(*user, *existing)) return reply("no", *id_text);
      note.id = existing->id;
      // Keeps the note with its owner: when admin replaces a note of teacher1, it still belongs to
      // teacher1 afterwards.
      note.owner = existing->owner;
      note.school_id = existing->school_id;
    }
    // From cheap to costly, and in a needed order: the file must be finished before IsHandout
    // opens it by its path, and a text that is too long does not wait for a place among the
    // checks.
    if (!FitsNoteText(note.title, note.detail) || !body.FinishFile() || !IsHandout(body.StagedFile())) {
      return reply("error", "", 400);
    }
    if (note.id != 0 && faults.hold_upload) HoldUpload(note.id);
    // The file is flushed first; the row is committed only once the file has its name.
    try {
      if (note.id != 0) {
        // A note deleted since it was looked up is answered as one that does not exist, and no
        // file is placed for it.
        if (!store_.UpdateNote(note, [&] { PlaceStaged(body.StagedFile(), NoteFile(note.id)); })) {
          return reply("null", *id_text);
        }
      } else {
        // The file is named by the id, which does not exist until the store has assigned it, so
        // the placing is passed in as a callback that receives it.
        note.id = store_.CreateNote(note, [&](std::int64_t id) { PlaceStaged(body.StagedFile(), NoteFile(id)); });
      }
    } catch (const std::exception&) {
      return reply("error", "", 500);
    }
    // The fault sends an id that looks like a path, to show what a client does with it; the note
    // itself is stored under its real number.
    reply("ok", faults.hostile_names ? "../../x" : std::to_string(note.id));
  });
}

}  // namespace qz::notes
