// Every command of qv left at each of its requests: by a menu choice, which adds nothing and
// takes no id, and by a button that asks nothing (SVIEW), after which the same request comes
// again and the command ends its round as if nothing had happened.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "e2e/qv_session.hpp"

namespace {

using qv::Point;

enum class Ask { pick, locate, number, point, last_point };

struct Request {
  Ask ask;
  Point at;          // where a pick or a locate clicks, or the point typed for a point step
  const char* text;  // a number's text
};

Request pick(Point at) { return {Ask::pick, at, ""}; }
Request locate(Point at) { return {Ask::locate, at, ""}; }
Request number(const char* text) { return {Ask::number, {}, text}; }
Request point(Point p) { return {Ask::point, p, ""}; }
Request last_point(Point p) { return {Ask::last_point, p, ""}; }

enum class Menu { main, lines, circles };

struct Command {
  const char* name;
  Menu menu;
  const char* item;
  std::vector<Request> requests;  // one round
  size_t repeat_from;             // the request a finished round asks again
  bool marks_points;              // "3 points" marks each point until its round ends
  int change;                     // elements a round adds (or removes)
};

std::ostream& operator<<(std::ostream& out, const Command& c) { return out << c.name; }

// Lines through the axes and a diagonal that closes a triangle with them, and circles of
// radius 3 about (-15, -10) and (15, -10).
const Point ON_X_AXIS{15, 0}, ON_Y_AXIS{0, 15}, ON_DIAGONAL{4, 4};
const Point ON_LEFT_CIRCLE{-15, -7}, ON_RIGHT_CIRCLE{15, -7};

Session& fixture(Session& s) {
  lines_through(s, {{{-20, 0}, {20, 0}}, {{0, -20}, {0, 20}}, {{0, 8}, {8, 0}}});
  return circles_through(s, {{{-12, -10}, {-15, -7}, {-18, -10}}, {{18, -10}, {15, -7}, {12, -10}}});
}

const Command COMMANDS[] = {
    {"Points", Menu::main, "Points", {point({1, 1})}, 0, false, 1},
    {"Delete", Menu::main, "Delete", {pick(ON_DIAGONAL)}, 0, false, -1},
    {"2 pts", Menu::lines, "2 pts", {point({1, 2}), last_point({3, -4})}, 0, false, 1},
    {"Horizontal", Menu::lines, "Horizontal", {point({2, 3}), number("5")}, 0, false, 1},
    {"Vertical", Menu::lines, "Vertical", {point({2, 3}), number("5")}, 0, false, 1},
    {"Parallel", Menu::lines, "Parallel", {pick(ON_X_AXIS), number("5")}, 1, false, 1},
    {"Perp To", Menu::lines, "Perp To", {pick(ON_X_AXIS), last_point({5, 3})}, 1, false, 1},
    {"Tan Arc", Menu::lines, "Tan Arc", {pick(ON_LEFT_CIRCLE), last_point({-5, -6})}, 0, false, 1},
    {"Tan 2 Arcs (lines)", Menu::lines, "Tan 2 Arcs", {pick(ON_LEFT_CIRCLE), pick(ON_RIGHT_CIRCLE)},
     0, false, 1},
    {"3 points", Menu::circles, "3 points", {point({0, 0}), point({0, 2}), last_point({2, 2})}, 0,
     true, 1},
    {"Tan Ln Pt", Menu::circles, "Tan Ln Pt",
     {pick(ON_X_AXIS), last_point({5, 3}), number("5"), locate({5, 6})}, 0, false, 1},
    {"Tan Ln 2 Pts", Menu::circles, "Tan Ln 2 Pts",
     {pick(ON_X_AXIS), point({-5, 2}), last_point({-5, 6}), locate({-2, 4})}, 0, false, 1},
    {"Tan 2 Lines", Menu::circles, "Tan 2 Lines",
     {pick(ON_X_AXIS), pick(ON_Y_AXIS), locate({-3, 3}), number("2")}, 0, false, 1},
    {"Tan 2 Lns Pt", Menu::circles, "Tan 2 Lns Pt",
     {pick(ON_X_AXIS), pick(ON_Y_AXIS), last_point({2, 4}), locate({1, 1})}, 0, false, 1},
    {"Tan 3 Lines", Menu::circles, "Tan 3 Lines",
     {pick(ON_X_AXIS), pick(ON_Y_AXIS), pick(ON_DIAGONAL)}, 0, false, 1},
    {"Tan 2 Arcs (circles)", Menu::circles, "Tan 2 Arcs",
     {pick(ON_LEFT_CIRCLE), pick(ON_RIGHT_CIRCLE), locate({0, -5}), number("20")}, 0, false, 1},
    {"Tan Arc Ln", Menu::circles, "Tan Arc Ln",
     {pick(ON_LEFT_CIRCLE), pick(ON_X_AXIS), locate({-12, -3}), number("4")}, 0, false, 1},
};

Session& start(Session& s, const Command& c) {
  if (c.menu == Menu::lines) s.choose("Lines");
  if (c.menu == Menu::circles) s.choose("Circles");
  return s.choose(c.item);
}

Session& answer(Session& s, const Request& r) {
  switch (r.ask) {
    case Ask::pick:
    case Ask::locate: return s.at(r.at);
    case Ask::number: return s.enter(r.text);
    default: return s.coordinate(r.at);
  }
}

// Whether GET POINT is on screen while request k waits: from a point step until its
// command's last point.
bool get_point_shown(const Command& c, size_t k) {
  bool shown = false;
  for (size_t i = 0; i <= k; ++i) {
    if (c.requests[i].ask == Ask::point || c.requests[i].ask == Ask::last_point) shown = true;
    if (i < k && c.requests[i].ask == Ask::last_point) shown = false;
  }
  return shown;
}

// Leaves the command at request k with the menu on screen, and comes back to MAIN.
Session& leave(Session& s, const Command& c, size_t k) {
  if (get_point_shown(c, k)) s.choose("Return");
  if (c.menu == Menu::lines) return s.choose("Return");
  if (c.menu == Menu::circles) return s.choose("Return");
  // MAIN has no Return: another of its items is taken, and the menu it opens left again.
  if (!get_point_shown(c, k)) s.choose("Lines").choose("Return");
  return s;
}

// A marker placed from MAIN, then the program's own end.
Session& go_on_and_exit(Session& s) {
  return s.choose("Points").coordinate({30, 30}).choose("Return").dump().choose("Exit");
}

std::vector<Expected> as_expected(const Elements& drawing) {
  std::vector<Expected> expected;
  for (const Element& e : drawing) expected.push_back({e.id, {e.type, e.values}});
  return expected;
}

class QvLeavingACommand : public testing::TestWithParam<Command> {
 private:
  TemporaryDirectory directory_;
};

// In one run, the command is started and left at each request in turn; each time the
// drawing is the fixture's (with the marks of the points given so far, for "3 points").
TEST_P(QvLeavingACommand, AMenuChoiceAtAnyRequestAddsNothing) {
  const Command& c = GetParam();
  Session s;
  fixture(s).dump();
  for (size_t k = 0; k < c.requests.size(); ++k) {
    start(s, c);
    for (size_t i = 0; i < k; ++i) answer(s, c.requests[i]);
    leave(s, c, k).dump();
  }
  const Session::Run run = go_on_and_exit(s).run();
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps(), c.requests.size() + 2);
  std::vector<Expected> expected = as_expected(run.drawing(0));
  const long next_id = static_cast<long>(expected.size());
  for (size_t k = 0; k < c.requests.size(); ++k) {
    SCOPED_TRACE("left at request " + std::to_string(k));
    if (c.marks_points)
      for (size_t i = 0; i < k; ++i) expected.push_back({9999, marker(c.requests[i].at)});
    EXPECT_TRUE(drawing_is(run.drawing(k + 1), expected));
  }
  expected.push_back({next_id, marker({30, 30})});
  EXPECT_TRUE(drawing_is(run.drawing(), expected));
  EXPECT_EQ(run.bells(), 0);
  EXPECT_EQ(run.messages(), Lines{});
}

// A round with SVIEW pressed at request k gives what the round gives without it.
TEST_P(QvLeavingACommand, AButtonAtAnyRequestIsAskedAgainAndTheRoundCompletes) {
  const Command& c = GetParam();
  auto round = [&c](size_t button_at) {
    TemporaryDirectory directory;
    Session s;
    start(fixture(s).dump(), c);
    for (size_t i = 0; i < c.requests.size(); ++i) {
      if (i == button_at) s.choose("SVIEW");
      answer(s, c.requests[i]);
    }
    return go_on_and_exit(leave(s, c, c.repeat_from)).run();
  };
  const Session::Run plain = round(c.requests.size());
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(plain.drawing().size(), plain.drawing(0).size() + 1 + c.change) << testing::PrintToString(plain.drawing());
  for (size_t k = 0; k < c.requests.size(); ++k) {
    SCOPED_TRACE("SVIEW at request " + std::to_string(k));
    const Session::Run run = round(k);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(drawing_is(run.drawing(), as_expected(plain.drawing())));
    EXPECT_EQ(run.bells(), 0);
    EXPECT_EQ(run.messages(), Lines{});
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, QvLeavingACommand, testing::ValuesIn(COMMANDS),
                         [](const testing::TestParamInfo<Command>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
