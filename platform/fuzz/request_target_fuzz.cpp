// libFuzzer target: request targets as a client sends them into the query reading the note
// service uses (fields split as received, names and values decoded) and the log's redaction.
// Nothing may crash, and no value of a field whose decoded name is a secret may reach the log.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/url_query.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string target(reinterpret_cast<const char*>(data), size);
  for (const qz::QueryField& field : qz::SplitQuery(target)) {
    (void)qz::FormDecode(field.name);
    (void)qz::FormDecode(field.value);
  }
  const std::string logged = qz::RedactTarget(target);
  for (const qz::QueryField& field : qz::SplitQuery(logged)) {
    if (qz::IsSecretField(qz::FormDecode(field.name)) && field.has_value && field.value != "***") {
      std::abort();
    }
  }
  return 0;
}
