#pragma once
// Runs the lesson-note service in-process on a free loopback port over a temporary data folder.
#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "services/notes/note_service.h"

namespace qz::notes::test {

constexpr const char* kTeacherPassword = "t1 pa+ss&word";
constexpr const char* kOtherPassword = "other-secret-77";
constexpr const char* kAdminPassword = "admin-secret-42";
constexpr const char* kStudentPassword = "student-secret-9";

// Percent-encodes every byte but letters, digits and "-_.~".
std::string FormEncode(const std::string& text);

// Logs in through the client and returns the session id (empty when refused).
std::string Login(httplib::Client client, const std::string& user, const std::string& password);
// A small handout (a ZIP archive holding "main.json") whose main.json holds `text`.
std::string Handout(const std::string& text);
// Uploads a note through the client (a new one when `id` is empty) and returns the reply text.
std::string Upload(httplib::Client client, const std::string& session, const std::string& teacher,
                   const std::string& id, const std::string& bytes);

// A raw loopback connection to the service, closed with the object.
class RawConnection {
 public:
  // From `from`, any address of the loopback network (127.0.0.0/8); a `receive_buffer` above 0
  // fixes how many bytes the system takes in for the connection before it is read.
  explicit RawConnection(int port, const std::string& from = "127.0.0.1", int receive_buffer = 0);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  [[nodiscard]] bool Connected() const { return connected_; }
  // Sends the bytes; false when the service no longer takes them.
  bool Send(const std::string& bytes);
  // Ends sending, as a client whose connection broke or that has nothing more to say.
  void EndSending();
  // Everything the service sends until it closes the connection or `timeout` passes.
  std::string ReadAll(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // What the service sends until there are at least `bytes`, it closes the connection or `timeout` passes.
  std::string ReadAtLeast(std::size_t bytes, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // True once the service closed the connection (without waiting).
  [[nodiscard]] bool ClosedByService() const;

 private:
  int fd_;
  bool connected_ = false;
};

// A reply as read off the wire: its status code (0 when there was none) and its body.
struct RawReply {
  int status = 0;
  std::string body;
};
[[nodiscard]] RawReply ParseReply(const std::string& bytes);

// An upload's multipart body as the note client sends it (the fields in order, then the file as
// "content"), with or without its closing boundary.
constexpr const char* kBoundary = "qz-test-boundary-7f3a";
std::string MultipartBody(const std::vector<std::pair<std::string, std::string>>& fields,
                          const std::string& file, bool closed = true);
// The head of an upload request carrying `content_length` bytes of a multipart body.
std::string UploadHead(const std::string& session, std::uint64_t content_length);

class ServiceHarness {
 public:
  ServiceHarness();
  ~ServiceHarness();

  // Starts (or restarts, keeping the data folder) the service with the given faults.
  void Start(const Faults& faults = {}, const ThrottleRules& login_rules = {});
  void Stop();

  httplib::Client Client() const;
  [[nodiscard]] int Port() const { return port_; }
  // The service's own address, "http://127.0.0.1:PORT", which it writes into QR codes.
  [[nodiscard]] std::string Url() const;
  // Logs in and returns the session id (empty when refused).
  std::string Login(const std::string& user, const std::string& password) const;
  // Uploads a note and returns the reply text.
  std::string Upload(const std::string& session, const std::string& teacher,
                     const std::string& id, const std::string& bytes) const;
  std::string LogText() const;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<NoteStore> store_;
  std::unique_ptr<RequestLog> log_;
  std::unique_ptr<NoteService> service_;
  std::unique_ptr<GuardedServer> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace qz::notes::test
