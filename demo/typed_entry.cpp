// What a typed answer means: a decimal number, or a point as x,y, x y, @dx,dy, d<a or @d<a.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>

#include "demo.hpp"

namespace qv::demo {

namespace {

// The cast matters because isdigit is undefined for a negative char, which a byte above 127 can
// be.
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  // Text of blanks alone ends here, since substr would throw if it started at npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// A sign, digits with at most one point among or after them, and an exponent: nothing else.
bool decimal_form(const std::string& s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  for (; i < s.size() && digit(s[i]); ++i) ++digits;
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && digit(s[i]); ++i) ++digits;
  // This passes "5." and ".5" but stops "+", "." and words such as "inf" or "nan", which strtod
  // would accept.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponent_digits = 0;
    for (; i < s.size() && digit(s[i]); ++i) ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  // Leftover characters fail the form: "0x10" stops at the x with i at 1 of 4.
  return i == s.size();
}

// Sets value only on success and reason only on failure.
bool number_of(const std::string& text, double& value, std::string& reason) {
  const std::string s = trimmed(text);
  if (s.empty()) {
    reason = "Type a number";
    return false;
  }
  if (!decimal_form(s)) {
    reason = "Not a number: " + s;
    return false;
  }
  // The form is plain decimal, so strtod reads all of it; a number too small for a double is 0.
  const double number = std::strtod(s.c_str(), nullptr);
  // strtod turns 1e999 into infinity, which fails this comparison.
  if (!(std::abs(number) <= std::numeric_limits<double>::max())) {
    reason = "Number too large: " + s;
    return false;
  }
  value = number;
  return true;
}

// Two numbers apart by a comma (blanks around it allowed) or by blanks alone.
bool pair_of(const std::string& text, double& a, double& b, std::string& reason) {
  const std::string s = trimmed(text);
  size_t split = s.find(',');
  // Without a comma split is npos and this sum wraps to 0, but the branch below then replaces
  // both.
  size_t rest = split + 1;
  if (split == std::string::npos) {
    split = s.find_first_of(" \t");
    // Leaves reason alone, so the list of point forms set by typed_point stands. A half that is no
    // number, like "2,3" in "1,2,3", gets number_of's own message instead.
    if (split == std::string::npos) return false;
    rest = s.find_first_not_of(" \t", split);
  }
  return number_of(s.substr(0, split), a, reason) && number_of(s.substr(rest), b, reason);
}

constexpr const char* POINT_FORMS = "Type a point: x,y or @dx,dy or d<a or @d<a";

bool refused_as_too_long(const char* text, std::string& reason) {
  if (!fills_answer(text)) return false;
  reason = "Too long";
  return true;
}

}  // namespace

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool fills_answer(const std::string& text) { return text.size() >= static_cast<size_t>(pictor::ANSWER_SIZE) - 1; }

bool typed_number(const char* text, double& value, std::string& reason) {
  return !refused_as_too_long(text, reason) && number_of(text, value, reason);
}

// For "12" whole is false and just out.x is set, leaving y to the caller; "12 5" or "@3,4" is read
// as a complete point. Trimming first keeps a trailing blank from counting as a separator.
bool typed_x_or_point(const char* text, const Point& last, Point& out, bool& whole, std::string& reason) {
  whole = trimmed(text).find_first_of(",@< \t") != std::string::npos;
  return whole ? typed_point(text, last, out, reason) : typed_number(text, out.x, reason);
}

bool typed_point(const char* text, const Point& last, Point& out, std::string& reason) {
  if (refused_as_too_long(text, reason)) return false;
  const std::string s = trimmed(text);
  const bool relative = !s.empty() && s[0] == '@';
  const std::string body = relative ? s.substr(1) : s;
  double a = 0, b = 0;
  const size_t angle_mark = body.find('<');
  if (angle_mark != std::string::npos) {
    if (!number_of(body.substr(0, angle_mark), a, reason) || !number_of(body.substr(angle_mark + 1), b, reason))
      return false;
    const Point from = relative ? last : Point{0, 0};
    const qv::CosSin t = qv::cos_sin_of_degrees(b, std::numbers::pi / 180);
    // With last at (2,3), "@10<90" gives (2,13); without the @ it is measured from the origin and
    // gives (0,10).
    out = {from.x + a * t.cos, from.y + a * t.sin};
  } else {
    // Set before parsing, so it may remain after a success: reason means something only when false
    // is returned.
    reason = POINT_FORMS;
    if (!pair_of(body, a, b, reason)) return false;
    out = relative ? Point{last.x + a, last.y + b} : Point{a, b};
  }
  // Two finite numbers can still add up to an infinite coordinate. By now out is overwritten, even
  // when the point is refused.
  if (qv::finite(out)) return true;
  reason = "Point out of range";
  return false;
}

}  // namespace qv::demo
