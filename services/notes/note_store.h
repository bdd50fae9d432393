#pragma once
// The lesson-note service's one SQLite database: schools, users, sessions, notes, shape packages.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/notes/secrets.h"

struct sqlite3;

namespace qz::notes {

// A failure of the database; the message names what failed.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Role { kStudent = 0, kTeacher = 1 };

struct User {
  std::string user_id;
  std::string school_id;
  std::string alias_name;
  Role role = Role::kTeacher;
  bool admin = false;
};

struct Note {
  std::int64_t id = 0;
  std::string owner;
  std::string school_id;
  std::string title;
  std::string detail;
  bool shared = false;
  bool top = false;
  int version = 0;
};

struct ShapePackage {
  std::int64_t id = 0;
  int version = 0;
  std::string name;
};

// One page of notes and the totals over all pages.
struct NotePage {
  std::vector<Note> notes;
  int total_number = 0;
  int total_pages = 0;
};

// How long a session may go unused before it ends.
inline constexpr std::chrono::seconds kDefaultSessionIdle = std::chrono::hours(12);

// Opens (creating the schema on first start) and serialises every access with one lock.
class NoteStore {
 public:
  explicit NoteStore(const std::string& path,
                     std::chrono::seconds session_idle = kDefaultSessionIdle);
  ~NoteStore();
  NoteStore(const NoteStore&) = delete;
  NoteStore& operator=(const NoteStore&) = delete;

  void AddSchool(const std::string& school_id, const std::string& name);
  // Adds or replaces a user; the password is stored only as a salted hash.
  void PutUser(const User& user, const std::string& password);
  // The user when the password matches, nothing otherwise.
  [[nodiscard]] std::optional<User> CheckPassword(const std::string& user_id,
                                                  const std::string& password);
  [[nodiscard]] std::optional<User> FindUser(const std::string& user_id);

  // Opens a session for the user and returns its id; only its hash is stored. Sessions idle for
  // longer than the store's limit are removed on the way.
  [[nodiscard]] std::string OpenSession(const std::string& user_id);
  // The session's user while the session is open and has not been idle for longer than the
  // limit (an idle one is ended); each use counts as activity.
  [[nodiscard]] std::optional<User> SessionUser(const std::string& session_id);
  // Ends a session; false when there was no such session.
  bool CloseSession(const std::string& session_id);

  // Page numbers start at 1; a page size below 1 counts as 1.
  [[nodiscard]] NotePage NotesOf(const std::string& owner, int page, int page_size);
  [[nodiscard]] NotePage SharedNotes(const std::string& school_id, int page, int page_size);
  [[nodiscard]] std::vector<User> Teachers(const std::string& school_id);

  [[nodiscard]] std::optional<Note> FindNote(std::int64_t id);
  // Creates a note at version 1 and returns its id. `place_file` puts the note's file in place
  // under the new id before the row is committed; when it throws, no row is left behind.
  [[nodiscard]] std::int64_t CreateNote(const Note& note,
                                        const std::function<void(std::int64_t id)>& place_file);
  // Replaces title, detail and flags and raises the version by one, committed only after
  // `place_file` put the new file in place. False, with `place_file` not called, when the note is
  // gone (deleted since the caller looked it up).
  [[nodiscard]] bool UpdateNote(const Note& note, const std::function<void()>& place_file);
  // The ids of every note, in ascending order.
  [[nodiscard]] std::vector<std::int64_t> NoteIds();
  void SetShared(std::int64_t id, bool shared);
  void SetTop(std::int64_t id, bool top);
  void Rename(std::int64_t id, const std::string& title, const std::string& detail);
  void DeleteNote(std::int64_t id);

  void PutPackage(const ShapePackage& package);
  [[nodiscard]] std::vector<ShapePackage> Packages();

 private:
  class Statement;
  NotePage Page(const std::string& where, const std::string& key, int page, int page_size);
  void Exec(const std::string& sql);
  // Runs `work` in one transaction (the lock already held): committed when it returns, rolled
  // back when it throws.
  void InTransaction(const std::function<void()>& work);

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
  std::chrono::seconds session_idle_;
};

}  // namespace qz::notes
