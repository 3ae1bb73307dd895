// The conversions a program asks for: between a view's world units and NDC, and between NDC
// and the pixels of the screen.
#include "driver/device.hpp"
#include "input/pick.hpp"
#include "store/call.hpp"
#include "kernel/store.hpp"
#include "qv/pictor.hpp"

namespace pictor {

namespace {

// The view, or nullptr once the refusal of a missing view or a point that is no number is
// reported.
const View* view_for(const char* name, const Point& p, const char* missing, const char* not_finite) {
  const View* view = find_view(name);
  if (!view) {
    report_error(missing, name);
    return nullptr;
  }
  if (!qv::finite(p)) {
    report_error(not_finite, "");
    return nullptr;
  }
  return view;
}

}  // namespace

bool world_to_ndc(const char* view_name, const Point& world, Point& ndc) {
  const Call call("WORLD TO NDC");
  if (call.refused()) return false;
  const View* v = view_for(view_name, world, "View in WORLD TO NDC does not exist",
                           "The point specified in WORLD TO NDC is not finite");
  if (!v) return false;
  const double window_height = double{v->window_width} * v->viewport_aspect;
  ndc = {static_cast<double>((double{world.x} - v->window_min.x) / v->window_width * v->viewport_width +
                            v->viewport_min.x),
         static_cast<double>((double{world.y} - v->window_min.y) / window_height * v->viewport_height +
                            v->viewport_min.y)};
  return true;
}

bool ndc_to_world(const char* view_name, const Point& ndc, Point& world) {
  const Call call("NDC TO WORLD");
  if (call.refused()) return false;
  const View* v = view_for(view_name, ndc, "View in NDC TO WORLD does not exist",
                           "The point specified in NDC TO WORLD is not finite");
  if (!v) return false;
  world = ndc_to_world(*v, ndc);
  return true;
}

bool world_to_pixel(const char* view_name, const Point& world, DevicePoint& pixel) {
  const Call call("WORLD TO PIXEL");
  if (call.refused()) return false;
  const View* v = view_for(view_name, world, "View in WORLD TO PIXEL does not exist",
                           "The point specified in WORLD TO PIXEL is not finite");
  if (!v) return false;
  // The mapping the view is drawn with, from the pixel its viewport's corner falls in.
  const DeviceMapping drawn{v->window_min.x,     v->window_min.y, v->x_scale,  v->y_scale,
                            device_info().max_y, v->device_x0,    v->device_y0};
  pixel = drawn.map(world);
  return true;
}

bool ndc_to_pixel(const Point& ndc, DevicePoint& pixel) {
  const Call call("NDC TO PIXEL");
  if (call.refused()) return false;
  if (!qv::finite(ndc)) {
    report_error("The point specified in NDC TO PIXEL is not finite", "");
    return false;
  }
  pixel = ndc_to_device(ndc);
  return true;
}

bool inquire_pixel_color(const DevicePoint& pixel, int16_t& index) {
  const Call call("INQUIRE PIXEL COLOR");
  if (call.refused()) return false;
  const DeviceInfo& d = device_info();
  if (pixel.x < 0 || pixel.y < 0 || pixel.x > d.max_x || pixel.y > d.max_y) {
    report_error("The pixel specified in INQUIRE PIXEL COLOR is off the screen", "");
    return false;
  }
  index = device_color_index_at(pixel);
  return true;
}

bool pixel_to_ndc(const DevicePoint& pixel, Point& ndc) {
  const Call call("PIXEL TO NDC");
  if (call.refused()) return false;
  // The middle of the pixel's cell, so that ndc_to_pixel gives the pixel back: its corner
  // (what a click gives) lies on the edge, where rounding may fall into the next cell.
  const DeviceInfo& d = device_info();
  if (d.max_x == 0 || d.max_y == 0) {
    report_error("The display in PIXEL TO NDC has no pixels", "");
    return false;
  }
  ndc = {static_cast<double>((pixel.x + 0.5) / d.max_x),
         static_cast<double>((d.max_y - pixel.y - 0.5) * d.ndc_height / d.max_y)};
  return true;
}

}  // namespace pictor
