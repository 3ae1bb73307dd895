// Opening and closing Pictor: the store starts empty and the display opens; closing releases
// every record and gives the screen back.
#include "driver/device.hpp"
#include "input/pick.hpp"
#include "qv/pictor.hpp"
#include "kernel/store.hpp"
#include "render/render.hpp"

namespace pictor {

static void release_store() {
  for (View* v = store.views; v;) {
    View* next = v->next;
    release_postings(v);
    clear_instance_transforms(v);
    delete v;
    v = next;
  }
  for (Structure* s = store.structures; s;) {
    Structure* next = s->next;
    release_elements(s);
    delete s;
    s = next;
  }
  store.views = nullptr;
  store.structures = nullptr;
  ++store.view_list_changes;
  ++store.structure_list_changes;
  store.current_structure = nullptr;
  renderer.current_view = nullptr;
  free_pick_list();
}

void open_graphics() {
  // A store and a display left by an earlier open are released and closed, not abandoned: the
  // display must not take its own graphics mode for the text mode to give back.
  release_store();
  if (store.display_open) device_close();
  store.background_color = 0;
  renderer.pick_mode = 0;
  const int32_t element_id = store.attributes.element_id;
  store.attributes = AttributeState{};
  store.attributes.element_id = element_id;
  set_prompt({0, 0}, 1, 0);
  device_open();
  store.display_open = true;
  device_set_line_color(2);
  device_set_line_style(0);
  device_set_line_width(1);
  device_set_text_color(1);
}

void close_graphics() {
  release_store();
  // With nothing open there is no mode to give back; the screen stays as it is.
  if (!store.display_open) return;
  store.display_open = false;
  device_close();
}

}  // namespace pictor
