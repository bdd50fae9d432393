// LumoraTool's entry: one copy per user, then the editor or note-list mode by the first argument.
#include <QApplication>
#include <QCoreApplication>
#include <QStandardPaths>

#include "boardview/picture_set.h"
#include "editor/startup/application_setup.h"
#include "editor/startup/command_line.h"
#include "editor/startup/file_association.h"
#include "editor/startup/lumora_start.h"
#include "editor/startup/single_instance.h"
#include "editor/startup/start_mode.h"
#include "editor/startup/startup_duties.h"
#include "platform/program_help.h"

using namespace qz;

int main(int argc, char** argv) {
  // Answered before any window or display is asked for.
  if (AnswerHelp(argc, argv, startup::kUsage)) return 0;
  // The argument may carry a password: keep a copy, then take it out of the process list.
  const QString argument = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (argc > 1) startup::HideCredentials(argv[1]);

  QApplication app(argc, argv);
  startup::SetUpApplication(app);

  startup::InstanceClaim claim;
  if (!startup::EnsureOnlyInstance(claim)) return 0;

  // Boards find their pictures in the packages beside the program in every mode (the note list's
  // viewer shows boards too); the editor modes' duties set the same folder.
  SetPicturePackageFolder(QCoreApplication::applicationDirPath().toStdString() + "/");

  // The editor modes run the program-wide duties first; their result lives as long as the program.
  startup::StartupDutyResult duties;
  const auto run_duties = [&duties, &argument] {
    const QString program = QCoreApplication::applicationFilePath();
    const auto associate = [program] {
      (void)startup::RegisterFileAssociation(program, startup::UserDataHome(), startup::UserConfigHome());
    };
    duties = startup::RunStartupDuties(QCoreApplication::applicationDirPath(), argument, {associate, {}});
  };
  // The shape packages are downloaded into the user's data folder (the program's may be read-only).
  startup::LumoraStartHost host(notelist::NoteFolders::InDocuments(), run_duties, [] { QCoreApplication::exit(1); },
                                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  if (!startup::Start(argument, host)) return 1;
  return QApplication::exec();
}
