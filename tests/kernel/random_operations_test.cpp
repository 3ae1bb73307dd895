// Long random sequences of Pictor operations with awkward but well-typed arguments: nothing may
// crash, hang or leak (the sanitizers watch), and the store must hold together as the
// inquiries and the dump show it.
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "qv/machine.hpp"
#include "platform/virtual_pc.hpp"
#include "support/fresh_store.hpp"
#include "support/scripted_input.hpp"
#include "support/store_listing.hpp"

using namespace pictor;

namespace {

// Drives the library with seeded random calls and checks the store from outside through its walks,
// lookups and dump. A Choices object supplies each argument, OPERATIONS holds the calls to pick
// from, and the test draws one entry per step. Every twentieth step the walks are compared with
// the lookups; at the end of a run the dump is compared with the walks, and closing has to leave
// both lists empty. Seed and step are put in the trace, so a failure can be found again by running
// the same seed.
constexpr double INF = std::numeric_limits<double>::infinity();

// name() draws from the whole table for opening, deleting and looking up alike, so any entry may
// or may not exist at a given step. The table is small so that operations often meet on the same
// record.
const std::string NAMES[] = {"",
                             "A",
                             "B",
                             "S1",
                             std::string(19, 'n'),
                             std::string(20, 'n'),  // the same structure as the one before
                             std::string(100, 'n'),
                             "never made"};
// Holds signed zeros, infinities and NaN beside finite extremes. 3.4e38 is just below the largest
// float and stays finite when narrowed, while the smallest double becomes zero as a float.
const double NUMBERS[] = {0, -0.0, 1, -1, 0.5, 90, 360, -720, 1e-30, 1e30, -3.4e38, 3.4e38, INF, -INF, NAN,
                         std::numeric_limits<double>::denorm_min()};
// Mixes both ends of the int16_t range with small values, so that range checks are tried from
// below and above.
const int16_t SMALL_NUMBERS[] = {INT16_MIN, -1, 0, 1, 2, 3, 5, 7, 11, 12, 15, 16, INT16_MAX};

// Every choice of a run, drawn from one seeded generator.
class Choices {
 public:
  // The seed alone decides the draws, so the same build repeats a run. Another compiler or
  // standard library may give a different one, as the order of arguments and the distributions are
  // not fixed by the language.
  explicit Choices(uint32_t seed) : random_(seed) {}

  // Gives 0 to n - 1. n has to be at least 1, as the distribution needs its lower bound not to
  // exceed the upper.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  // chance(30) is true for the draws 0 to 29 out of 0 to 99; 0 would never be true and 100 always.
  bool chance(int percent) { return below(100) < percent; }
  template <class T, size_t N>
  const T& one_of(const T (&table)[N]) {
    return table[below(static_cast<int>(N))];
  }

  // The pointer leads into NAMES, which outlives the run, so callers need not copy the text.
  const char* name() { return one_of(NAMES).c_str(); }
  double number() { return chance(20) ? one_of(NUMBERS) : uniform(-100, 100); }
  double size() { return chance(20) ? one_of(NUMBERS) : uniform(0.1, 40); }
  Point point() { return {number(), number()}; }
  // Mostly a point within 0 to 1 across and 0 to 0.8 up, so that many views can be opened; one in
  // ten is any point at all.
  Point ndc() { return chance(10) ? point() : Point{uniform(0, 1), uniform(0, 0.8)}; }
  int16_t small() { return one_of(SMALL_NUMBERS); }
  int16_t switch_value() { return chance(85) ? static_cast<int16_t>(below(2)) : small(); }
  // Apart from the lowest int32_t, ids run from -1 to 4. So few values make deletions and
  // reference changes likely to hit an element drawn earlier.
  int32_t id() { return chance(10) ? std::numeric_limits<int32_t>::min() : below(6) - 1; }

 private:
  double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  std::mt19937 random_;
};

void draw_some_element(Choices& c) {
  Point points[40];
  for (Point& p : points) p = c.point();
  // Gives 0 to 11, or 40, which is the size of points: a count must not go beyond the array.
  const int16_t count = static_cast<int16_t>(c.chance(90) ? c.below(12) : 40);
  switch (c.below(12)) {
    case MARKER: return draw_marker(c.chance(80) ? static_cast<int16_t>(c.below(6)) : c.small(), c.point());
    case LINE: return draw_line(c.point(), c.point());
    case CIRCLE: return draw_circle(c.point(), c.size());
    case ARC: return draw_arc(c.point(), c.size(), c.number(), c.number());
    case RECT: return draw_rectangle(c.point(), c.size(), c.size(), c.chance(50) ? 0 : c.size(), c.number());
    case ELLIPSE: return draw_ellipse(c.point(), c.size(), c.size(), c.number());
    case ARROW: return draw_arrow(c.point(), c.size(), c.size(), c.number());
    case POLYLINE: return draw_polyline(static_cast<int16_t>(c.below(6)), c.switch_value(), count, points);
    case BEZIER: return draw_bezier(points);
    case BSPLINE: return draw_bspline(count, points);
    case TEXT: {
      // Nine in ten texts have 0 to 7 characters, which includes the empty one; the others have
      // 90. The string has to live until the draw call returns, since only its c_str() is passed.
      const std::string text(c.chance(10) ? 90 : c.below(8), c.chance(90) ? 'W' : '\x7f');
      return draw_text(static_cast<int16_t>(c.below(3)), c.point(), text.c_str(), c.size(), c.chance(50) ? 0 : c.size(),
                       c.number());
    }
    default: return draw_reference(c.name(), c.point(), c.number(), c.chance(80) ? c.number() / 50 : c.number());
  }
}

// A walk through a list with changes to the store between its steps.
void walk_while_changing(Choices& c) {
  char name[NAME_SIZE];
  PickEntry entry;
  // The cap ends a walk that would otherwise go on without end, and turns such a fault into
  // something the later checks can see.
  int steps = 0;
  switch (c.below(3)) {
    case 0:
      for (int16_t more = inquire_structures(0, name); more && steps < 20; more = inquire_structures(1, name), ++steps)
        if (c.chance(10)) delete_structure(name);
      break;
    case 1:
      for (int16_t more = inquire_views(0, name); more && steps < 20; more = inquire_views(1, name), ++steps)
        if (c.chance(10)) delete_view(name);
      break;
    default: {
      // Drawn once and kept, because each step of the walk has to name the same view.
      const std::string view = c.name();
      for (int16_t more = inquire_structures_posted_to_view(0, view.c_str(), name); more && steps < 20;
           more = inquire_structures_posted_to_view(1, view.c_str(), name), ++steps)
        if (c.chance(10)) delete_structure(name);
      for (int16_t more = inquire_pick_list(0, entry); more && steps < 40; more = inquire_pick_list(1, entry), ++steps)
        if (c.chance(10)) delete_structure(entry.structure);
    }
  }
}

// A request answered by one click or one typed line; input it never reads, or a request that
// waits on after it, ends with InputEnded instead of a hang.
void request_some_input(Choices& c) {
  NameSet classes = 0;
  // Runs one to three times, since i starts at 0, 1 or 2 and the loop includes 0. The same class
  // may be drawn twice.
  for (int i = c.below(3); i >= 0; --i) name_set_add(classes, static_cast<int16_t>(c.below(4)));
  NameSet types = 0;
  name_set_fill(types);
  // The set is full at this point, so toggling takes one element type out.
  if (c.chance(20)) name_set_toggle(types, static_cast<int16_t>(c.below(12)));
  const std::string script = c.chance(70) ? "click " + std::to_string(c.below(720)) + " " + std::to_string(c.below(480))
                                          : "type some words\nkey Enter";
  InputResponse response;
  try {
    ScriptedInput input(script + "\n");
    // The temporary string of 300 letters lives until the end of this whole call, so its c_str()
    // stays valid while the request runs.
    request_input(classes, types, c.chance(90) ? "Pick" : std::string(300, 'p').c_str(), response);
    // Reached only when the request returned; after InputEnded the response is not looked at.
    if (response.type == PICK) {
      EXPECT_EQ(structure_exists(response.pick.structure), 1);
    }
  } catch (const InputEnded&) {
  }
  // Keys a request did not read would be taken for the next script's own.
  while (qv::platform::machine().key_waiting()) qv::platform::machine().read_key();
}

// Starts over on a machine of some profile, or opens and closes Pictor out of turn.
void restart(Choices& c) {
  switch (c.below(3)) {
    // Replaces the machine and opens again without closing first, so opening has to cope with
    // graphics that may already be open.
    case 0:
      qv::platform::reset_machine({.profile = static_cast<qv::platform::Profile>(c.below(7)), .mouse = c.chance(70)});
      return open_graphics();
    case 1:
      return open_graphics();
    default:
      close_graphics();
      // One time in five Pictor stays closed, and the operations that follow run on it closed
      // until a later restart opens it.
      if (c.chance(80)) open_graphics();
  }
}

using Operation = std::function<void(Choices&)>;

// Each entry is equally likely, so listing one several times gives it more weight:
// draw_some_element fills five places. Deleting everything and restarting are held back by a
// further chance, so that the store has time to grow.
const Operation OPERATIONS[] = {
    [](Choices& c) { open_structure(c.name()); },
    [](Choices& c) { open_structure_immediate(c.name()); },
    [](Choices& c) { close_structure(c.name()); },
    [](Choices& c) { delete_structure(c.name()); },
    [](Choices&) {
      char open[NAME_SIZE];
      if (inquire_open_structure(open)) delete_structure(open);
    },
    [](Choices& c) {
      if (c.chance(10)) delete_all_structures();
    },
    [](Choices& c) { empty_structure(c.name()); },
    [](Choices& c) { change_structure_name(c.name(), c.name()); },
    [](Choices& c) { structure_pickability(c.name(), c.switch_value()); },
    [](Choices& c) { structure_highlight(c.name(), c.switch_value()); },
    [](Choices& c) { structure_visibility(c.name(), c.switch_value()); },
    [](Choices& c) { set_color(c.small()); },
    [](Choices& c) { set_text_color(c.small()); },
    [](Choices& c) { set_line_style(c.chance(80) ? static_cast<int16_t>(c.below(8)) : c.small()); },
    [](Choices& c) { set_line_width(c.chance(90) ? static_cast<int16_t>(c.below(7) - 1) : c.small()); },
    [](Choices& c) { set_interior_style(c.switch_value()); },
    [](Choices& c) { set_element_id(c.id()); },
    draw_some_element,
    draw_some_element,
    draw_some_element,
    draw_some_element,
    draw_some_element,
    [](Choices& c) {
      // One structure placing another, which places it back.
      const std::string a = c.name(), b = c.name();
      // The two names may be equal, and then the structure places itself. Either way the
      // references form a ring that drawing and picking must not follow forever.
      open_structure(a.c_str());
      draw_reference(b.c_str(), c.point(), c.number(), 1);
      open_structure(b.c_str());
      draw_reference(a.c_str(), c.point(), c.number(), 0.5);
    },
    [](Choices& c) {
      Point a = c.ndc(), b = c.ndc();
      open_view(c.name(), a, b, c.small(), c.switch_value());
    },
    [](Choices& c) { post_structure_to_view(c.name(), c.name()); },
    [](Choices& c) { close_view(c.name()); },
    [](Choices& c) { delete_view(c.name()); },
    [](Choices& c) {
      if (c.chance(10)) delete_all_views();
    },
    [](Choices& c) { set_window(c.name(), c.size() * 5, c.size() * 5); },
    [](Choices& c) { pan(c.name(), c.point()); },
    [](Choices& c) {
      Point a = c.point(), b = c.point();
      zoom(c.name(), a, b);
    },
    [](Choices& c) { post_structure_to_view(c.name(), c.name()); },
    [](Choices& c) { post_all_to_view(c.name()); },
    [](Choices& c) { post_to_all_views(c.name()); },
    [](Choices& c) { unpost_structure_from_view(c.name(), c.name()); },
    [](Choices& c) { unpost_all_from_view(c.name()); },
    [](Choices& c) { unpost_from_all_views(c.name()); },
    [](Choices& c) {
      set_class_visibility(c.name(), c.chance(80) ? static_cast<int16_t>(c.below(3)) : c.small(), c.switch_value());
    },
    [](Choices& c) { delete_element(c.name(), c.id()); },
    [](Choices& c) { delete_element_range(c.name(), c.id(), c.id()); },
    [](Choices& c) { change_reference_name(c.name(), c.id(), c.name(), c.name()); },
    [](Choices& c) { change_reference_abs(c.name(), c.name(), c.id(), c.point(), c.number(), c.number() / 50); },
    [](Choices& c) { change_reference_rel(c.name(), c.name(), c.id(), c.point(), c.number(), c.number() / 50); },
    walk_while_changing,
    request_some_input,
    request_some_input,
    [](Choices& c) { set_prompt(c.ndc(), c.small(), c.small()); },
    [](Choices& c) {
      if (c.chance(30)) restart(c);
    },
};

// The view names the inquiries walk through. A walk through a view's postings moves the walk
// through the views, so the names are gathered before any posting is looked at.
Lines view_names() {
  Lines names;
  char name[NAME_SIZE];
  for (int16_t mode = 0; inquire_views(mode, name); mode = 1) names.push_back(name);
  return names;
}

Lines posted_names(const std::string& view) {
  Lines names;
  char name[NAME_SIZE];
  for (int16_t mode = 0; inquire_structures_posted_to_view(mode, view.c_str(), name); mode = 1) names.push_back(name);
  return names;
}

// Every name a walk gives belongs to a record that the lookups find, once.
void expect_consistent_store() {
  const Lines structures = structure_names();
  // A set drops duplicates, so equal sizes below mean that no name was walked twice. The set then
  // serves to check that each posted or open structure is also in the structures list.
  const std::set<std::string> known(structures.begin(), structures.end());
  EXPECT_EQ(known.size(), structures.size());
  for (const std::string& s : structures) EXPECT_EQ(structure_exists(s.c_str()), 1) << s;
  const Lines views = view_names();
  EXPECT_EQ(std::set<std::string>(views.begin(), views.end()).size(), views.size());
  for (const std::string& v : views) {
    EXPECT_EQ(view_exists(v.c_str()), 1) << v;
    const Lines posted = posted_names(v);
    EXPECT_EQ(std::set<std::string>(posted.begin(), posted.end()).size(), posted.size()) << v;
    for (const std::string& s : posted) EXPECT_EQ(known.count(s), 1u) << s << " posted to " << v;
  }
  // Stays unset unless the inquiry answers nonzero, so it is read only inside the branch.
  char open[NAME_SIZE];
  if (inquire_open_structure(open)) {
    EXPECT_EQ(known.count(open), 1u) << open;
  }
}

// The dump lists the same views, postings and structures, in the same order, as the walks.
void expect_dump_as_walked() {
  Lines walked;
  for (const std::string& v : view_names()) {
    // Built in the dump's own wording: each view followed by its postings, then all structures.
    // Comparing the lists whole checks the order too.
    walked.push_back("New view " + v);
    for (const std::string& s : posted_names(v)) walked.push_back("   posted structure " + s);
  }
  for (const std::string& s : structure_names()) walked.push_back("New structure " + s);
  Lines dumped;
  for (const std::string& line : dump_lines())
    if (line.rfind("New ", 0) == 0 || line.rfind("   posted", 0) == 0) dumped.push_back(line);
  EXPECT_EQ(dumped, walked);
}

class RandomOperations : public FreshStore {};

TEST_F(RandomOperations, LeaveAConsistentStoreThatClosesCleanly) {
  // One run on each machine, with and without a mouse.
  for (uint32_t seed = 0; seed < 7; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Choices choices(seed);
    // The seed also picks the profile, 0 to 6; even seeds get a mouse and odd ones do not.
    qv::platform::reset_machine({.profile = static_cast<qv::platform::Profile>(seed), .mouse = seed % 2 == 0});
    open_graphics();
    for (int step = 0; step < 800; ++step) {
      const size_t operation = static_cast<size_t>(choices.below(static_cast<int>(std::size(OPERATIONS))));
      SCOPED_TRACE(testing::Message() << "step " << step << ", operation " << operation);
      OPERATIONS[operation](choices);
      // The check draws nothing from choices, so it does not shift the sequence of operations,
      // though its walks do move the positions kept by the library.
      if (step % 20 == 0) expect_consistent_store();
    }
    expect_consistent_store();
    expect_dump_as_walked();
    close_graphics();
    // The walks are used after closing here, and have to answer with empty lists.
    EXPECT_EQ(structure_names(), Lines{});
    EXPECT_EQ(view_names(), Lines{});
    EXPECT_EQ(qv::platform::screen_width(), 0);  // back in a text mode
    // Removes the log so that the next seed does not add to it.
    std::remove("qv.err");
  }
}

}  // namespace
