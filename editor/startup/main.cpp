// LumoraTool's entry: one copy per user, then the editor or note-list mode by the first argument.
#include <QApplication>
#include <QCoreApplication>

#include <memory>

#include "editor/notelist/note_form.h"
#include "editor/startup/command_line.h"
#include "editor/startup/file_association.h"
#include "editor/startup/placeholder_windows.h"
#include "editor/startup/single_instance.h"
#include "editor/startup/start_mode.h"
#include "editor/startup/startup_duties.h"

namespace {

using namespace qz;

// Opens the windows of each start mode. The editor modes show a stand-in window until the
// editor is wired in; they already run the program-wide start-up duties.
class LumoraStartHost final : public startup::StartModeHost {
 public:
  explicit LumoraStartHost(QString argument) : argument_(std::move(argument)) {}

  void OpenEditorWithFile(const QString& file) override { OpenEditor(file); }
  void OpenEmptyEditor() override { OpenEditor({}); }

  bool StartNoteList(const startup::NoteCredentials& credentials) override {
    form_ = std::make_unique<notelist::TNoteForm>(documents_, notelist::NoteFolders::InDocuments(),
                                                  [] { QCoreApplication::exit(1); });
    if (!form_->LoadData(credentials.user_id, credentials.password)) return false;
    form_->ShowCentred();
    return true;
  }

 private:
  void OpenEditor(const QString& file) {
    const QString program = QCoreApplication::applicationFilePath();
    duties_ = startup::RunStartupDuties(
        QCoreApplication::applicationDirPath(), argument_,
        {[program] { (void)startup::RegisterFileAssociation(program, startup::UserDataHome()); }, {}});
    editor_ = std::make_unique<startup::PlaceholderWindow>(QStringLiteral("讲义工具"));
    editor_->ShowDocument(QStringLiteral("讲义工具"), file);
  }

  QString argument_;
  startup::PlaceholderDocumentHost documents_;
  std::unique_ptr<notelist::TNoteForm> form_;
  std::unique_ptr<startup::PlaceholderWindow> editor_;
  startup::StartupDutyResult duties_;
};

}  // namespace

int main(int argc, char** argv) {
  // The argument may carry a password: keep a copy, then take it out of the process list.
  const QString argument = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (argc > 1) startup::HideCredentials(argv[1]);

  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("qz"));
  QCoreApplication::setApplicationName(QStringLiteral("LumoraTool"));
  QApplication::setQuitOnLastWindowClosed(true);

  startup::InstanceClaim claim;
  if (!startup::EnsureOnlyInstance(claim)) return 0;

  LumoraStartHost host(argument);
  if (!startup::Start(argument, host)) return 1;
  return QApplication::exec();
}
