// Pictor driven by the fuzzer's bytes: each input is a sequence of calls with hostile
// arguments (long and unterminated names, nullptr, NaN and infinities, huge and negative
// sizes and counts, switches, classes and styles out of range, reference cycles and deep
// chains, walks with changes between their steps, requests answered by scripted input, opens
// and closes in any order). Nothing may crash, leak or hang. The arguments of one call are
// read in the order clang evaluates them, left to right.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_bytes.hpp"
#include "qv/pictor.hpp"
#include "qv/machine.hpp"
#include "platform/virtual_pc.hpp"
#include "support/scripted_input.hpp"
#include "kernel/instance.hpp"

using namespace pictor;

namespace {

class Calls {
 public:
  explicit Calls(FuzzBytes& in) : in_(in) {}

  FuzzBytes& in() { return in_; }

  // A name from a few that collide often, or up to 40 of the input's bytes; it stays valid
  // until the call that takes it is over.
  const char* name() {
    static const char* const common[] = {nullptr, "", "A", "B", "C", "nnnnnnnnnnnnnnnnnnn", "nnnnnnnnnnnnnnnnnnnn",
                                         "a name of forty characters, not nineteen"};
    const uint8_t kind = in_.byte();
    if (kind < 224) return common[kind % std::size(common)];
    std::string& text = names_[next_name_++ % std::size(names_)];
    text.clear();
    for (uint32_t n = in_.below(41); n > 0; --n) text.push_back(static_cast<char>(in_.byte() | 1));
    return text.c_str();
  }

  // Up to 99 of the input's bytes, cut where a zero byte comes.
  std::string text() {
    std::string t(in_.below(100), 'W');
    for (char& c : t) c = static_cast<char>(in_.byte());
    return t.substr(0, t.find('\0'));
  }

  int16_t small() {
    static const int16_t values[] = {INT16_MIN, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 15, 16, INT16_MAX};
    return in_.chance(200) ? values[in_.below(std::size(values))] : in_.int16();
  }
  int16_t switch_value() { return in_.chance(220) ? static_cast<int16_t>(in_.below(2)) : small(); }
  int32_t id() { return in_.chance(220) ? static_cast<int32_t>(in_.below(6)) - 1 : in_.int32(); }
  Point ndc() { return in_.chance(220) ? Point{in_.below(101) / 100.0, in_.below(81) / 100.0} : in_.point(); }

  // A count, most often small, sometimes huge or negative; the points always hold as many.
  int16_t count() {
    const uint8_t kind = in_.byte();
    if (kind < 200) return static_cast<int16_t>(kind % 12);
    return kind < 230 ? small() : static_cast<int16_t>(in_.below(POINTS));
  }
  // The first `count` points (at most all 40) read anew, the others as they were.
  const Point* points(int16_t count) {
    for (int i = 0; i < std::clamp<int>(count, 0, POINTS); ++i) points_[i] = in_.point();
    return points_;
  }

 private:
  static constexpr int POINTS = 40;
  FuzzBytes& in_;
  std::string names_[4];
  size_t next_name_ = 0;
  Point points_[POINTS];
};

// A count of points larger than the caller's array would be the caller's fault, so the
// array given has room for any count.
const Point* room_for(int16_t count, const Point* points) {
  static std::vector<Point> room(INT16_MAX);
  if (count <= 40) return points;
  for (size_t i = 0; i < room.size(); ++i) room[i] = points[i % 40];
  return room.data();
}

void draw_some_element(Calls& c) {
  FuzzBytes& in = c.in();
  switch (in.below(12)) {
    case MARKER:
      return draw_marker(c.small(), in.point());
    case LINE:
      return draw_line(in.point(), in.point());
    case CIRCLE:
      return draw_circle(in.point(), in.number());
    case ARC:
      return draw_arc(in.point(), in.number(), in.number(), in.number());
    case RECT:
      return draw_rectangle(in.point(), in.number(), in.number(), in.number(), in.number());
    case ELLIPSE:
      return draw_ellipse(in.point(), in.number(), in.number(), in.number());
    case ARROW:
      return draw_arrow(in.point(), in.number(), in.number(), in.number());
    case POLYLINE: {
      const int16_t count = c.count();
      return draw_polyline(c.small(), c.small(), count, room_for(count, c.points(count)));
    }
    case BEZIER:
      return draw_bezier(c.points(4));
    case BSPLINE: {
      // Drawing costs the square of the count: a count in the thousands is only slow.
      const int16_t count = std::min<int16_t>(c.count(), 300);
      return draw_bspline(count, room_for(count, c.points(count)));
    }
    case TEXT: {
      const std::string text = c.text();
      return draw_text(c.small(), in.point(), text.c_str(), in.number(), in.number(), in.number());
    }
    default: {
      const char* name = c.name();
      return draw_reference(name, in.point(), in.number(), in.number());
    }
  }
}

void request_some_input(Calls& c);

// Structures that place one another in a chain, as deep as 300, its last one placing the
// first when the input says so: posted to a view for one request, then deleted. Left in the
// store, it would make every later change walk the chain below each posted structure that
// reaches it, with a lookup by name at every level: an input would take minutes under the
// sanitizers.
void chain_of_references(Calls& c) {
  const uint32_t depth = c.in().below(300) + 1;
  const bool closed = c.in().chance(128);
  const auto link = [](uint32_t i) { return "chain " + std::to_string(i); };
  for (uint32_t i = 0; i < depth; ++i) {
    open_structure(link(i).c_str());
    const uint32_t next = i + 1 < depth ? i + 1 : 0;
    if (next != 0 || closed) draw_reference(link(next).c_str(), {1, 0}, 10, 0.99);
  }
  const char* name = c.name();
  const std::string view = name ? name : "";
  post_structure_to_view(link(0).c_str(), view.c_str());
  request_some_input(c);
  unpost_structure_from_view(link(0).c_str(), view.c_str());
  for (uint32_t i = 0; i < depth; ++i) delete_structure(link(i).c_str());
}

// One step of one of the four walks, so that other calls come between its steps.
void walk_step(Calls& c) {
  const int16_t mode = c.in().chance(230) ? static_cast<int16_t>(c.in().below(2)) : c.small();
  char name[NAME_SIZE];
  PickEntry entry;
  switch (c.in().below(4)) {
    case 0:
      inquire_structures(mode, name);
      return;
    case 1:
      inquire_views(mode, name);
      return;
    case 2:
      inquire_structures_posted_to_view(mode, c.name(), name);
      return;
    default:
      inquire_pick_list(mode, entry);
  }
}

void look_up(Calls& c) {
  int16_t a, b;
  Point p, q, r, s;
  char name[NAME_SIZE];
  structure_exists(c.name());
  view_exists(c.name());
  inquire_open_structure(name);
  inquire_structure_visibility(c.name(), a);
  inquire_view_attributes(c.name(), a, b);
  inquire_class_visibility(c.name(), c.small(), a);
  inquire_view_transformation(c.name(), p, q, r, s);
  DeviceInfo info;
  inquire_display(info);
  AttributeState attributes;
  inquire_attributes(attributes);
  inquire_prompt(p, a, b);
}

// A script of a few clicks, keys and typed lines for the request to read.
std::string some_input(FuzzBytes& in) {
  static const char* const keys[] = {"Enter", "Backspace", "Escape", "Space", "Up", "Down", "Left", "Right", "x"};
  std::string script;
  for (uint32_t n = in.below(4) + 1; n > 0; --n) {
    switch (in.below(4)) {
      case 0:
        script += "click " + std::to_string(in.below(730)) + " " + std::to_string(in.below(490));
        break;
      case 1:
        script += "click-ndc " + std::to_string(in.below(101) / 100.0) + " " + std::to_string(in.below(81) / 100.0);
        break;
      case 2:
        script += std::string("key ") + keys[in.below(std::size(keys))];
        break;
      default:
        script += "type " + std::to_string(in.int32());
    }
    script += "\n";
  }
  return script;
}

void request_some_input(Calls& c) {
  FuzzBytes& in = c.in();
  const NameSet classes = in.chance(200) ? in.below(32) << 1 : in.bits();
  const NameSet filter = in.chance(200) ? 0x1FFE : in.bits();
  const std::string prompt = c.text();
  InputResponse response;
  try {
    ScriptedInput input(some_input(in));
    request_input(classes, filter, in.chance(250) ? prompt.c_str() : nullptr, response);
  } catch (const InputEnded&) {
  }
  while (qv::platform::machine().key_waiting()) qv::platform::machine().read_key();
}

void start_or_stop(Calls& c) {
  switch (c.in().below(3)) {
    case 0:
      qv::platform::reset_machine({.profile = static_cast<qv::platform::Profile>(c.in().below(7)),
                                   .mouse = c.in().chance(180)});
      return open_graphics();
    case 1:
      return open_graphics();
    default:
      return close_graphics();
  }
}

void set_some_attribute(Calls& c) {
  switch (c.in().below(6)) {
    case 0:
      return set_color(c.small());
    case 1:
      return set_text_color(c.small());
    case 2:
      return set_line_style(c.small());
    case 3:
      return set_line_width(c.small());
    case 4:
      return set_interior_style(c.small());
    default:
      return set_element_id(c.id());
  }
}

void use_utilities(Calls& c) {
  char field[NAME_SIZE];
  copy_name(field, c.name(), static_cast<int>(c.in().below(NAME_SIZE + 1)));
  Point a = c.in().point(), b = c.in().point();
  order_corners(a, b);
  NameSet set = c.in().bits();
  name_set_add(set, c.small());
  name_set_toggle(set, c.small());
  name_set_contains(set, c.small());
  if (c.in().chance(20)) name_set_fill(set);
  if (c.in().chance(8)) wait_seconds(static_cast<int16_t>(c.in().below(3)));
  if (c.in().chance(8)) report_error(c.name(), c.name());
}

using Call = std::function<void(Calls&)>;

const Call CALLS[] = {
    [](Calls& c) { open_structure(c.name()); },
    [](Calls& c) { open_structure_immediate(c.name()); },
    [](Calls& c) { close_structure(c.name()); },
    [](Calls& c) { delete_structure(c.name()); },
    [](Calls& c) {
      if (c.in().chance(30)) delete_all_structures();
    },
    [](Calls& c) { empty_structure(c.name()); },
    [](Calls& c) { change_structure_name(c.name(), c.name()); },
    [](Calls& c) { structure_pickability(c.name(), c.switch_value()); },
    [](Calls& c) { structure_highlight(c.name(), c.switch_value()); },
    [](Calls& c) { structure_visibility(c.name(), c.switch_value()); },
    set_some_attribute,
    draw_some_element,
    draw_some_element,
    draw_some_element,
    [](Calls& c) {
      if (c.in().chance(40)) chain_of_references(c);
    },
    [](Calls& c) {
      Point a = c.ndc(), b = c.ndc();
      open_view(c.name(), a, b, c.small(), c.switch_value());
    },
    [](Calls& c) { close_view(c.name()); },
    [](Calls& c) { delete_view(c.name()); },
    [](Calls& c) {
      if (c.in().chance(30)) delete_all_views();
    },
    [](Calls& c) { set_window(c.name(), c.in().number(), c.in().number()); },
    [](Calls& c) { pan(c.name(), c.in().point()); },
    [](Calls& c) {
      Point a = c.in().point(), b = c.in().point();
      zoom(c.name(), a, b);
    },
    [](Calls& c) { post_structure_to_view(c.name(), c.name()); },
    [](Calls& c) { post_structure_to_view(c.name(), c.name()); },
    [](Calls& c) { post_all_to_view(c.name()); },
    [](Calls& c) { post_to_all_views(c.name()); },
    [](Calls& c) { unpost_structure_from_view(c.name(), c.name()); },
    [](Calls& c) { unpost_all_from_view(c.name()); },
    [](Calls& c) { unpost_from_all_views(c.name()); },
    [](Calls& c) { set_class_visibility(c.name(), c.small(), c.switch_value()); },
    [](Calls& c) { delete_element(c.name(), c.id()); },
    [](Calls& c) { delete_element_range(c.name(), c.id(), c.id()); },
    [](Calls& c) { change_reference_name(c.name(), c.id(), c.name(), c.name()); },
    [](Calls& c) {
      change_reference_abs(c.name(), c.name(), c.id(), c.in().point(), c.in().number(), c.in().number());
    },
    [](Calls& c) {
      change_reference_rel(c.name(), c.name(), c.id(), c.in().point(), c.in().number(), c.in().number());
    },
    walk_step,
    walk_step,
    look_up,
    request_some_input,
    [](Calls& c) { set_prompt(c.in().chance(220) ? c.ndc() : c.in().point(), c.small(), c.small()); },
    [](Calls& c) {
      if (c.in().chance(40)) start_or_stop(c);
    },
    [](Calls& c) {
      if (c.in().chance(20)) dump_database();
    },
    use_utilities,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes in(data, size);
  Calls calls(in);
  std::remove("qv.err");  // the log of one input at a time
  qv::platform::reset_machine();
  set_element_id(0);
  open_graphics();
  while (!in.used_up()) CALLS[in.below(std::size(CALLS))](calls);
  close_graphics();
  return 0;
}
