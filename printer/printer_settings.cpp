/*
 * Fetches the setting anew on each call, with a fallback text.
 */
#include "printer/printer_settings.h"

#include "platform/settings.h"

namespace qz::settings {

std::string PrintLocation() { return Get("QZ_PRINT_LOCATION", "对局记录"); }

}  // namespace qz::settings
