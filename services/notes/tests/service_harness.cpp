/*
 * Runs the notes service inside the test process on a loopback port and lets tests reach it
 * through an httplib client or a raw socket, which can send partial or odd requests.
 * ServiceHarness owns a scratch folder with the database and request log. Start builds the store,
 * log, server and service on it, then serves from a thread; Stop takes them down again. The folder
 * stays until the harness is destroyed, so a second Start finds the earlier data.
 */
#include "services/notes/tests/service_harness.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <random>

#include "platform/file_io.h"
#include "services/notes/guarded_server.h"
#include "services/notes/hostile_zip.h"

namespace qz::notes::test {

// Letters, digits and - _ . ~ pass unchanged and other bytes become % and two hex digits. For +,
// byte 0x2B, the halves are 2 and 11, giving %2B. A multi-byte UTF-8 character gets one escape per
// byte.
std::string FormEncode(const std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a negative char is not valid for isalnum and would index outside
  // kDigits.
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

RawConnection::RawConnection(int port, const std::string& from, int receive_buffer)
    : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
  // Set before connecting, because the TCP handshake settles the window scale from the buffer
  // size.
  if (receive_buffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  // Binding first makes the service see the connection as coming from this address. The local port
  // stays 0, so the system picks one.
  if (::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

RawConnection::~RawConnection() { ::close(fd_); }

// One send may take only part of the bytes, so the loop goes on from where it stopped.
// MSG_NOSIGNAL makes a closed connection an error return instead of a SIGPIPE that would end the
// test process.
bool RawConnection::Send(const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Closes only the sending half, so the reply can still be read.
void RawConnection::EndSending() { ::shutdown(fd_, SHUT_WR); }

std::string RawConnection::ReadAll(std::chrono::milliseconds timeout) {
  // npos is a size that is never reached, so reading ends at a close, an error or the timeout.
  return ReadAtLeast(std::string::npos, timeout);
}

// Returns whatever has arrived once there is enough, the peer closes or time runs out, so callers
// must check the size. It can exceed the wanted size: with 10 wanted and 300 waiting, one read may
// return all 300.
std::string RawConnection::ReadAtLeast(std::size_t wanted, std::chrono::milliseconds timeout) {
  std::string bytes;
  const auto end = std::chrono::steady_clock::now() + timeout;
  char buffer[4096];
  while (bytes.size() < wanted) {
    // The time left is worked out anew each round, so a slow trickle of bytes cannot stretch the
    // timeout.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd entry{fd_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return bytes;
}

bool RawConnection::ClosedByService() const {
  pollfd entry{fd_, POLLIN, 0};
  if (::poll(&entry, 1, 0) <= 0) return false;
  char byte;
  // Peeking leaves the byte for a later read. Zero means the stream has ended; while unread data
  // waits, the connection counts as open.
  const ssize_t n = ::recv(fd_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

RawReply ParseReply(const std::string& bytes) {
  RawReply reply;
  // The prefix takes 9 characters and the status 3, hence the minimum of 12. Anything else returns
  // the default reply.
  if (bytes.rfind("HTTP/1.1 ", 0) != 0 || bytes.size() < 12) return reply;
  reply.status = std::stoi(bytes.substr(9, 3));
  const size_t body = bytes.find("\r\n\r\n");
  if (body != std::string::npos) reply.body = bytes.substr(body + 4);
  return reply;
}

// With closed false the final boundary is left out, so the body stops as if the upload were cut
// short.
std::string MultipartBody(const std::vector<std::pair<std::string, std::string>>& fields,
                          const std::string& file, bool closed) {
  const std::string dashes = std::string("--") + kBoundary;
  std::string body;
  for (const auto& [name, value] : fields) {
    body += dashes + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
  }
  body += dashes + "\r\nContent-Disposition: form-data; name=\"content\"; filename=\"note.pts\"\r\n"
                   "Content-Type: application/octet-stream\r\n\r\n" + file + "\r\n";
  if (closed) body += dashes + "--\r\n";
  return body;
}

// The length is the caller's claim and need not match the body sent afterwards.
std::string UploadHead(const std::string& session, std::uint64_t content_length) {
  return "POST /wx/plan/up_file.php?sessionid=" + session + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Content-Type: multipart/form-data; boundary=" + kBoundary + "\r\nContent-Length: " +
         std::to_string(content_length) + "\r\n\r\n";
}

ServiceHarness::ServiceHarness() {
  std::random_device random;
  folder_ = std::filesystem::temp_directory_path() /
            ("qz-notes-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(folder_);
}

ServiceHarness::~ServiceHarness() {
  Stop();
  // The error code keeps a failed removal from throwing out of the destructor, which would end the
  // program.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void ServiceHarness::Start(const Faults& faults, const ThrottleRules& login_rules) {
  Stop();
  // Asked before the store opens the database, as the file may exist afterwards. Only a fresh
  // folder gets the schools and users, so a restart does not add them twice.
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
  server_ = std::make_unique<GuardedServer>();
  // Port 0 lets the system choose a free one. Binding comes before the service is built because
  // Url() needs the port.
  port_ = BindServer(*server_, "127.0.0.1", 0);
  service_ = std::make_unique<NoteService>(*store_, ServiceOptions{folder_, Url(), faults, login_rules}, *log_);
  service_->Install(*server_);
  // Waiting for the server to run lets tests send requests at once, and a Stop right after Start
  // finds a running server.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A null server_ means nothing is running, so repeated calls are harmless. The thread is joined
// before the server it uses is destroyed, and the store and log outlive the service built on them.
void ServiceHarness::Stop() {
  if (!server_) return;
  server_->stop();
  thread_.join();
  server_.reset();
  service_.reset();
  log_.reset();
  store_.reset();
}

std::string ServiceHarness::Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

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
  // With exceptions off, a body that is not JSON gives a discarded value, which is no object and
  // so yields an empty session.
  const auto reply = nlohmann::json::parse(res->body, nullptr, false);
  return reply.is_object() ? reply.value("sessionid", "") : "";
}

// The text goes into the JSON unescaped, so a quote or backslash in it would break main.json.
std::string Handout(const std::string& text) {
  return StoredZip({{"main.json", "{\"title\":\"" + text + "\"}"}, {"pic.txt", text}});
}

std::string Upload(httplib::Client client, const std::string& session, const std::string& teacher,
                   const std::string& id, const std::string& bytes) {
  httplib::MultipartFormDataItems items;
  // An empty id leaves the field out altogether instead of sending it blank.
  if (!id.empty()) items.push_back({"id", id, "", ""});
  items.push_back({"teacherid", teacher, "", ""});
  items.push_back({"teachername", "x", "", ""});
  items.push_back({"schoolid", "1", "", ""});
  items.push_back({"title", "标题 a+b", "", ""});
  items.push_back({"detail", "detail", "", ""});
  items.push_back({"isshare", "0", "", ""});
  items.push_back({"istop", "0", "", ""});
  items.push_back({"content", bytes, "note.pts", "application/octet-stream"});
  const auto res = client.Post(("/wx/plan/up_file.php?sessionid=" + FormEncode(session)).c_str(), items);
  return res ? res->body : std::string("no reply");
}

std::string ServiceHarness::Login(const std::string& user, const std::string& password) const {
  // The qualifier is needed: inside the class, plain Login would find this member and hide the
  // free function.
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
