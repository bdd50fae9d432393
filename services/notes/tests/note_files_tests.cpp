/*
 * Checks that the note list and the files in the notes folder still agree after a service was
 * interrupted, killed or raced by a delete. The first test damages the folder by hand between two
 * runs of the harness; the other two run the service as a process of its own, so that it can be
 * killed or held at a chosen point. They compare the ids the service lists with what downloads and
 * with what lies on disk.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>

#include <atomic>
#include <set>
#include <thread>

#include "platform/file_io.h"
#include "services/notes/tests/service_harness.h"
#include "services/notes/tests/service_process.h"

namespace qz::notes::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The ids teacher1's note list holds.
std::set<std::string> ListedIds(httplib::Client client, const std::string& session) {
  // The large page size fetches the list in one request, with no paging to follow.
  const auto res = client.Get(("/plan/getUserNotes.php?teacherid=teacher1&page=1&pagenum=99999&sessionid=" +
                               session).c_str());
  std::set<std::string> ids;
  // No reply looks the same as an empty list, so it shows up as missing ids in the caller's
  // comparison.
  if (!res) return ids;
  const Json list = Json::parse(res->body);
  // The list gives ids as numbers, while upload replies and file names give them as text.
  for (const Json& note : list["cont"]) ids.insert(std::to_string(note["id"].get<long>()));
  return ids;
}

// Temporary files begin with a dot in these tests, so an empty result means that none were left.
std::vector<std::string> HiddenFiles(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with('.')) names.push_back(entry.path().filename());
  }
  return names;
}

// Breaks the folder while the service is stopped, then expects the next start to repair both the
// folder and the list.
TEST(NoteFiles, StartUpRemovesWhatAnInterruptedRunLeft) {
  ServiceHarness service;
  service.Start();
  const std::string session = service.Login("teacher1", kTeacherPassword);
  const std::string kept = service.Upload(session, "teacher1", "", Handout("kept")).substr(3);
  const std::string lost = service.Upload(session, "teacher1", "", Handout("lost")).substr(3);
  service.Stop();

  // A run killed at the wrong moments: one note's file never arrived, writes were cut short,
  // and a deleted note's file stayed.
  const fs::path notes = service.Folder() / "notes";
  const fs::path packages = service.Folder() / "packages";
  // Only the file goes: the note's entry stays behind and has to be dropped by the next start.
  fs::remove(notes / lost);
  for (const fs::path& file : {notes / ".upload-123.tmp", notes / ("." + kept + ".tmp4711"),
                               notes / "..upload-9.tmp.tmp77", packages / ".shapes.zip.tmp5",
                               notes / "987", notes / "keep-me.txt"}) {
    ReplaceFile(file, "partial");
  }

  service.Start();
  EXPECT_EQ(ListedIds(service.Client(), session), std::set<std::string>{kept});
  EXPECT_EQ(service.Client().Get(("/notes/" + kept + "?sessionid=" + session).c_str())->body, Handout("kept"));
  // The answer for an id that has no note, which shows the entry itself is gone and not just
  // hidden from the list.
  EXPECT_EQ(service.Client().Get(("/plan/del.php?id=" + lost + "&sessionid=" + session).c_str())->body,
            "null");
  EXPECT_TRUE(HiddenFiles(notes).empty());
  EXPECT_TRUE(HiddenFiles(packages).empty());
  EXPECT_FALSE(fs::exists(notes / "987"));
  EXPECT_TRUE(fs::exists(notes / "keep-me.txt"));  // not a note file: left alone
  // The four dot files make the first count, 987 is the file without a note, and the note whose
  // file was removed above is the last.
  EXPECT_NE(service.LogText().find("start-up: removed 4 temporary files, 1 files of deleted notes and 1 notes"),
            std::string::npos) << service.LogText();
}

// The service killed (SIGKILL) again and again while teachers upload: after each restart every
// listed note downloads, every acknowledged upload is listed, and no temporary file is left.
TEST(NoteFiles, KilledDuringUploadsListsOnlyNotesWithTheirFiles) {
  // Never started; it only lends its folder to the processes below.
  ServiceHarness folder;
  const fs::path data = folder.Folder() / "data";
  const std::vector<std::string> passwords = {
      std::string("QZ_NOTES_TEACHER_PASSWORD=") + kTeacherPassword, "QZ_NOTES_ADMIN_PASSWORD=a",
      "QZ_NOTES_STUDENT_PASSWORD=s"};
  // Filled by the uploader threads under the mutex; the main thread reads it without the lock only
  // after they have been joined.
  std::set<std::string> acknowledged;
  std::mutex acknowledged_mutex;
  std::string session;
  constexpr int kKills = 6;
  constexpr int kUploaders = 6;
  // Seven rounds for six kills: the last one only checks what the sixth kill left behind.
  for (int kill = 0; kill <= kKills; ++kill) {
    ServiceProcess process(data, kill == 0 ? std::vector<std::string>{"--seed"} : std::vector<std::string>{},
                           passwords);
    ASSERT_TRUE(process.Ready()) << process.StandardError();
    // Logged in once, so the same session must also outlive the kills.
    if (session.empty()) session = Login(process.Client(), "teacher1", kTeacherPassword);
    ASSERT_FALSE(session.empty());

    const std::set<std::string> listed = ListedIds(process.Client(), session);
    for (const std::string& id : listed) {
      const auto res = process.Client().Get(("/notes/" + id + "?sessionid=" + session).c_str());
      ASSERT_TRUE(res);
      EXPECT_EQ(res->status, 200) << "note " << id << " is listed without its file";
      // These four bytes open a ZIP file's first entry, so an empty file or an error text fails
      // here.
      EXPECT_TRUE(res->body.starts_with("PK\x03\x04")) << id;
    }
    // Checked one way only: a note stored just before the kill may be listed although its reply
    // never reached the uploader.
    for (const std::string& id : acknowledged) EXPECT_TRUE(listed.contains(id)) << "acknowledged note " << id << " lost";
    EXPECT_TRUE(HiddenFiles(data / "notes").empty());
    if (kill == kKills) break;

    std::atomic<bool> stop = false;
    std::atomic<int> answered = 0;
    std::vector<std::thread> uploaders;
    for (int u = 0; u < kUploaders; ++u) {
      uploaders.emplace_back([&, u] {
        for (int i = 0; !stop; ++i) {
          const std::string reply = Upload(process.Client(), session, "teacher1", "",
                                           Handout("note " + std::to_string(u) + "/" + std::to_string(i) +
                                                   std::string(20000, 'x')));
          // Requests cut off by the kill end up here, and the thread keeps trying until stop is
          // set.
          if (!reply.starts_with("ok`")) continue;
          std::lock_guard lock(acknowledged_mutex);
          acknowledged.insert(reply.substr(3));
          ++answered;
        }
      });
    }
    // Killed while uploads are in flight, once a few have gone through.
    EXPECT_TRUE(WaitUntil([&] { return answered >= 3 * kUploaders; }));
    // The signal comes before stop, so the uploaders are still sending when it lands; the other
    // order would let them finish first.
    process.Kill(SIGKILL);
    stop = true;
    // The threads use process and other locals of this round by reference, so they must end before
    // the round does.
    for (std::thread& uploader : uploaders) uploader.join();
  }
}


// An upload replacing a note that is deleted after the upload looked it up and checked its file
// (the hold-upload fault holds it there until the delete) is answered as for a note that does not
// exist, and places no file: the notes folder keeps exactly the files of the listed notes.
TEST(NoteFiles, AnUploadWhoseNoteIsDeletedMeanwhileIsAnsweredAsMissingAndPlacesNoFile) {
  ServiceHarness folder;
  const fs::path data = folder.Folder() / "data";
  ServiceProcess process(data, {"--seed", "--fault", "hold-upload"},
                         {std::string("QZ_NOTES_TEACHER_PASSWORD=") + kTeacherPassword,
                          "QZ_NOTES_ADMIN_PASSWORD=a", "QZ_NOTES_STUDENT_PASSWORD=s"});
  ASSERT_TRUE(process.Ready()) << process.StandardError();
  const std::string session = Login(process.Client(), "teacher1", kTeacherPassword);
  ASSERT_FALSE(session.empty());
  const std::string kept = Upload(process.Client(), session, "teacher1", "", Handout("kept")).substr(3);
  const std::string id = Upload(process.Client(), session, "teacher1", "", Handout("first")).substr(3);
  ASSERT_EQ(ListedIds(process.Client(), session), (std::set<std::string>{kept, id}));

  std::string reply;
  // A jthread joins when destroyed, so a failed ASSERT below can leave the test early; reply is
  // declared first and outlives it.
  std::jthread upload([&] { reply = Upload(process.Client(), session, "teacher1", id, Handout("second")); });
  const std::string held = "upload of note " + id + " is held";
  // Deleting before this message appears could beat the upload's own look-up, and the test would
  // then pass without meeting the race.
  ASSERT_TRUE(WaitUntil([&] { return process.LogText().find(held) != std::string::npos; }));
  const auto deleted = process.Client().Get(("/plan/del.php?id=" + id + "&sessionid=" + session).c_str());
  ASSERT_TRUE(deleted);
  EXPECT_EQ(deleted->body, "ok");
  upload.join();
  EXPECT_EQ(reply, "null`" + id);

  EXPECT_EQ(ListedIds(process.Client(), session), std::set<std::string>{kept});
  std::set<std::string> files;
  // Hidden files are counted too, so a temporary file left by the refused upload would fail the
  // comparison.
  for (const auto& entry : fs::directory_iterator(data / "notes")) files.insert(entry.path().filename());
  EXPECT_EQ(files, std::set<std::string>{kept});
}

}  // namespace
}  // namespace qz::notes::test
