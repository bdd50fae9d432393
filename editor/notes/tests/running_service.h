#pragma once
// The lesson-note service as a separate process on a free loopback port, over a temporary data
// folder, with the client's addresses pointed at it; plus an event loop for the client's tests.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace qz::notes::test {

inline constexpr const char* kTeacherPassword = "pa+ss&word 中";
inline constexpr const char* kAdminPassword = "admin-secret-42";

// The smallest handout the service takes: a ZIP archive holding just "main.json".
QByteArray TinyHandout();

// Makes sure a QCoreApplication exists.
void EnsureApplication();

// Runs the event loop until `done` holds or `timeout_ms` passes; true when it holds. The
// deadline holds on a machine busy with other work; only a failing wait lasts that long.
bool WaitFor(const std::function<bool()>& done, int timeout_ms = 120000);

class RunningService {
 public:
  // Starts a seeded service with the extra options (fault switches); fails the test on error.
  explicit RunningService(const QStringList& options = {});
  ~RunningService();

  // Stops the service, as when its machine goes away; Restart starts it again on the same port
  // and data (its notes and sessions kept).
  void Stop();
  void Restart();

  // Uploads a small note as teacher1 through the service's own HTTP interface and returns its id.
  QString SeedNote(const QString& title) const;
  // The service's request log so far. A request's line is written once the request has been
  // answered, possibly after the reply arrived: a test waits for the lines it looks for.
  QString Log() const;
  // What the service wrote to its standard output and error so far.
  QString Output() const;
  [[nodiscard]] QString BaseUrl() const { return base_url_; }
  // Points the client's addresses (their environment variables) at this service, as starting it
  // did.
  void PointClientsHere() const;

 private:
  // Starts the process on `port` ("0": a free one) and waits for the port it bound.
  bool Launch(const QString& port);

  QTemporaryDir folder_;
  QStringList options_;
  QProcess process_;
  QString port_;
  QString base_url_;
};

}  // namespace qz::notes::test
