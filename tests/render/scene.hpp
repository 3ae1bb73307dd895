// A scene for render tests: view "V" with structure "S" open and posted to it, and the view
// made the renderer's current one so renderers can be called directly.
#pragma once
#include "qv/point.hpp"
#include "support/fresh_store.hpp"

namespace render_test {

// The window is centred on the origin and window_width world units wide; with the default
// viewport, which spans the whole width of the screen, that is also the number of world
// units per unit of normalized device x.
void open_scene(double window_width, qv::Point viewport_min = {0, 0}, qv::Point viewport_max = {1, 0.5});
// Changes the window width (the view is redrawn) and makes the view current again.
void set_scene_window(double window_width);
void use_scene_view();

// A fresh store with the scene opened on a window 1000 units wide.
class SceneTest : public FreshStore {
 protected:
  void SetUp() override;
};

}  // namespace render_test
