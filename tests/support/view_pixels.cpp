// Pixels read back at world points of a view.
#include "support/view_pixels.hpp"

#include "driver/device.hpp"
#include "kernel/store.hpp"
#include "platform/platform.hpp"
#include "render/render.hpp"

int pixel_at(const char* view, qv::Point world) {
  // The view is made current before its transform is selected, as the selection takes no argument.
  // The previous view is not restored, so later drawing code finds this one current.
  pictor::renderer.current_view = pictor::find_view(view);
  pictor::select_view_transform();
  const pictor::DevicePoint p = pictor::world_to_device(world);
  return qv::platform::pixel_value(p.x, p.y);
}

int adapter_value(int color_index) { return pictor::map_color(static_cast<int16_t>(color_index)); }
