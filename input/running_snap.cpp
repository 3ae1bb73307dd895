// The running snap: while a request for a point waits, the point the program offers near the
// cursor, marked by its glyph and named, and the point a click there takes.
#include "input/running_snap.hpp"

#include <algorithm>
#include <cstring>

#include "input/pick.hpp"
#include "input/probe.hpp"
#include "qv/pictor_snap.hpp"
#include "render/render.hpp"
#include "store/call.hpp"

namespace pictor {

namespace {

constexpr int GLYPH_SIZE = 9;
// Rows of 16 pixels, the leftmost in the top bit, in the order of SnapGlyph.
constexpr uint16_t GLYPHS[GLYPH_COUNT][GLYPH_SIZE] = {
    {0xFF80, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0xFF80},  // square
    {0x8080, 0x4100, 0x2200, 0x1400, 0x0800, 0x1400, 0x2200, 0x4100, 0x8080},  // cross
    {0x0800, 0x0800, 0x1400, 0x1400, 0x2200, 0x2200, 0x4100, 0x4100, 0xFF80},  // triangle
    {0x3E00, 0x4100, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0x4100, 0x3E00},  // circle
    {0x0800, 0x1400, 0x2200, 0x4100, 0x8080, 0x4100, 0x2200, 0x1400, 0x0800},  // diamond
    {0x8000, 0x8000, 0x8000, 0x8000, 0xF800, 0x8800, 0x8800, 0x8800, 0xFF80},  // perpendicular
    {0xFF80, 0x1C00, 0x2200, 0x4100, 0x4100, 0x4100, 0x2200, 0x1C00, 0x0000},  // tangent
    {0xFF80, 0x4100, 0x2200, 0x1400, 0x0800, 0x1400, 0x2200, 0x4100, 0xFF80},  // hourglass
};

// The running snap's view, when it shows and holds the NDC point.
View* snap_view_holding(const Point& ndc) {
  View* view = find_view(prompt_state().snap_view);
  return view && view->active && viewport_holds(*view, ndc) ? view : nullptr;
}

// The program's offer for the NDC point of the view.
bool offer_at(const View& view, const Point& ndc, SnapOffer& offer) {
  const double pixel = 1 / std::min(double{view.x_scale}, double{view.y_scale});
  SnapOffer found;
  if (!prompt_state().snap_finder(ndc_to_world(view, ndc), pixel, found)) return false;
  if (!qv::finite(found.point) || found.glyph < 0 || found.glyph >= GLYPH_COUNT) return false;
  offer = found;
  return true;
}

// Flips the glyph's pixels inside the view's viewport.
void flip_glyph(const View& view, const DevicePoint& at, int16_t glyph) {
  PixelBox inside;
  ndc_box_to_device(view.viewport_min, view.viewport_max, inside.top_left, inside.bottom_right);
  const PromptState& prompt = prompt_state();
  const int16_t value = static_cast<int16_t>(map_color(prompt.snap_glyph_color) ^ map_color(prompt.erase_color));
  const DevicePoint top_left{static_cast<int16_t>(at.x - GLYPH_SIZE / 2), static_cast<int16_t>(at.y - GLYPH_SIZE / 2)};
  device_xor_bitmap(top_left, GLYPHS[glyph], GLYPH_SIZE, value, inside);
}

}  // namespace

bool RunningSnap::wanted() { return static_cast<bool>(prompt_state().snap_finder); }

RunningSnap::RunningSnap(CursorReadout* readout, int message_free_x)
    : readout_(readout), message_free_x_(message_free_x) {}

void RunningSnap::show() {
  const View* view = find_view(prompt_state().snap_view);
  if (view) flip_glyph(*view, glyph_at_, glyph_);
  if (name_.empty()) return;
  device_set_text_color(prompt_state().prompt_color);
  device_text(name_at_, name_.c_str(), {0, 0}, {1, device_info().ndc_height});
}

void RunningSnap::hide() {
  if (!shown_) return;
  shown_ = false;
  const View* view = find_view(prompt_state().snap_view);
  if (view) flip_glyph(*view, glyph_at_, glyph_);
  if (name_.empty()) return;
  device_set_text_color(prompt_state().erase_color);
  device_text(name_at_, name_.c_str(), {0, 0}, {1, device_info().ndc_height});
  // The name may stand over a view: what it covered there shows again.
  repair_pixels(text_box(name_at_, name_.c_str()));
}

void RunningSnap::moved(const DevicePoint& cursor, int free_from_x) {
  // The readout shows the offered point only where it reads the snap's own view.
  const bool readout_offered = std::strcmp(prompt_state().readout_view, prompt_state().snap_view) == 0;
  if (started_ && cursor.x == cursor_.x && cursor.y == cursor_.y) {
    if (readout_) readout_->show(cursor, shown_ && readout_offered ? &offered_ : nullptr, free_from_x);
    return;
  }
  started_ = true;
  cursor_ = cursor;
  // Hidden while the readout changes, which may draw where the glyph stands.
  hide();
  const Point ndc = device_to_ndc(cursor);
  View* view = snap_view_holding(ndc);
  SnapOffer offer;
  const bool offered = view && offer_at(*view, ndc, offer);
  if (readout_) readout_->show(cursor, offered && readout_offered ? &offer.point : nullptr, free_from_x);
  if (!offered) return;
  {
    ViewInUse in_use(*view);
    glyph_at_ = world_to_device(offer.point);
  }
  offered_ = offer.point;
  glyph_ = offer.glyph;
  name_ = offer.name ? offer.name : "";
  name_at_ = ndc_to_device(prompt_state().snap_name_end);
  name_at_.x = static_cast<int16_t>(name_at_.x - static_cast<int>(name_.size()) * device_info().char_width);
  // Never over the text of the line it stands on.
  if (name_at_.x < message_free_x_ + device_info().char_width) name_.clear();
  shown_ = true;
  show();
}

void RunningSnap::ended() {
  hide();
  if (readout_) readout_->ended();
}

bool running_snap_offer(const View& view, const Point& q, Point& world) {
  if (!RunningSnap::wanted() || std::strcmp(view.name, prompt_state().snap_view) != 0) return false;
  SnapOffer offer;
  if (!offer_at(view, q, offer)) return false;
  world = offer.point;
  return true;
}

void set_running_snap(const char* view, SnapFinder finder, int16_t glyph_color, const Point& name_end) {
  const Call call;
  if (!qv::finite(name_end)) return report_error("The position specified in SET RUNNING SNAP is out of range", "");
  PromptState& prompt = prompt_state();
  copy_name(prompt.snap_view, view ? view : "", NAME_SIZE);
  prompt.snap_finder = std::move(finder);
  prompt.snap_glyph_color = glyph_color;
  prompt.snap_name_end = name_end;
}

}  // namespace pictor
