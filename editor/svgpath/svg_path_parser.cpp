/*
 * Turns SVG path data text into a QPainterPath, together with a segment count and a flag telling
 * whether the whole text was used. A scanner keeps a cursor over the text; the parse loop asks it
 * for a command letter, then for that command's arguments, and appends the result to the path,
 * with arcs first converted to cubic curves. The current point, subpath start, last control point
 * and previous command carry over between commands, since relative, closing and smooth commands
 * depend on them. Bad input doesn't throw: parsing stops there and the path built so far is
 * returned as incomplete.
 */
#include "editor/svgpath/svg_path_parser.h"

#include <QTransform>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace qz::editor {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Holds a view, not a copy, so the text must outlive the scanner. Reads that fail may still have
// skipped separators, but never consume part of a token.
class PathScanner {
 public:
  explicit PathScanner(std::string_view data) : data_(data) {}

  void SkipSeparators() {
    while (pos_ < data_.size() && (IsSpace(data_[pos_]) || data_[pos_] == ',')) ++pos_;
  }
  void SkipSpaces() {
    while (pos_ < data_.size() && IsSpace(data_[pos_])) ++pos_;
  }
  // Skips spaces but not commas, so a trailing comma as in "M0 0," is not the end and makes the
  // parse incomplete.
  [[nodiscard]] bool AtEnd() {
    SkipSpaces();
    return pos_ >= data_.size();
  }
  // The next command letter, or none when a number follows (an implicit repeat).
  std::optional<char> Command() {
    SkipSeparators();
    if (pos_ < data_.size() && std::string_view("MmLlHhVvCcSsQqTtAaZz").find(data_[pos_]) != std::string_view::npos) {
      return data_[pos_++];
    }
    return std::nullopt;
  }
  // Looks at one character only: a lone "-" passes here and is then refused by Number().
  [[nodiscard]] bool NumberFollows() {
    SkipSeparators();
    if (pos_ >= data_.size()) return false;
    const char c = data_[pos_];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
  }
  // An SVG number: sign, digits, fraction, exponent; "1.5.5" is two numbers.
  std::optional<double> Number() {
    SkipSeparators();
    const std::size_t start = pos_;
    std::size_t p = pos_;
    if (p < data_.size() && (data_[p] == '-' || data_[p] == '+')) ++p;
    const std::size_t digitsStart = p;
    while (p < data_.size() && data_[p] >= '0' && data_[p] <= '9') ++p;
    // Digits on either side of the point are enough: ".5" and "5." are numbers, "." is not.
    bool digits = p > digitsStart;
    if (p < data_.size() && data_[p] == '.') {
      ++p;
      const std::size_t fraction = p;
      while (p < data_.size() && data_[p] >= '0' && data_[p] <= '9') ++p;
      digits = digits || p > fraction;
    }
    if (!digits) return std::nullopt;
    // The exponent is taken only if digits follow it; in "1e" the number is 1 and the "e" stays
    // unread.
    if (p < data_.size() && (data_[p] == 'e' || data_[p] == 'E')) {
      std::size_t e = p + 1;
      if (e < data_.size() && (data_[e] == '-' || data_[e] == '+')) ++e;
      const std::size_t expDigits = e;
      while (e < data_.size() && data_[e] >= '0' && data_[e] <= '9') ++e;
      if (e > expDigits) p = e;
    }
    std::string text(data_.substr(start, p - start));
    // std::from_chars accepts a leading minus but not a plus, hence the copy that can be trimmed.
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Values beyond the range of a double, such as "1e999", are refused. The cursor moves only
    // after this check.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    pos_ = p;
    return value;
  }
  // An arc flag: a single "0" or "1", which needs no separator after it.
  std::optional<bool> Flag() {
    SkipSeparators();
    // Reads one character, so "0110 10" in an arc gives the flags 0 and 1, then the point 10, 10.
    if (pos_ < data_.size() && (data_[pos_] == '0' || data_[pos_] == '1')) return data_[pos_++] == '1';
    return std::nullopt;
  }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

// Appends an elliptical arc from the current point to `to`, as cubic curves of at most 90°;
// returns the number of segments appended.
int ArcTo(QPainterPath& path, double rx, double ry, double rotation, bool largeArc, bool sweep, QPointF to) {
  const QPointF from = path.currentPosition();
  if (from == to) return 0;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) {
    path.lineTo(to);
    return 1;
  }
  const double phi = rotation * M_PI / 180, cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  // Half the chord, turned into the ellipse's own axes. With the chord's midpoint as origin, the
  // arc starts at (x1, y1) and ends at (-x1, -y1).
  const double dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
  const double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
  // Above 1, the radii are too short to reach both ends and are scaled up just enough. From (0,0)
  // to (20,0) with radii 5, lambda is 100/25 = 4, so both become 10.
  const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  // Rounding can push the numerator slightly below zero after scaling; clamping keeps the square
  // root from giving NaN.
  double factor = denominator == 0 ? 0 : std::sqrt(std::max(0.0, numerator / denominator));
  // Two ellipses fit the endpoints; the sign selects the centre that matches both flags.
  if (largeArc == sweep) factor = -factor;
  const double cx1 = factor * rx * y1 / ry, cy1 = -factor * ry * x1 / rx;
  const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
  const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;
  const auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double theta1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
  double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
  // atan2 gives the shorter turn, so a full turn is added or removed to match the sweep direction:
  // -90° with sweep set becomes 270°.
  if (!sweep && delta > 0) delta -= 2 * M_PI;
  if (sweep && delta < 0) delta += 2 * M_PI;
  // Radii or distances near the limits of a double overflow on the way: draw the chord instead.
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(theta1) || !std::isfinite(delta) ||
      !std::isfinite(rx) || !std::isfinite(ry)) {
    path.lineTo(to);
    return 1;
  }
  // The small tolerance keeps rounding from adding a curve: a half turn stays at 2 segments.
  const int segments = static_cast<int>(std::ceil(std::fabs(delta) / (M_PI / 2) - 1e-9));
  const double step = delta / std::max(segments, 1);
  // Control handle length on the unit circle, about 0.5523 for a 90° step.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  // Maps a unit circle point, shifted by (ox, oy), onto the ellipse: scale, rotate, then move to
  // the centre.
  const auto point = [&](double t, double ox, double oy) {
    const double ex = rx * (std::cos(t) + ox), ey = ry * (std::sin(t) + oy);
    return QPointF(cx + cosPhi * ex - sinPhi * ey, cy + sinPhi * ex + cosPhi * ey);
  };
  double t = theta1;
  for (int i = 0; i < segments; ++i) {
    const double next = t + step;
    const QPointF c1 = point(t, -k * std::sin(t), k * std::cos(t));
    const QPointF c2 = point(next, k * std::sin(next), -k * std::cos(next));
    // The last curve ends exactly on the requested point, so rounding doesn't build up across
    // commands.
    const QPointF end = i + 1 == segments ? to : point(next, 0, 0);
    path.cubicTo(c1, c2, end);
    t = next;
  }
  return segments;
}

}  // namespace

ParsedSvgPath ParseSvgPathData(std::string_view data, std::uint64_t maxSegments) {
  ParsedSvgPath result;
  QPainterPath& path = result.path;
  PathScanner in(data);
  QPointF current, subpathStart, lastControl;
  char previous = 0, command = 0;
  bool haveMove = false;

  // Set last: on an empty path the fill rule would add a moveto of its own.
  const auto finish = [&](bool complete) {
    result.complete = complete;
    if (!path.isEmpty()) path.setFillRule(Qt::WindingFill);
    return result;
  };
  const auto fail = [&] { return finish(false); };
  while (!in.AtEnd()) {
    // Without a letter the previous command repeats: "M0 0 10 0 10 10" is one moveto and two
    // linetos. Numbers straight after a close are an error.
    if (const auto letter = in.Command()) {
      command = *letter;
    } else if (command == 0 || command == 'Z' || command == 'z' || !in.NumberFollows()) {
      return fail();
    } else if (command == 'M') {
      command = 'L';  // pairs after a moveto are linetos
    } else if (command == 'm') {
      command = 'l';
    }
    if (!haveMove && command != 'M' && command != 'm') return fail();
    const bool relative = command >= 'a';
    // Fixed before the arguments are read, so every pair of a relative curve is measured from the
    // command's starting point.
    const QPointF origin = relative ? current : QPointF();
    const auto pointArg = [&]() -> std::optional<QPointF> {
      const auto x = in.Number();
      if (!x) return std::nullopt;
      const auto y = in.Number();
      if (!y) return std::nullopt;
      const QPointF p = origin + QPointF(*x, *y);
      // Two finite numbers can still add up to infinity, which must not reach the path.
      if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return std::nullopt;
      return p;
    };
    std::uint64_t added = 1;  // segments
    const char upper = static_cast<char>(relative ? command - 32 : command);
    switch (upper) {
      case 'M': {
        const auto p = pointArg();
        if (!p) return fail();
        path.moveTo(*p);
        current = subpathStart = *p;
        haveMove = true;
        break;
      }
      case 'L': {
        const auto p = pointArg();
        if (!p) return fail();
        path.lineTo(*p);
        current = *p;
        break;
      }
      case 'H': {
        const auto x = in.Number();
        if (!x) return fail();
        if (!std::isfinite(*x + origin.x())) return fail();
        current.setX(*x + origin.x());
        path.lineTo(current);
        break;
      }
      case 'V': {
        const auto y = in.Number();
        if (!y) return fail();
        if (!std::isfinite(*y + origin.y())) return fail();
        current.setY(*y + origin.y());
        path.lineTo(current);
        break;
      }
      case 'C': {
        // Each read depends on the one before, so nothing more is consumed after the first
        // failure.
        const auto c1 = pointArg(), c2 = c1 ? pointArg() : std::nullopt, p = c2 ? pointArg() : std::nullopt;
        if (!p) return fail();
        path.cubicTo(*c1, *c2, *p);
        lastControl = *c2;
        current = *p;
        break;
      }
      case 'S': {
        const auto c2 = pointArg(), p = c2 ? pointArg() : std::nullopt;
        if (!p) return fail();
        const bool follows = std::string_view("CcSs").find(previous) != std::string_view::npos;
        // Mirrors the last control point through the current point: (8,4) around (10,0) gives
        // (12,-4). After a command that isn't cubic, the current point itself is used.
        const QPointF c1 = follows ? 2 * current - lastControl : current;
        path.cubicTo(c1, *c2, *p);
        lastControl = *c2;
        current = *p;
        break;
      }
      case 'Q': {
        const auto c = pointArg(), p = c ? pointArg() : std::nullopt;
        if (!p) return fail();
        path.quadTo(*c, *p);
        lastControl = *c;
        current = *p;
        break;
      }
      case 'T': {
        const auto p = pointArg();
        if (!p) return fail();
        const bool follows = std::string_view("QqTt").find(previous) != std::string_view::npos;
        const QPointF c = follows ? 2 * current - lastControl : current;
        path.quadTo(c, *p);
        // Stores the derived control point, so a run of T commands keeps reflecting.
        lastControl = c;
        current = *p;
        break;
      }
      case 'A': {
        const auto rx = in.Number(), ry = rx ? in.Number() : std::nullopt;
        const auto rotation = ry ? in.Number() : std::nullopt;
        const auto large = rotation ? in.Flag() : std::nullopt;
        const auto sweep = large ? in.Flag() : std::nullopt;
        const auto p = sweep ? pointArg() : std::nullopt;
        if (!p) return fail();
        // An arc counts as the curves it really added, or 0 when it ends where it starts.
        added = static_cast<std::uint64_t>(ArcTo(path, *rx, *ry, *rotation, *large, *sweep, *p));
        current = *p;
        break;
      }
      case 'Z': {
        path.closeSubpath();
        // A relative command after a close is measured from the subpath's start.
        current = subpathStart;
        break;
      }
      default:
        return fail();
    }
    result.segments += added;
    // Checked after drawing, so the command that crosses the limit remains in the returned path.
    if (result.segments > maxSegments) return fail();
    previous = command;
  }
  return finish(true);
}

}  // namespace qz::editor
