// The render tests' scene: one view, one open structure posted to it.
#include "render/scene.hpp"

#include "qv/pictor.hpp"
#include "kernel/store.hpp"
#include "render/render.hpp"
#include "kernel/instance.hpp"

namespace render_test {

void open_scene(double window_width, qv::Point viewport_min, qv::Point viewport_max) {
  pictor::open_view("V", viewport_min, viewport_max, 0, 0);
  pictor::open_structure("S");
  pictor::post_structure_to_view("S", "V");
  set_scene_window(window_width);
}

void set_scene_window(double window_width) {
  // A low window is widened to the viewport's aspect, so its width stays as given.
  pictor::set_window("V", window_width, window_width / 1000);
  use_scene_view();
}

void use_scene_view() {
  pictor::current().renderer.current_view = pictor::find_view("V");
  pictor::select_view_transform();
}

void SceneTest::SetUp() {
  FreshStore::SetUp();
  open_scene(1000);
}

}  // namespace render_test
