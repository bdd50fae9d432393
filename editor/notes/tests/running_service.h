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

// Runs the event loop until `done` holds or `timeout_ms` passes; true when it holds.
bool WaitFor(const std::function<bool()>& done, int timeout_ms = 30000);

class RunningService {
 public:
  // Starts a seeded service with the extra options (fault switches); fails the test on error.
  explicit RunningService(const QStringList& options = {});
  ~RunningService();

  // Uploads a small note as teacher1 through the service's own HTTP interface and returns its id.
  QString SeedNote(const QString& title) const;
  // The service's request log so far.
  QString Log() const;
  [[nodiscard]] QString BaseUrl() const { return base_url_; }

 private:
  QTemporaryDir folder_;
  QProcess process_;
  QString base_url_;
};

}  // namespace qz::notes::test
