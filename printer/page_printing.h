#pragma once

class QPrinter;
class QTextDocument;

namespace qz {

// The margin of every side of a printed HTML page, in millimetres.
inline constexpr double kPageMarginMm = 4.0;

// Lays the document out on A4 pages (the printer's orientation, 4 mm margins) and prints the
// pages within the printer's page range (all when it sets none) as one print document, repeated
// for the copies a printer does not make itself. Pre-condition: the printer is set up for the
// job. Returns the number of pages printed; PrintJobError when the printer fails.
int PrintOnA4(QTextDocument& document, QPrinter& printer);

}  // namespace qz
