// Paper sizes, print scales and where a drawing lands on its sheet.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "print/print.hpp"

namespace pictor {

namespace {

// Turns the words a print is ordered with into numbers and works out one placement from them. A
// paper name and a scale text each become a value or nothing, letter case ignored. Those values
// and the drawing's extents give a layout that lands the middle of the drawing on the middle of
// the sheet. A last check applies that layout to the same extents, so it needs the paper the
// layout was made for.
bool equal_ignoring_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// A whole plain decimal number greater than 0 and finite.
std::optional<double> positive_number(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  // The number must reach the end of the text, so "50mm" gives nothing; the negated test against 0
  // refuses NaN as well.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || !(value > 0)) return {};
  return value;
}

}  // namespace

std::optional<Paper> paper_named(const std::string& name) {
  struct Sheet {
    const char* name;
    Paper portrait;
  };
  static constexpr Sheet SHEETS[] = {{"A4", {210, 297}}, {"A3", {297, 420}},  {"A2", {420, 594}},
                                     {"A1", {594, 841}}, {"A0", {841, 1189}}, {"Letter", {215.9, 279.4}}};
  static const std::string LANDSCAPE = "-landscape";
  // A bare "-landscape" is not longer than the suffix, so it stays whole and matches no sheet.
  const bool turned =
      name.size() > LANDSCAPE.size() && equal_ignoring_case(name.substr(name.size() - LANDSCAPE.size()), LANDSCAPE);
  const std::string sheet = turned ? name.substr(0, name.size() - LANDSCAPE.size()) : name;
  for (const Sheet& s : SHEETS)
    if (equal_ignoring_case(sheet, s.name)) return turned ? Paper{s.portrait.height, s.portrait.width} : s.portrait;
  return {};
}

std::optional<PrintScale> print_scale_named(const std::string& text) {
  if (equal_ignoring_case(text, "fit")) return PrintScale{};
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return {};
  const std::optional<double> paper = positive_number(text.substr(0, colon));
  const std::optional<double> drawing = positive_number(text.substr(colon + 1));
  if (!paper || !drawing) return {};
  const double per_unit = *paper / *drawing;
  // Two good numbers can still overflow or sink to 0 when divided, and 0 would be taken for fit.
  // "1:50" gives 0.02.
  if (!std::isfinite(per_unit) || !(per_unit > 0)) return {};
  return PrintScale{per_unit};
}

PageLayout lay_out_page(qv::Point lower_left, qv::Point upper_right, const Paper& paper, const PrintScale& scale) {
  // Negated so that a NaN corner counts as empty too.
  const bool empty = !(lower_left.x <= upper_right.x && lower_left.y <= upper_right.y);
  // Halves first, so that extents as wide as doubles reach keep a finite middle.
  const qv::Point centre =
      empty ? qv::Point{0, 0} : qv::Point{lower_left.x / 2 + upper_right.x / 2, lower_left.y / 2 + upper_right.y / 2};
  const qv::Point paper_centre{paper.width / 2, paper.height / 2};
  if (scale.paper_per_unit > 0) return {scale.paper_per_unit, centre, paper_centre};
  // The side that fills its room first decides; a flat drawing has one side to fill.
  double per_unit = INFINITY;
  const double across = upper_right.x - lower_left.x, up = upper_right.y - lower_left.y;
  if (!empty && across > 0) per_unit = (paper.width - 2 * PRINT_MARGIN) / across;
  // 380 by 100 units on A4: the smaller of 190 / 380 and 277 / 100, so 0.5.
  if (!empty && up > 0) per_unit = std::min(per_unit, (paper.height - 2 * PRINT_MARGIN) / up);
  // Also catches extents so wide that their difference overflows, and paper with no room between
  // its margins.
  if (!std::isfinite(per_unit) || !(per_unit > 0)) per_unit = 1;
  return {per_unit, centre, paper_centre};
}

bool lies_on_sheet(const PageLayout& layout, qv::Point lower_left, qv::Point upper_right, const Paper& paper) {
  auto across = [&](double x) { return layout.paper_centre.x + (x - layout.centre.x) * layout.paper_per_unit; };
  auto up = [&](double y) { return layout.paper_centre.y + (y - layout.centre.y) * layout.paper_per_unit; };
  // Rounding must not call a drawing fitted to its sheet larger than it.
  const double slack = 1e-9 * std::max(paper.width, paper.height);
  return across(lower_left.x) >= -slack && across(upper_right.x) <= paper.width + slack && up(lower_left.y) >= -slack &&
         up(upper_right.y) <= paper.height + slack;
}

}  // namespace pictor
