// Picking: the pick state, the hit tests against the aperture, the pick list and the
// prompt attributes that request_input hands to the driver.
#pragma once
#include <cstdint>
#include <vector>

#include "qv/pictor.hpp"
#include "qv/pictor_snap.hpp"
#include "store/records.hpp"

namespace pictor {

struct PickRecord {
  PickRecord* next;
  PickRecord* prev;
  PickEntry entry;
};

struct PickState {
  double pick_aperture = 0;  // half the side of the square aperture, world units
  Point pick_point{0, 0};
  uint8_t found = 0;
  Point local_pick_point{0, 0};
  ElementBody element_copy{};
  PickRecord* pick_list = nullptr;  // in order of appending
  // The points of the element in the last PICK answer: its own copy, so that the answer
  // stays whole when the element is deleted, until the next request.
  std::vector<Point> answer_points;
  // Bumped whenever the pick list gains or loses a record and never reset, so that an
  // inquiry walk begun before the change ends instead of following a released record.
  uint32_t pick_list_changes = 0;
  double echo_seconds = 1;  // how long a picked element blinks off
  bool echo = true;         // false while a pick that was not asked to blink runs
};

struct PromptState {
  Point position{0, 0};
  int16_t prompt_color = 1;
  int16_t erase_color = 0;
  char readout_view[NAME_SIZE] = "";  // the view whose cursor position is shown; "" for none
  Point readout_end{0, 0};            // NDC: the right end of the readout's baseline
  // The running snap: its view, the program's finder (none: off), the glyph's colour and the
  // right end of the name's baseline (NDC).
  char snap_view[NAME_SIZE] = "";
  SnapFinder snap_finder;
  int16_t snap_glyph_color = 1;
  Point snap_name_end{0, 0};
};

// The pick and prompt records of the instance the calling thread acts on: bound when it
// becomes current, or found by the thread's first call.
extern thread_local constinit PickState* bound_pick;
extern thread_local constinit PromptState* bound_prompt;
inline PickState& pick_state() { return bound_pick ? *bound_pick : (current_instance(), *bound_pick); }
inline PromptState& prompt_state() { return bound_prompt ? *bound_prompt : (current_instance(), *bound_prompt); }

// Half the side of the pick aperture in the view's world units: 0.008 NDC.
double pick_aperture_in(const View& view);
// Whether the set holds any of the values 0 to 11 (bits that stand for none do not count).
bool holds_a_value(NameSet set);
bool pick_in_view(NameSet filter, InputResponse& response);
bool pick_element(const ElementBody& body, bool blink);
bool pick_reference(const char* name, Transform& accumulated, bool blink);
bool hit_point(const Point& p);
bool hit_segment(const Point& p, const Point& q);
bool hit_circle(const Point& centre, double radius);
bool hit_arc(const Point& centre, double radius, double start, double sweep);
bool hit_text(const ElementBody& text, bool blink);
// An outline shape, hit along the very chords its renderer draws.
bool hit_outline(const ElementBody& body);
// A Ref element, hit where an element of what it places is.
bool hit_placed(const ElementBody& ref, bool blink);
// Draws the element off, waits the pick's echo time and draws it again; repair_blink() then
// mends what the erase took from elements around it.
void blink_once(const ElementBody& body);
void repair_blink();
void append_pick_record(const Structure* structure, int16_t element_class, const ElementBody& body);
void free_pick_list();
Point ndc_to_world(const Point& ndc);
Point ndc_to_world(const View& view, const Point& ndc);
bool viewport_holds(const View& view, const Point& ndc);

}  // namespace pictor
