/*
 * Keeps the process-wide pointer to the current message sink and falls back to a standard-error
 * sink, built on first use, while that pointer is null.
 */
#include "record/print/message_sink.h"

#include <atomic>
#include <cstdio>

namespace qz {
namespace {

class StderrSink final : public MessageSink {
 public:
  void ShowMessage(const QString& text) override {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  }
};

StderrSink& DefaultSink() {
  static StderrSink sink;
  return sink;
}

// Not owned; null selects the fallback.
std::atomic<MessageSink*> installed{nullptr};

}  // namespace

MessageSink& Messages() {
  MessageSink* sink = installed.load();
  return sink ? *sink : DefaultSink();
}

void SetMessageSink(MessageSink* sink) { installed.store(sink); }

}  // namespace qz
