/*
 * Starts the note service as a child process for a test, learns the bound port from a file the
 * child writes, and points the client's environment variables at it. The constructor and Restart
 * both go through Launch, which polls with WaitFor; Restart reuses the remembered port, so the
 * address stays valid. Data, log, output and port file share one temporary folder that lives as
 * long as the object, which is why they outlast a restart.
 */
#include "editor/notes/tests/running_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

#include "editor/notes/note_logic.h"

namespace qz::notes::test {

void EnsureApplication() {
  // QCoreApplication keeps references to argc and argv, so both must outlive it, hence the
  // statics. The object is left alive until the process ends, and later calls find it through
  // instance().
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "note_client_tests";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);
}

QByteArray TinyHandout() {
  static constexpr char kZip[] =
      "\x50\x4b\x03\x04\x14\x00\x00\x00\x00\x00\x00\x00\x21\x50\xcf\xf4\x0c\x8d\x0f\x00\x00\x00\x0f\x00"
      "\x00\x00\x09\x00\x00\x00\x6d\x61\x69\x6e\x2e\x6a\x73\x6f\x6e\x7b\x22\x74\x69\x74\x6c\x65\x22\x3a"
      "\x22\x74\x22\x7d\x0d\x0a\x50\x4b\x01\x02\x14\x03\x14\x00\x00\x00\x00\x00\x00\x00\x21\x50\xcf\xf4"
      "\x0c\x8d\x0f\x00\x00\x00\x0f\x00\x00\x00\x09\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x01"
      "\x00\x00\x00\x00\x6d\x61\x69\x6e\x2e\x6a\x73\x6f\x6e\x50\x4b\x05\x06\x00\x00\x00\x00\x01\x00\x01"
      "\x00\x37\x00\x00\x00\x36\x00\x00\x00\x00\x00";
  // The length is given because the archive contains zero bytes; the literal's own terminating
  // null is left out.
  return QByteArray(kZip, sizeof kZip - 1);
}

bool WaitFor(const std::function<bool()>& done, int timeout_ms) {
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the deadline, so one that already holds succeeds even with a
  // timeout of 0.
  while (!done()) {
    if (timer.elapsed() > timeout_ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // processEvents returns at once when nothing is pending; the pause keeps the loop from
    // spinning.
    QThread::msleep(1);
  }
  return true;
}

RunningService::RunningService(const QStringList& options) : options_(options) {
  EnsureApplication();
  if (!Launch("0")) {
    ADD_FAILURE() << "the lesson-note service did not start";
    return;
  }
  base_url_ = "http://127.0.0.1:" + port_;
  PointClientsHere();
}

void RunningService::PointClientsHere() const {
  qputenv("QZ_NOTES_URL", base_url_.toUtf8());
  qputenv("QZ_NOTES_UPLOAD_URL", base_url_.toUtf8());
  qputenv("QZ_NOTES_FILES_URL", (base_url_ + "/notes/").toUtf8());
  qputenv("QZ_SHAPES_URL", (base_url_ + "/svgpck").toUtf8());
}

bool RunningService::Launch(const QString& port) {
  const QString port_file = folder_.filePath("port");
  // A port file left by the previous run would end the wait below before the new process has bound
  // its port.
  QFile::remove(port_file);
  QStringList arguments = {"--data", folder_.filePath("data"), "--port", port, "--port-file",
                           port_file, "--log", folder_.filePath("requests.log"), "--seed",
                           "--admin-password", kAdminPassword, "--teacher-password",
                           QString::fromUtf8(kTeacherPassword), "--student-password", "s"};
  process_.setProgram(QStringLiteral(QZ_NOTES_SERVICE_EXE));
  process_.setArguments(arguments + options_);
  // The service writes into a file of its folder, never into the test runner's pipes: a service
  // that outlived its test would hold them open, and the runner would wait for their end.
  process_.setStandardInputFile(QProcess::nullDevice());
  process_.setStandardOutputFile(folder_.filePath("output"), QIODevice::Append);
  process_.setStandardErrorFile(folder_.filePath("output"), QIODevice::Append);
  // The service dies with the test, however the test ends (a crash or a kill included).
  const pid_t test = ::getpid();
  // Runs in the child between fork and exec, so it makes just plain system calls. The parent's id
  // is taken before the fork: a different parent afterwards means the test is already gone and no
  // death signal would come.
  process_.setChildProcessModifier([test] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != test) ::_exit(1);  // the test ended before the line above
  });
  process_.start();
  // An early exit ends the wait too; without a port file the open below then fails and the
  // service's output is reported.
  const bool ready = WaitFor([&] { return QFile::exists(port_file) || process_.state() == QProcess::NotRunning; });
  QFile file(port_file);
  if (!ready || !file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "the service said: " << Output().toStdString();
    return false;
  }
  port_ = QString::fromLatin1(file.readAll().trimmed());
  return !port_.isEmpty();
}

RunningService::~RunningService() { Stop(); }

void RunningService::Stop() {
  // Makes a second call harmless, such as the destructor's after an explicit Stop.
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  if (process_.waitForFinished(1000)) return;
  process_.kill();  // open keep-alive connections hold it
  // Gone before this returns, however slow the machine: a restart binds the same port.
  if (!process_.waitForFinished(60000)) ADD_FAILURE() << "the lesson-note service did not end";
}

void RunningService::Restart() {
  Stop();
  if (!Launch(port_)) ADD_FAILURE() << "the lesson-note service did not start again on port " << port_.toStdString();
}

QString RunningService::SeedNote(const QString& title) const {
  TNoteLogic client("teacher1", QString::fromUtf8(kTeacherPassword));
  QString msg;
  client.GetSession([&](const QString& text) { msg = text; }, {});
  // The upload starts once the session call has answered with some text.
  WaitFor([&] { return !msg.isEmpty(); });
  QTemporaryDir dir;
  QFile file(dir.filePath("n.pts"));
  file.open(QIODevice::WriteOnly);
  file.write(TinyHandout());
  file.close();
  QString reply;
  client.OnUploadCompleted = [&](const QString& text) { reply = text; };
  client.Upload("", title, "detail", "0", "0", file.fileName());
  WaitFor([&] { return !reply.isEmpty(); });
  EXPECT_TRUE(reply.startsWith("ok`")) << reply.toStdString();
  // Drops the three characters of the "ok`" mark: "ok`12" gives "12".
  return reply.mid(3);
}

QString RunningService::Output() const {
  QFile file(folder_.filePath("output"));
  file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

QString RunningService::Log() const {
  QFile file(folder_.filePath("requests.log"));
  file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

}  // namespace qz::notes::test
