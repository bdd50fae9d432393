/*
 * Keeps all records in one SQLite connection shared by every caller. A method takes the mutex,
 * runs a short-lived Statement and copies the rows into plain structs, so nothing returned depends
 * on the database afterwards. Exec and InTransaction take no lock themselves and expect the caller
 * to hold it, except in the constructor, where no one else has the object yet. The mutex is not
 * recursive, so a place_file callback must not call back into the store, or it deadlocks.
 */
#include "services/notes/note_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

namespace qz::notes {

// One prepared statement; values are always bound, never spliced into the text.
class NoteStore::Statement {
 public:
  // When preparing fails, SQLite leaves stmt_ null, so throwing here, where the destructor will
  // not run, loses nothing.
  Statement(sqlite3* db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
      throw StoreError(std::string("database: ") + sqlite3_errmsg(db));
    }
  }
  // Finalizing also ends a SELECT that was not read to its end, which is why several methods put a
  // Statement in its own block before they go on.
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameter indexes start at 1, while the column indexes of Text and Int start at 0.
  // SQLITE_TRANSIENT makes SQLite copy the text, so the argument may be gone by the time Step
  // runs.
  Statement& Bind(int index, const std::string& text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
  }
  // True while a row is available.
  bool Step() {
    // An INSERT, UPDATE or DELETE without result rows runs to its end in this one call and gives
    // false, so callers that only write ignore the result.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreError(std::string("database: ") + sqlite3_errmsg(db_));
  }
  // NULL becomes an empty string. The byte count is asked for after the text, since fetching the
  // text may convert the value, and it keeps any zero bytes inside it.
  std::string Text(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

namespace {

// Run at every start, so each statement must tolerate existing tables; it never alters one, hence
// the separate check for last_used in the constructor. AUTOINCREMENT keeps the id of a deleted
// note from being given to a later one, so an old id cannot come to mean another note.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS schools (id TEXT PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users (
  user_id TEXT PRIMARY KEY, school_id TEXT NOT NULL, alias_name TEXT NOT NULL,
  role INTEGER NOT NULL, admin INTEGER NOT NULL,
  salt TEXT NOT NULL, hash TEXT NOT NULL, iterations INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, created INTEGER NOT NULL,
  last_used INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS notes (
  id INTEGER PRIMARY KEY AUTOINCREMENT, owner TEXT NOT NULL, school_id TEXT NOT NULL,
  title TEXT NOT NULL, detail TEXT NOT NULL, shared INTEGER NOT NULL, top INTEGER NOT NULL,
  version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS packages (
  name TEXT PRIMARY KEY, id INTEGER NOT NULL, version INTEGER NOT NULL);
)sql";

// ReadNote reads these by position, so the order here and the indexes there must change together.
constexpr const char* kNoteColumns =
    "id, owner, school_id, title, detail, shared, top, version";

// The parameter is auto because Statement is a private class of NoteStore, which a free function
// cannot name.
Note ReadNote(const auto& row) {
  Note note;
  note.id = row.Int(0);
  note.owner = row.Text(1);
  note.school_id = row.Text(2);
  note.title = row.Text(3);
  note.detail = row.Text(4);
  note.shared = row.Int(5) != 0;
  note.top = row.Int(6) != 0;
  note.version = static_cast<int>(row.Int(7));
  return note;
}

// Takes columns 0 to 4 in the order of kUserColumns; queries that need more append them from
// column 5. Any role other than 0 reads as a teacher, matching the "role <> 0" filter in Teachers.
User ReadUser(const auto& row) {
  return User{row.Text(0), row.Text(1), row.Text(2),
              row.Int(3) == 0 ? Role::kStudent : Role::kTeacher, row.Int(4) != 0};
}

constexpr const char* kUserColumns = "user_id, school_id, alias_name, role, admin";

// A session's last use is written again only after this long, not at every request.
constexpr std::int64_t kSessionTouchSeconds = 60;

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The database holds the password and session hashes: it is created, or from older runs made,
// readable and writable by the service's user only; SQLite gives its journal files the same mode.
void MakePrivate(const std::string& path) {
  // The mode given to open counts only when the file is created, so fchmod tightens one that
  // already exists. O_NOFOLLOW makes the call fail when the path itself is a symbolic link.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0 || ::fchmod(fd, 0600) != 0) {
    if (fd >= 0) ::close(fd);
    throw StoreError("cannot make the database " + path + " private");
  }
  ::close(fd);
  // The results are ignored because these files often do not exist yet.
  for (const char* journal : {"-wal", "-shm"}) ::chmod((path + journal).c_str(), 0600);
}

}  // namespace

NoteStore::NoteStore(const std::string& path, std::chrono::seconds session_idle)
    : session_idle_(session_idle) {
  // Must come before SQLite opens the path, so that the file never exists with wider permissions.
  MakePrivate(path);
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // A failed open usually still yields a handle, which carries the message and has to be closed;
    // it is null only when memory ran out.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StoreError("cannot open the database " + path + ": " + message);
  }
  // Waits up to 5 seconds for a lock held by another connection before a statement fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
  Exec(kSchema);
  // Databases from before sessions expired: every old session counts as last used when opened.
  bool has_last_used = false;
  // Each row describes one column of the table, with its name at index 1.
  for (Statement columns(db_, "PRAGMA table_info(sessions)"); columns.Step();) {
    has_last_used = has_last_used || columns.Text(1) == "last_used";
  }
  if (!has_last_used) {
    // SQLite accepts a new NOT NULL column only with a non-null default. Left at 0, last_used
    // would make every old session look idle since 1970, so it is filled from created at once.
    Exec("ALTER TABLE sessions ADD COLUMN last_used INTEGER NOT NULL DEFAULT 0;"
         "UPDATE sessions SET last_used = created;");
  }
}

NoteStore::~NoteStore() { sqlite3_close(db_); }

void NoteStore::Exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "unknown error";
    // The message is SQLite's allocation, so it is copied and freed before the throw.
    sqlite3_free(error);
    throw StoreError("database: " + message);
  }
}

void NoteStore::AddSchool(const std::string& school_id, const std::string& name) {
  std::lock_guard lock(mutex_);
  Statement(db_, "INSERT OR REPLACE INTO schools (id, name) VALUES (?, ?)")
      .Bind(1, school_id)
      .Bind(2, name)
      .Step();
}

void NoteStore::PutUser(const User& user, const std::string& password) {
  // Hashed before the lock is taken, so the work does not hold up other callers.
  const PasswordHash hash = HashPassword(password);
  std::lock_guard lock(mutex_);
  Statement(db_,
            "INSERT OR REPLACE INTO users (user_id, school_id, alias_name, role, admin, salt, hash,"
            " iterations) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, user.user_id)
      .Bind(2, user.school_id)
      .Bind(3, user.alias_name)
      .Bind(4, static_cast<std::int64_t>(user.role))
      .Bind(5, std::int64_t{user.admin})
      .Bind(6, hash.salt_hex)
      .Bind(7, hash.hash_hex)
      .Bind(8, std::int64_t{hash.iterations})
      .Step();
}

std::optional<User> NoteStore::CheckPassword(const std::string& user_id,
                                             const std::string& password) {
  std::optional<User> user;
  PasswordHash stored;
  {
    // The lock covers only the read; the password is verified against the copy afterwards, leaving
    // the store free meanwhile.
    std::lock_guard lock(mutex_);
    Statement row(db_, std::string("SELECT ") + kUserColumns +
                           ", salt, hash, iterations FROM users WHERE user_id = ?");
    row.Bind(1, user_id);
    if (!row.Step()) return std::nullopt;
    user = ReadUser(row);
    stored = {row.Text(5), row.Text(6), static_cast<int>(row.Int(7))};
  }
  if (!VerifyPassword(password, stored)) return std::nullopt;
  return user;
}

std::optional<User> NoteStore::FindUser(const std::string& user_id) {
  std::lock_guard lock(mutex_);
  Statement row(db_, std::string("SELECT ") + kUserColumns + " FROM users WHERE user_id = ?");
  row.Bind(1, user_id);
  if (!row.Step()) return std::nullopt;
  return ReadUser(row);
}

std::string NoteStore::OpenSession(const std::string& user_id) {
  const std::string session_id = NewSessionId();
  const std::int64_t now = Now();
  std::lock_guard lock(mutex_);
  // Uses the same limit as SessionUser: with 43200 seconds allowed and now at 100000, a session
  // last used at 56799 goes and one at 56800 stays.
  Statement(db_, "DELETE FROM sessions WHERE last_used < ?").Bind(1, now - session_idle_.count()).Step();
  Statement(db_, "INSERT INTO sessions (token_hash, user_id, created, last_used) VALUES (?, ?, ?, ?)")
      .Bind(1, Sha256Hex(session_id))
      .Bind(2, user_id)
      .Bind(3, now)
      .Bind(4, now)
      .Step();
  return session_id;
}

std::optional<User> NoteStore::SessionUser(const std::string& session_id) {
  if (session_id.empty()) return std::nullopt;
  const std::string token_hash = Sha256Hex(session_id);
  const std::int64_t now = Now();
  std::lock_guard lock(mutex_);
  User user;
  std::int64_t last_used = 0;
  {
    // The join also refuses a session whose user no longer exists. The block finalizes the read
    // before the writes below.
    Statement row(db_, std::string("SELECT ") + kUserColumns +
                           ", last_used FROM sessions JOIN users USING (user_id) WHERE token_hash = ?");
    row.Bind(1, token_hash);
    if (!row.Step()) return std::nullopt;
    user = ReadUser(row);
    last_used = row.Int(5);
  }
  if (now - last_used > session_idle_.count()) {
    Statement(db_, "DELETE FROM sessions WHERE token_hash = ?").Bind(1, token_hash).Step();
    return std::nullopt;
  }
  // With last_used at 1000, a request at 1059 writes nothing and one at 1060 stores 1060. The
  // recorded time can thus lag real use by up to 59 seconds, and a session may end that much
  // early.
  if (now - last_used >= kSessionTouchSeconds) {
    Statement(db_, "UPDATE sessions SET last_used = ? WHERE token_hash = ?")
        .Bind(1, now)
        .Bind(2, token_hash)
        .Step();
  }
  return user;
}

bool NoteStore::CloseSession(const std::string& session_id) {
  std::lock_guard lock(mutex_);
  Statement(db_, "DELETE FROM sessions WHERE token_hash = ?").Bind(1, Sha256Hex(session_id)).Step();
  // The count belongs to the connection's latest write, so it is read while the lock is still
  // held.
  return sqlite3_changes(db_) > 0;
}

// The where text is spliced into the SQL, so it must be a fixed condition from this file with
// exactly one "?", which takes the key.
NotePage NoteStore::Page(const std::string& where, const std::string& key, int page,
                         int page_size) {
  page = std::max(page, 1);
  page_size = std::max(page_size, 1);
  NotePage result;
  std::lock_guard lock(mutex_);
  {
    Statement count(db_, "SELECT COUNT(*) FROM notes WHERE " + where);
    count.Bind(1, key);
    count.Step();
    result.total_number = static_cast<int>(count.Int(0));
  }
  // Rounds up: 41 notes at 20 a page give (41 + 19) / 20 = 3 pages, and no notes give 0.
  result.total_pages = (result.total_number + page_size - 1) / page_size;
  // The id breaks ties among equally flagged notes, so the order is fixed and pages do not
  // overlap. A page past the end gives no notes but still the totals.
  Statement rows(db_, std::string("SELECT ") + kNoteColumns + " FROM notes WHERE " + where +
                          " ORDER BY top DESC, id DESC LIMIT ? OFFSET ?");
  rows.Bind(1, key)
      .Bind(2, std::int64_t{page_size})
      .Bind(3, static_cast<std::int64_t>(page - 1) * page_size);
  while (rows.Step()) result.notes.push_back(ReadNote(rows));
  return result;
}

NotePage NoteStore::NotesOf(const std::string& owner, int page, int page_size) {
  return Page("owner = ?", owner, page, page_size);
}

NotePage NoteStore::SharedNotes(const std::string& school_id, int page, int page_size) {
  return Page("school_id = ? AND shared = 1", school_id, page, page_size);
}

std::vector<User> NoteStore::Teachers(const std::string& school_id) {
  std::lock_guard lock(mutex_);
  Statement rows(db_, std::string("SELECT ") + kUserColumns +
                          " FROM users WHERE school_id = ? AND role <> 0 ORDER BY user_id");
  rows.Bind(1, school_id);
  std::vector<User> users;
  while (rows.Step()) users.push_back(ReadUser(rows));
  return users;
}

std::optional<Note> NoteStore::FindNote(std::int64_t id) {
  std::lock_guard lock(mutex_);
  Statement row(db_, std::string("SELECT ") + kNoteColumns + " FROM notes WHERE id = ?");
  row.Bind(1, id);
  if (!row.Step()) return std::nullopt;
  return ReadNote(row);
}

void NoteStore::InTransaction(const std::function<void()>& work) {
  // IMMEDIATE takes the write lock up front, so a busy database fails before work has touched any
  // file.
  Exec("BEGIN IMMEDIATE");
  try {
    work();
    Exec("COMMIT");
  } catch (...) {
    // Called directly rather than through Exec, whose own exception would replace the one being
    // passed on.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// The id and version in the given note are ignored. A rollback undoes the row only; what
// place_file did to files lies outside the transaction.
std::int64_t NoteStore::CreateNote(const Note& note,
                                   const std::function<void(std::int64_t id)>& place_file) {
  std::lock_guard lock(mutex_);
  std::int64_t id = 0;
  InTransaction([&] {
    Statement(db_,
              "INSERT INTO notes (owner, school_id, title, detail, shared, top, version)"
              " VALUES (?, ?, ?, ?, ?, ?, 1)")
        .Bind(1, note.owner)
        .Bind(2, note.school_id)
        .Bind(3, note.title)
        .Bind(4, note.detail)
        .Bind(5, std::int64_t{note.shared})
        .Bind(6, std::int64_t{note.top})
        .Step();
    id = sqlite3_last_insert_rowid(db_);
    place_file(id);
  });
  return id;
}

// Owner and school are left as stored, and the version is counted up from the stored one, not from
// the note passed in.
bool NoteStore::UpdateNote(const Note& note, const std::function<void()>& place_file) {
  std::lock_guard lock(mutex_);
  bool updated = false;
  InTransaction([&] {
    Statement(db_,
              "UPDATE notes SET title = ?, detail = ?, shared = ?, top = ?, version = version + 1"
              " WHERE id = ?")
        .Bind(1, note.title)
        .Bind(2, note.detail)
        .Bind(3, std::int64_t{note.shared})
        .Bind(4, std::int64_t{note.top})
        .Bind(5, note.id)
        .Step();
    // SQLite counts matched rows even when the values stay the same, so 0 means that the id does
    // not exist.
    updated = sqlite3_changes(db_) > 0;
    if (updated) place_file();
  });
  return updated;
}

std::vector<std::int64_t> NoteStore::NoteIds() {
  std::lock_guard lock(mutex_);
  Statement rows(db_, "SELECT id FROM notes ORDER BY id");
  std::vector<std::int64_t> ids;
  while (rows.Step()) ids.push_back(rows.Int(0));
  return ids;
}

// Like SetTop and Rename, this leaves the version alone, and an unknown id changes nothing.
void NoteStore::SetShared(std::int64_t id, bool shared) {
  std::lock_guard lock(mutex_);
  Statement(db_, "UPDATE notes SET shared = ? WHERE id = ?").Bind(1, std::int64_t{shared}).Bind(2, id).Step();
}

void NoteStore::SetTop(std::int64_t id, bool top) {
  std::lock_guard lock(mutex_);
  Statement(db_, "UPDATE notes SET top = ? WHERE id = ?").Bind(1, std::int64_t{top}).Bind(2, id).Step();
}

void NoteStore::Rename(std::int64_t id, const std::string& title, const std::string& detail) {
  std::lock_guard lock(mutex_);
  Statement(db_, "UPDATE notes SET title = ?, detail = ? WHERE id = ?")
      .Bind(1, title)
      .Bind(2, detail)
      .Bind(3, id)
      .Step();
}

// Removes the row only; the note's file is left to the caller.
void NoteStore::DeleteNote(std::int64_t id) {
  std::lock_guard lock(mutex_);
  Statement(db_, "DELETE FROM notes WHERE id = ?").Bind(1, id).Step();
}

void NoteStore::PutPackage(const ShapePackage& package) {
  std::lock_guard lock(mutex_);
  // The name is the key, so storing a known name replaces its id and version.
  Statement(db_, "INSERT OR REPLACE INTO packages (name, id, version) VALUES (?, ?, ?)")
      .Bind(1, package.name)
      .Bind(2, package.id)
      .Bind(3, std::int64_t{package.version})
      .Step();
}

std::vector<ShapePackage> NoteStore::Packages() {
  std::lock_guard lock(mutex_);
  Statement rows(db_, "SELECT id, version, name FROM packages ORDER BY id");
  std::vector<ShapePackage> packages;
  while (rows.Step()) {
    // The braces fill ShapePackage in member order, which the SELECT list follows.
    packages.push_back({rows.Int(0), static_cast<int>(rows.Int(1)), rows.Text(2)});
  }
  return packages;
}

}  // namespace qz::notes
