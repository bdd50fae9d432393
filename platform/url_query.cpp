/*
 * Splits the query of a request target into raw fields, decodes form text and masks secret values.
 * RedactTarget ties these together: it copies the text up to "?", takes the fields from SplitQuery
 * and rebuilds the query, decoding a name only to ask IsSecretField about it.
 */
#include "platform/url_query.h"

namespace qz {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string FormDecode(const std::string& text) {
  std::string out;
  // Decoded bytes are not scanned again: "%2B" gives 2 * 16 + 11 = 43, a "+" that stays a plus.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool IsSecretField(const std::string& name) { return name == "passwd" || name == "sessionid"; }

std::vector<QueryField> SplitQuery(const std::string& target) {
  std::vector<QueryField> fields;
  const auto question = target.find('?');
  if (question == std::string::npos) return fields;
  size_t start = question + 1;
  while (start < target.size()) {
    size_t end = target.find('&', start);
    if (end == std::string::npos) end = target.size();
    const std::string pair = target.substr(start, end - start);
    const auto equals = pair.find('=');
    // Only the first "=" separates, so "a=b=c" has the value "b=c"; has_value tells "b=" from "b".
    fields.push_back(equals == std::string::npos
                         ? QueryField{pair, {}, false}
                         : QueryField{pair.substr(0, equals), pair.substr(equals + 1), true});
    start = end + 1;
  }
  return fields;
}

std::string RedactTarget(const std::string& target) {
  const auto question = target.find('?');
  if (question == std::string::npos) return target;
  std::string out = target.substr(0, question + 1);
  // A flag, since an empty first field leaves out unchanged and still needs its "&" after it.
  bool first = true;
  for (const QueryField& field : SplitQuery(target)) {
    if (!first) out += '&';
    first = false;
    out += field.name;
    if (field.has_value) out += "=" + (IsSecretField(FormDecode(field.name)) ? std::string("***") : field.value);
  }
  return out;
}

}  // namespace qz
