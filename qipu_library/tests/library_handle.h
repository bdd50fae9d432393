#pragma once
// The library as a host opens it: loaded with dlopen, its exports looked up by name, texts passed
// as the Base64 of their UTF-8 bytes in UTF-16.
#include <dlfcn.h>

#include <string>

#include "platform/base64.h"
#include "platform/text.h"

namespace qz::test {

struct Library {
  Library() : handle(dlopen(QZQIPU_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
  ~Library() {
    if (handle) dlclose(handle);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  template <typename F>
  F* Get(const char* name) const {
    return reinterpret_cast<F*>(dlsym(handle, name));
  }
  void* handle;
};

// A text argument marked Base64.
inline std::u16string Base64Of(const std::string& text) { return Utf8ToUtf16(Base64Encode(text)); }

// The text of a wide result that carries Base64.
inline std::string FromBase64Result(const char16_t* result) { return Base64Decode(Utf16ToUtf8(result)); }

}  // namespace qz::test
