// The commands that change what is drawn, each on a selection: move, copy, rotate, scale,
// mirror, erase, explode and properties. Each repeats until the selection is left empty or
// Escape.
#include <algorithm>
#include <string>
#include <vector>

#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// Copies take the next ids, as new elements do.
void add_copies(const Selection& selection, const Transform& transform) {
  const int32_t first = demo.next_id;
  const int32_t added = copy_elements(DRAWING, selection.count(), selection.ids().data(), transform, first);
  note_change(added);
  // The counter moves by the number selected, not by the number added: with next_id at 40 and
  // three elements selected it becomes 43. When nothing was added it stays, and the next element
  // takes the same id.
  if (added > 0) demo.next_id = first + selection.count();
}

// Works on the elements under their own ids, so unlike add_copies it leaves demo.next_id alone.
void carry(const Selection& selection, const Transform& transform) {
  note_change(transform_elements(DRAWING, selection.count(), selection.ids().data(), transform));
}

// False means the question was left without an answer. Zero and negative factors are refused, and
// the loop asks again with the reason above the prompt.
bool enter_factor(double& factor) {
  for (;;) {
    if (!enter_number("Enter factor", factor)) return false;
    if (factor > 0) return true;
    refuse("Factor must be more than 0");
  }
}

// The result says whether the question was answered, and the answer itself is in keep: "n" returns
// true with keep false. An empty answer is refused like any other text.
bool keep_originals(bool& keep) {
  for (;;) {
    if (!enter_text("Keep originals (y/n)")) return false;
    const std::string answer = demo.response.text;
    keep = answer == "y" || answer == "Y";
    if (keep || answer == "n" || answer == "N") return true;
    refuse("Answer y or n");
  }
}

// Lies below the lowest bound asked for, 0 or 1, so no accepted number can be mistaken for it.
constexpr int16_t KEPT = -1;

// A number from low to high, a swatch's colour where one answers, or Enter: KEPT.
bool enter_property(const char* prompt, int16_t low, int16_t high, bool swatch, int16_t& value) {
  for (;;) {
    // prompt_step accepts a swatch click as an answer only while this is set. It is cleared before
    // any return, so that later questions do not take swatches.
    demo.swatch_answers = swatch;
    const bool answered = enter_text(prompt);
    demo.swatch_answers = false;
    if (!answered) return false;
    // A text question succeeds only on typed text or on a swatch, so any other type means
    // swatch_chosen holds a colour.
    if (demo.response.type != STRING) {
      value = demo.swatch_chosen;
      return true;
    }
    double typed = 0;
    std::string reason;
    if (demo.response.text[0] == '\0') {
      value = KEPT;
      return true;
    }
    if (typed_number(demo.response.text, typed, reason) && typed == static_cast<int16_t>(typed) && typed >= low &&
        typed <= high) {
      value = static_cast<int16_t>(typed);
      return true;
    }
    refuse("A whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", or Enter");
  }
}

struct Properties {
  int16_t color = KEPT, style = KEPT, width = KEPT;
};

bool enter_properties(Properties& p) {
  // Escape at one question skips the rest, and the caller then drops the answers already given.
  return enter_property("Colour (a swatch or 0 to 15; Enter keeps)", 0, 15, true, p.color) &&
         enter_property("Line style (0 to 7; Enter keeps)", 0, 7, false, p.style) &&
         enter_property("Line width (1 to 15; Enter keeps)", 1, 15, false, p.width);
}

// The selected elements with the properties given; markers, texts and references keep their
// style and width.
void change_properties(const Selection& selection, const Properties& p) {
  std::vector<ElementBody> changed;
  ElementBody e;
  // Mode 0 starts the walk through the drawing and 1 continues it. The changed copies are gathered
  // first and replaced in one call after the walk.
  for (int16_t mode = 0; inquire_elements(mode, DRAWING, e); mode = 1) {
    if (std::find(selection.ids().begin(), selection.ids().end(), e.id) == selection.ids().end()) continue;
    if (p.color != KEPT) e.color = p.color;
    if (p.style != KEPT && has_lines(e.type)) e.style = p.style;
    if (p.width != KEPT && has_lines(e.type)) e.width = p.width;
    changed.push_back(e);
  }
  note_change(replace_elements(DRAWING, static_cast<int32_t>(changed.size()), changed.data()));
}

// What is drawn next, as the palette sets the colour.
void set_properties(const Properties& p) {
  if (p.color != KEPT) {
    set_color(p.color);
    set_text_color(p.color);
  }
  if (p.style != KEPT) set_line_style(p.style);
  if (p.width != KEPT) set_line_width(p.width);
}

}  // namespace

// return_menu is set first because point_step draws it again when a step fails or is the last one.
// The base point passes false, which keeps the GET POINT menu up for the second point.
void move_command() {
  demo.return_menu = demo.current_menu;
  for (;;) {
    Selection selection;
    if (!selection.ask()) return;
    Point base, to;
    if (!point_step(false, base, "Locate base point") || !point_step(true, to, "Locate new point")) return;
    // From base (2, 3) to (5, 1) the shift is (3, -2).
    carry(selection, translation({to.x - base.x, to.y - base.y}));
  }
}

// Each shift is measured from the first base point, not from the previous copy: with base (0, 0),
// points (10, 0) and (20, 0) shift by 10 and 20.
void copy_command() {
  demo.return_menu = demo.current_menu;
  Selection selection;
  Point base, to;
  if (!selection.ask() || !point_step(false, base, "Locate base point")) return;
  // Every copy the command makes is one step, undone together.
  begin_step();
  while (point_step(false, to, "Locate new point")) add_copies(selection, translation({to.x - base.x, to.y - base.y}));
  // The loop ends only when a point step fails, so this closes the step on every path.
  end_step();
}

void rotate_command() {
  demo.return_menu = demo.current_menu;
  for (;;) {
    Selection selection;
    if (!selection.ask()) return;
    Point centre;
    double angle = 0;
    if (!point_step(true, centre, "Locate centre") || !enter_number("Enter angle", angle)) return;
    carry(selection, rotation_about(centre, angle));
  }
}

void scale_command() {
  demo.return_menu = demo.current_menu;
  for (;;) {
    Selection selection;
    if (!selection.ask()) return;
    Point base;
    double factor = 0;
    if (!point_step(true, base, "Locate base point") || !enter_factor(factor)) return;
    carry(selection, scaling_about(base, factor));
  }
}

void mirror_command() {
  demo.return_menu = demo.current_menu;
  for (;;) {
    Selection selection;
    if (!selection.ask()) return;
    Point p, q;
    bool keep = false;
    if (!point_step(false, p, "Locate 1st point of mirror line") || !point_step(true, q, "Locate 2nd point") ||
        !keep_originals(keep))
      return;
    // Equal points give the line no direction. The selection belongs to one pass of the loop, so
    // it is asked for again too.
    if (p.x == q.x && p.y == q.y) {
      refuse("The mirror line needs two points apart");
      continue;
    }
    if (keep) {
      add_copies(selection, mirror_about(p, q));
    } else {
      carry(selection, mirror_about(p, q));
    }
  }
}

void erase_command() {
  for (;;) {
    Selection selection;
    if (!selection.ask()) return;
    note_change(pictor::delete_elements(DRAWING, selection.count(), selection.ids().data()));
  }
}

void explode_command() {
  for (;;) {
    Selection selection;
    if (!selection.ask()) return;
    const int32_t parts = explode_elements(DRAWING, selection.count(), selection.ids().data(), demo.next_id);
    // No parts and no error message means that nothing selected can be broken up.
    if (parts == 0 && last_error().message[0] == '\0') {
      refuse("Only references, polylines and rectangles break into parts");
      continue;
    }
    note_change(parts);
    // One element can give several parts, so the counter moves by parts, not by the number
    // selected.
    if (parts > 0) demo.next_id += parts;
  }
}

// With nothing selected (Enter at once) it sets what is drawn next.
void properties_command() {
  for (;;) {
    Selection selection;
    Properties p;
    if (!selection.ask(true) || !enter_properties(p)) return;
    // Ends the command, whereas changing selected elements goes round again.
    if (selection.count() == 0) return set_properties(p);
    change_properties(selection, p);
  }
}

}  // namespace qv::demo
