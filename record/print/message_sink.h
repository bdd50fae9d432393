#pragma once
#include <QString>

// The one way the record model's Qt side tells the user something: a program installs a sink
// that shows a message box, tests install one that records, and without either the message
// goes to standard error.
namespace qz {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Shows text to the user and returns once it has been shown.
  virtual void ShowMessage(const QString& text) = 0;
};

// The process-wide sink: the one installed last, else one that writes to standard error.
[[nodiscard]] MessageSink& Messages();

// Installs sink for the whole process; nullptr restores the standard-error sink. The caller
// keeps ownership and must uninstall it before it is destroyed.
void SetMessageSink(MessageSink* sink);

}  // namespace qz
