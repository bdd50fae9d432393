#pragma once
// The request traces of the web controller ("qz.web"): debug lines, off unless enabled, e.g.
// QT_LOGGING_RULES="qz.web.debug=true". Messages for the user without a handler are warnings.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcWeb)
