/*
 * Tries for a per-user lock file and turns the outcome into a go or stop for the caller.
 */
#include "editor/startup/single_instance.h"

#include <QDir>
#include <QStandardPaths>

#include "editor/core/dialog_service.h"

namespace qz::startup {

InstanceClaim ClaimSingleInstance() {
  InstanceClaim claim;
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) return claim;
  auto lock = std::make_unique<QLockFile>(QDir(folder).filePath("lumoratool.lock"));
  lock->setStaleLockTime(0);  // a lock is stale only when its process is gone
  if (lock->tryLock(0)) {
    claim.lock = std::move(lock);
  } else {
    // Only this error means another process holds the lock; other failures, such as missing
    // rights, leave the flag false.
    claim.another_running = lock->error() == QLockFile::LockFailedError;
  }
  return claim;
}

bool EnsureOnlyInstance(InstanceClaim& claim) {
  // QLockFile unlocks when destroyed, so the caller must keep the claim for as long as the program
  // runs.
  claim = ClaimSingleInstance();
  if (!claim.another_running) return true;
  editor::DialogService::Current().Inform(QString::fromUtf8(kSecondInstanceMessage),
                                          QString::fromUtf8(kSecondInstanceCaption));
  return false;
}

}  // namespace qz::startup
