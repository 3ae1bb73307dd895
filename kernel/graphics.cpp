// Opening and closing Pictor: the store starts empty and the display opens; closing releases
// every record and gives the screen back.
#include "driver/device.hpp"
#include "store/call.hpp"
#include "input/pick.hpp"
#include "qv/pictor.hpp"
#include "kernel/store.hpp"
#include "render/render.hpp"
#include "kernel/instance.hpp"

namespace pictor {

static void release_store() {
  for (View* v = current().store.views; v;) {
    View* next = v->next;
    release_postings(v);
    clear_instance_transforms(v);
    delete v;
    v = next;
  }
  for (Structure* s = current().store.structures; s;) {
    Structure* next = s->next;
    release_elements(s);
    delete s;
    s = next;
  }
  current().store.views = nullptr;
  current().store.structures = nullptr;
  current().store.structure_names.clear();
  ++current().store.view_list_changes;
  ++current().store.structure_list_changes;
  current().store.current_structure = nullptr;
  current().renderer.current_view = nullptr;
  free_pick_list();
}

void open_graphics() {
  const Call call;
  if (call.refused()) return;
  // A store and a display left by an earlier open are released and closed, not abandoned: the
  // display must not take its own graphics mode for the text mode to give back.
  release_store();
  if (current().store.display_open) device_close();
  current().store.background_color = 0;
  current().renderer.hit_test = nullptr;
  const int32_t element_id = current().store.attributes.element_id;
  current().store.attributes = AttributeState{};
  current().store.attributes.element_id = element_id;
  set_prompt({0, 0}, 1, 0);
  set_cursor_readout("", {0, 0});
  current().pick.echo_seconds = 1;
  device_open();
  current().store.display_open = true;
  device_set_line_color(2);
  device_set_line_style(0);
  device_set_line_width(1);
  device_set_text_color(1);
}

void close_graphics() {
  const Call call;
  if (call.refused()) return;
  release_store();
  // With nothing open there is no mode to give back; the screen stays as it is.
  if (!current().store.display_open) return;
  current().store.display_open = false;
  device_close();
}

}  // namespace pictor
