// Selection: the elements a command works on, taken by clicks, by a window or a crossing box,
// all of them or the previous selection again, and shown dashed in the selection's colour
// while they are taken. Every pick of the program takes the nearest element the same way.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "demo.hpp"
#include "look.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// Copies of the taken elements, drawn over the drawing; never picked, never saved.
constexpr const char* SELECTED = "SELECTED";
constexpr double APERTURE = 5;  // pixels from the drawn outline
constexpr int16_t DASHED = 1;
constexpr int16_t HOLLOW = 1;

std::vector<int32_t> previous;  // the last selection a command took

NameSet every_type() {
  NameSet every = 0;
  name_set_fill(every);
  return every;
}

void show(ElementBody copy) {
  if (!structure_exists(SELECTED)) {
    open_structure(SELECTED);
    structure_pickability(SELECTED, OFF);
    post_structure_to_view(SELECTED, GRAPHIC_VIEW);
  }
  open_structure(SELECTED);
  copy.color = look().selection_color;
  copy.interior = HOLLOW;
  if (has_lines(copy.type)) {
    copy.style = DASHED;
    copy.width = look().selection_width;
  }
  draw_element(copy);
  open_structure(DRAWING);
}

// The elements of the drawing, in the order it is drawn, that pass the test; read whole
// before any is shown, as showing one ends a walk.
template <class Test>
std::vector<ElementBody> elements_where(Test test) {
  std::vector<ElementBody> found;
  ElementBody element;
  for (int16_t mode = 0; inquire_elements(mode, DRAWING, element); mode = 1)
    if (test(element)) found.push_back(element);
  return found;
}

}  // namespace

Selection::~Selection() {
  if (structure_exists(SELECTED)) delete_structure(SELECTED);
  open_structure(DRAWING);
}

bool Selection::has(int32_t id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }

void Selection::take(const ElementBody& element) {
  if (!has(element.id)) ids_.push_back(element.id);
  show(element);
}

void Selection::give_back(int32_t id) {
  ids_.erase(std::find(ids_.begin(), ids_.end(), id));
  delete_element(SELECTED, id);
  open_structure(DRAWING);
}

void Selection::take_box(bool crossing) {
  Point corner1, corner2;
  if (!locate("Locate 1st corner", corner1) || !locate("Locate 2nd corner", corner2)) return;
  const NameSet every = every_type();
  const int32_t count = select_elements(GRAPHIC_VIEW, corner1, corner2, crossing, every, nullptr, 0);
  std::vector<ElementHit> hits(static_cast<size_t>(std::max(count, 0)));
  select_elements(GRAPHIC_VIEW, corner1, corner2, crossing, every, hits.data(), count);
  for (const ElementHit& hit : hits) take(hit.element);
}

void Selection::take_click(const Point& at) {
  ElementHit hit;
  if (!nearest_element(at, every_type(), hit)) return refuse("No element there");
  if (has(hit.element.id)) return give_back(hit.element.id);
  take(hit.element);
}

bool Selection::answered(const char* prompt) {
  const NameSet classes = set_of(LOCATOR) | set_of(STRING);
  for (;;) {
    if (!prompt_step(classes, 0, prompt)) return false;
    if (demo.response.type != STRING) {
      take_click(demo.response.point);
    } else {
      const std::string typed = lower(demo.response.text);
      if (typed.empty()) return true;
      if (typed == "w" || typed == "c") {
        take_box(typed == "c");
        if (demo.response_pending || demo.cancelled) return false;
      } else if (typed == "all") {
        for (const ElementBody& e : elements_where([](const ElementBody&) { return true; })) take(e);
      } else if (typed == "p") {
        const auto in_previous = [](const ElementBody& e) {
          return std::find(previous.begin(), previous.end(), e.id) != previous.end();
        };
        for (const ElementBody& e : elements_where(in_previous)) take(e);
      } else {
        refuse("Click elements, or type w (window), c (crossing), all or p (previous)");
        continue;
      }
    }
    demo.notice = std::to_string(ids_.size()) + " selected";
  }
}

bool has_lines(int16_t type) { return type != MARKER && type != TEXT && type != REF; }

bool nearest_element(const Point& at, NameSet types, ElementHit& hit) {
  // The element found blinks, as the pick of a click always showed what it took.
  return find_elements_near(GRAPHIC_VIEW, at, APERTURE, types, &hit, 1) > 0 && blink_element(GRAPHIC_VIEW, hit);
}

bool Selection::ask(bool empty_allowed, const char* prompt) {
  if (!answered(prompt)) return false;
  if (ids_.empty() && !empty_allowed) {
    demo.notice = "Nothing selected";
    return false;
  }
  previous = ids_;
  // The command that asked changes what was selected next: a very large change is preceded by
  // the recovery file.
  autosave_before_changing(count());
  return true;
}

}  // namespace qv::demo
