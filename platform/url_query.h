#pragma once
// Query texts of request targets and URLs: splitting as received, and hiding secret values.
#include <string>
#include <vector>

namespace qz {

// One "name=value" field of a request target or URL's query, as received (not decoded).
struct QueryField {
  std::string name;
  std::string value;
  bool has_value = false;  // an "=" was present
};

// The fields of the query after the first "?", in order; none without a "?".
[[nodiscard]] std::vector<QueryField> SplitQuery(const std::string& target);

// Form decoding as web servers do it: "+" is a blank, "%XX" a byte; a "%" without two hex digits
// stays as it is.
[[nodiscard]] std::string FormDecode(const std::string& text);

// Names of query and form fields whose values are secrets (the name decoded).
[[nodiscard]] bool IsSecretField(const std::string& name);

// The request target or URL ("/path?a=1&passwd=x") with the value of every secret field replaced by "***";
// a field is secret when its decoded name is ("pass%77d" as well as "passwd"), as the service reads
// it. The order and encoding of everything else stay as received.
[[nodiscard]] std::string RedactTarget(const std::string& target);

}  // namespace qz
