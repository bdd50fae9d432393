#include "services/notes/tests/service_harness.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <chrono>
#include <random>

#include "platform/file_io.h"
#include "services/notes/connection_workers.h"

namespace qz::notes::test {

std::string FormEncode(const std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return out;
}

ServiceHarness::ServiceHarness() {
  std::random_device random;
  folder_ = std::filesystem::temp_directory_path() /
            ("qz-notes-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(folder_);
}

ServiceHarness::~ServiceHarness() {
  Stop();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void ServiceHarness::Start(const Faults& faults) {
  Stop();
  const bool fresh = !std::filesystem::exists(folder_ / "notes.db");
  store_ = std::make_unique<NoteStore>((folder_ / "notes.db").string());
  if (fresh) {
    store_->AddSchool("1", "示范学校");
    store_->AddSchool("2", "Other school");
    store_->PutUser({"teacher1", "1", "张老师", Role::kTeacher, false}, kTeacherPassword);
    store_->PutUser({"teacher2", "1", "王老师", Role::kTeacher, false}, kOtherPassword);
    store_->PutUser({"admin", "1", "管理员", Role::kTeacher, true}, kAdminPassword);
    store_->PutUser({"admin2", "2", "Far admin", Role::kTeacher, true}, kAdminPassword);
    store_->PutUser({"student1", "1", "李同学", Role::kStudent, false}, kStudentPassword);
  }
  log_ = std::make_unique<RequestLog>((folder_ / "requests.log").string());
  service_ = std::make_unique<NoteService>(*store_, ServiceOptions{folder_, "http://qz.test", faults},
                                           *log_);
  server_ = std::make_unique<httplib::Server>();
  service_->Install(*server_);
  port_ = BindServer(*server_, "127.0.0.1", 0);
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ServiceHarness::Stop() {
  if (!server_) return;
  server_->stop();
  thread_.join();
  server_.reset();
  service_.reset();
  log_.reset();
  store_.reset();
}

httplib::Client ServiceHarness::Client() const {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(10, 0);
  client.set_url_encode(false);  // targets are sent exactly as the tests write them
  return client;
}

std::string Login(httplib::Client client, const std::string& user, const std::string& password) {
  const auto res = client.Get(("/plan/login.php?userid=" + FormEncode(user) +
                               "&passwd=" + FormEncode(password)).c_str());
  if (!res) return {};
  const auto reply = nlohmann::json::parse(res->body, nullptr, false);
  return reply.is_object() ? reply.value("sessionid", "") : "";
}

std::string Upload(httplib::Client client, const std::string& session, const std::string& teacher,
                   const std::string& id, const std::string& bytes) {
  httplib::MultipartFormDataItems items;
  if (!id.empty()) items.push_back({"id", id, "", ""});
  items.push_back({"teacherid", teacher, "", ""});
  items.push_back({"teachername", "x", "", ""});
  items.push_back({"schoolid", "1", "", ""});
  items.push_back({"title", "标题 a+b", "", ""});
  items.push_back({"detail", "detail", "", ""});
  items.push_back({"isshare", "0", "", ""});
  items.push_back({"istop", "0", "", ""});
  items.push_back({"content", bytes, "note.pts", "application/octet-stream"});
  items.push_back({"sessionid", session, "", ""});
  const auto res = client.Post("/wx/plan/up_file.php", items);
  return res ? res->body : std::string("no reply");
}

std::string ServiceHarness::Login(const std::string& user, const std::string& password) const {
  return test::Login(Client(), user, password);
}

std::string ServiceHarness::Upload(const std::string& session, const std::string& teacher,
                                   const std::string& id, const std::string& bytes) const {
  return test::Upload(Client(), session, teacher, id, bytes);
}

std::string ServiceHarness::LogText() const {
  return ReadWholeFile(folder_ / "requests.log");
}

}  // namespace qz::notes::test
