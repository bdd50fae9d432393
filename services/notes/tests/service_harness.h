#pragma once
// Runs the lesson-note service in-process on a free loopback port over a temporary data folder.
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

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
// Uploads a note through the client (a new one when `id` is empty) and returns the reply text.
std::string Upload(httplib::Client client, const std::string& session, const std::string& teacher,
                   const std::string& id, const std::string& bytes);

class ServiceHarness {
 public:
  ServiceHarness();
  ~ServiceHarness();

  // Starts (or restarts, keeping the data folder) the service with the given faults.
  void Start(const Faults& faults = {});
  void Stop();

  httplib::Client Client() const;
  [[nodiscard]] int Port() const { return port_; }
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
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace qz::notes::test
