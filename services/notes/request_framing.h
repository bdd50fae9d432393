#pragma once
// How a request's head frames its body, judged before the library reads the request.
#include <string_view>

namespace qz::notes {

// True unless the head's Content-Length fields leave the body's length unclear: a value that is
// not one decimal number (a list, even of equal numbers, is refused too), fields whose values differ,
// a blank between the field's name and its colon, or a field line ended by LF alone. HTTP/1.1 asks
// a server to refuse such a request: a proxy in front could take another value than the library
// does (it takes the first, and skips lines ended by LF alone), and pass a second request hidden
// in what it counts as the body. `head` is the request line and the header lines.
[[nodiscard]] bool HasClearLength(std::string_view head);

}  // namespace qz::notes
