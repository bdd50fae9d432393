// qz-notes-service: the local lesson-note service.
#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "services/notes/guarded_server.h"
#include "services/notes/note_files.h"
#include "services/notes/note_service.h"
#include "services/notes/password_file.h"

namespace {

// Printed to standard error by Fail and to standard output by --help. The option and fault names
// are matched as literals in Parse, so a new one has to be entered in both places.
constexpr const char* kUsage = R"(usage: qz-notes-service --data DIR [options]
  --host ADDRESS          address to listen on (default 127.0.0.1)
  --port N                port, 1 to 65535 (default 8090; 0 picks a free one)
  --port-file FILE        write the port that was bound to FILE
  --log FILE              request log (default standard error)
  --public-url URL        base address written into QR codes (default http://HOST:PORT)
  --seed                  create the demo school "1" with users admin, teacher1 and student1;
                          passwords from --admin-password/--teacher-password/--student-password
                          (blanked from the process list at start), else --password-file, else
                          QZ_NOTES_ADMIN_PASSWORD/QZ_NOTES_TEACHER_PASSWORD/QZ_NOTES_STUDENT_PASSWORD
  --password-file FILE    lines admin=PASSWORD, teacher=PASSWORD, student=PASSWORD
  --session-idle-hours N  a session unused for N hours ends (default QZ_NOTES_SESSION_IDLE_HOURS, else 12)
  --add-package ID:VERSION:NAME:ZIPFILE   store and list a shape package (NAME: 1 to 64 letters,
                          digits, "_" or "-", not the note client's list file SvgLocalList in any case)
  --fault NAME            test fault: non-json, array, null, nologin, empty-qr, http500,
                          truncated-zip, hostile-names, set-cookie, hold-upload (may be repeated)
  --status-reply TEXT     test fault: the status requests answer TEXT
  --delay-ms N            test fault: every reply waits N milliseconds
)";

// A shape package to store at start, and the ZIP file holding it.
struct PackageSource {
  qz::notes::ShapePackage package;
  std::string zip_file;
};

// Everything Parse learns from the command line. The nested options go to NoteService as they are,
// except that their public_url stays empty here and is filled in by main once the port is known.
struct Arguments {
  std::string host = "127.0.0.1";
  int port = 8090;
  std::string port_file;
  std::string log;
  std::string public_url;
  bool seed = false;
  // Indexed 0 admin, 1 teacher, 2 student, the order Seed uses for its users and names; an empty
  // string means the option was not given.
  std::string passwords[3];
  std::string password_file;
  // Parse sets this from text in every case, so the default in force is the "12" it hands to
  // settings::Get, not this initial value.
  int session_idle_hours = 12;
  std::vector<PackageSource> packages;
  qz::notes::ServiceOptions options;
};

// Ends the process with status 2 for wrong usage, while main returns 1 for failures at run time.
// Since it does not return, callers may go on to use the value they have just checked without an
// else branch.
[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "qz-notes-service: " << message << "\n" << kUsage;
  std::exit(2);
}

// A whole number given on the command line, or a usage error naming the option.
int WholeNumber(const std::string& option, const std::string& text) {
  const std::optional<int> number = qz::ParseWholeInt(text);
  if (!number) Fail(option + " needs a whole number, not \"" + text + "\"");
  return *number;
}

// A port to listen on: 1 to 65535, or 0 for a free one. The system would take a larger number
// modulo 65536 and listen on another port than the one asked for.
int PortNumber(const std::string& text) {
  const std::optional<int> number = qz::ParseWholeInt(text);
  if (!number || *number < 0 || *number > 65535) {
    Fail("--port needs a port from 1 to 65535 (or 0 for a free one), not \"" + text + "\"");
  }
  return *number;
}

// An --add-package value: ID:VERSION:NAME:ZIPFILE, with a name a package may have.
PackageSource PackageArgument(const std::string& described) {
  // Each search starts after the previous colon and is skipped once one is missing, so a single
  // test of the third is enough. Colons after the third belong to the file path:
  // "7:2:arrows:/tmp/a:b.zip" gives ID 7, VERSION 2, NAME arrows and ZIPFILE /tmp/a:b.zip.
  const auto first = described.find(':');
  const auto second = first == std::string::npos ? first : described.find(':', first + 1);
  const auto third = second == std::string::npos ? second : described.find(':', second + 1);
  if (third == std::string::npos) Fail("--add-package needs ID:VERSION:NAME:ZIPFILE");
  // The lengths leave out the colons: with "7:2:arrows:x.zip" the colons are at 1, 3 and 10, so
  // VERSION is 3 - 1 - 1 = 1 character and NAME is 10 - 3 - 1 = 6. A braced list is evaluated left
  // to right, so a bad ID is reported before a bad VERSION.
  PackageSource source{{WholeNumber("--add-package ID", described.substr(0, first)),
                        WholeNumber("--add-package VERSION", described.substr(first + 1, second - first - 1)),
                        described.substr(second + 1, third - second - 1)},
                       described.substr(third + 1)};
  // Checked here so that a bad name is a usage error before the port is bound or the data folder
  // touched; NoteService::AddPackage would refuse it too, but only after start-up had changed
  // things on disk.
  if (!qz::notes::IsPackageName(source.package.name)) {
    Fail("--add-package NAME must be 1 to 64 letters, digits, \"_\" or \"-\" and not SvgLocalList "
         "(the note client's list file), not \"" + source.package.name + "\"");
  }
  return source;
}

// Parses the command line; the values of the password options are blanked in place once copied,
// so they no longer show in the process list (/proc/<pid>/cmdline).
Arguments Parse(int argc, char** argv) {
  Arguments args;
  // Kept as text until the loop is over, so that --session-idle-hours can replace the setting and
  // both sources pass the same check below.
  std::string idle_hours = qz::settings::Get("QZ_NOTES_SESSION_IDLE_HOURS", "12");
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Moves the loop's own index on, so the value is not read as an option in the next round.
    // Whatever follows is taken as the value, even when it starts with "--": "--host --seed" sets
    // the host to "--seed".
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail(option + " needs a value");
      return argv[++i];
    };
    // value() has already moved the index, so argv[i] is the very argument that was copied. The
    // copy has to come first, and exactly its length is overwritten, which keeps the write inside
    // that argument.
    auto secret = [&]() -> std::string {
      std::string copy = value();
      std::memset(argv[i], 0, copy.size());
      return copy;
    };
    // An option given twice keeps its last value, except that packages are collected in order and
    // faults add up.
    if (option == "--data") args.options.data_dir = value();
    else if (option == "--host") args.host = value();
    else if (option == "--port") args.port = PortNumber(value());
    else if (option == "--port-file") args.port_file = value();
    else if (option == "--log") args.log = value();
    else if (option == "--public-url") args.public_url = value();
    else if (option == "--seed") args.seed = true;
    else if (option == "--admin-password") args.passwords[0] = secret();
    else if (option == "--teacher-password") args.passwords[1] = secret();
    else if (option == "--student-password") args.passwords[2] = secret();
    else if (option == "--password-file") args.password_file = value();
    else if (option == "--session-idle-hours") idle_hours = value();
    else if (option == "--add-package") args.packages.push_back(PackageArgument(value()));
    else if (option == "--status-reply") args.options.faults.status_reply = value();
    else if (option == "--delay-ms") args.options.faults.delay_ms = WholeNumber(option, value());
    else if (option == "--fault") {
      // "array" and "null" share one field, so the later of the two wins; the other faults are
      // separate switches that can be combined.
      const std::string fault = value();
      auto& faults = args.options.faults;
      if (fault == "non-json") faults.non_json = true;
      else if (fault == "array" || fault == "null") faults.json_kind = fault;
      else if (fault == "nologin") faults.nologin = true;
      else if (fault == "empty-qr") faults.empty_qr = true;
      else if (fault == "http500") faults.http500 = true;
      else if (fault == "truncated-zip") faults.truncated_zip = true;
      else if (fault == "hostile-names") faults.hostile_names = true;
      else if (fault == "set-cookie") faults.set_cookie = true;
      else if (fault == "hold-upload") faults.hold_upload = true;
      else Fail("unknown fault " + fault);
    } else if (option == "--help") {
      std::cout << kUsage;
      std::exit(0);
    } else {
      Fail("unknown option " + option);
    }
  }
  // Tested after the loop, so that --help works without --data.
  if (args.options.data_dir.empty()) Fail("--data is required");
  // The name passed on mentions the option and the setting, since the text may have come from
  // either.
  args.session_idle_hours = WholeNumber("--session-idle-hours (or QZ_NOTES_SESSION_IDLE_HOURS)", idle_hours);
  if (args.session_idle_hours < 1) Fail("--session-idle-hours needs at least 1 hour");
  return args;
}

// Stores the demo school and its three users. For each user the first non-empty password wins:
// command line, then password file, then environment. With --admin-password x and a file line
// admin=y, admin gets x.
void Seed(qz::notes::NoteStore& store, const Arguments& args) {
  static constexpr const char* kEnvironment[] = {"QZ_NOTES_ADMIN_PASSWORD",
                                                 "QZ_NOTES_TEACHER_PASSWORD",
                                                 "QZ_NOTES_STUDENT_PASSWORD"};
  // The password file goes by these short names, so its line is teacher=..., although the user id
  // is teacher1. This array, the environment names, the users and args.passwords must keep the
  // same order, because one index runs through all four.
  static constexpr const char* kFileNames[] = {"admin", "teacher", "student"};
  std::map<std::string, std::string> from_file;
  if (!args.password_file.empty()) {
    // Turned into a usage error here; left to main's handler, an unreadable password file would
    // end with status 1 and no usage text.
    try {
      from_file = qz::notes::ReadPasswordFile(args.password_file);
    } catch (const std::exception& error) {
      Fail(error.what());
    }
  }
  const qz::notes::User users[] = {
      {"admin", "1", "管理员", qz::notes::Role::kTeacher, true},
      {"teacher1", "1", "张老师", qz::notes::Role::kTeacher, false},
      {"student1", "1", "李同学", qz::notes::Role::kStudent, false}};
  store.AddSchool("1", "示范学校");
  for (int i = 0; i < 3; ++i) {
    std::string password = args.passwords[i];
    if (password.empty() && from_file.contains(kFileNames[i])) password = from_file[kFileNames[i]];
    if (password.empty()) {
      // getenv returns null for an unset variable, and a std::string must not be built from null.
      const char* from_environment = std::getenv(kEnvironment[i]);
      password = from_environment ? from_environment : "";
    }
    // No account is stored with an empty password; the message names the user id that lacks one.
    if (password.empty()) Fail(std::string("--seed needs a password for ") + users[i].user_id);
    store.PutUser(users[i], password);
  }
}

// Global because a signal handler is a plain function pointer and cannot capture main's local
// server.
qz::notes::GuardedServer* g_server = nullptr;

}  // namespace

int main(int argc, char** argv) {
  Arguments args = Parse(argc, argv);
  try {
    // The port first: a service that cannot listen (another one already does) changes nothing.
    qz::notes::GuardedServer server;
    // The returned port is the one in use, which differs from args.port when 0 was asked for; the
    // public address, the port file and the start message below all need it.
    const int port = qz::notes::BindServer(server, args.host, args.port);
    if (port <= 0) {
      std::cerr << "qz-notes-service: cannot listen on " << args.host << ":" << args.port << "\n";
      return 1;
    }
    // Must come before the store is opened, because notes.db lives in this folder.
    qz::notes::CreatePrivateFolder(args.options.data_dir);
    qz::notes::NoteStore store((args.options.data_dir / "notes.db").string(),
                               std::chrono::hours(args.session_idle_hours));
    if (args.seed) Seed(store, args);
    qz::notes::RequestLog log(args.log);
    args.options.public_url = args.public_url.empty()
                                  ? "http://" + args.host + ":" + std::to_string(port)
                                  : args.public_url;
    qz::notes::NoteService service(store, args.options, log);
    // Needs the constructed service, whose constructor creates the packages folder these files are
    // written to.
    for (const auto& source : args.packages) {
      service.AddPackage(source.package, qz::ReadWholeFile(source.zip_file));
    }
    service.Install(server);
    // Written after the packages are stored and the routes installed, so a process waiting for
    // this file finds a service that is set up.
    if (!args.port_file.empty()) qz::ReplaceFile(args.port_file, std::to_string(port) + "\n");
    std::cout << "qz-notes-service listening on " << args.host << ":" << port << std::endl;
    // Set before the handlers are registered, as they use the pointer without testing it.
    g_server = &server;
    std::signal(SIGTERM, [](int) { g_server->stop(); });
    std::signal(SIGINT, [](int) { g_server->stop(); });
    // Blocks until stop is called, after which main returns 0. The routes refer to the service,
    // and through it to the store and the log, so all of these have to stay alive until this call
    // returns.
    server.listen_after_bind();
  } catch (const std::exception& error) {
    std::cerr << "qz-notes-service: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
