// Saving from inside: Save to the drawing's file (asking for one when there is none), Save as
// to a path typed on the prompt line, and the title that names the drawing and says whether
// it has changes not yet saved.
#include <string>

#include "demo.hpp"
#include "qv/platform.hpp"

namespace qv::demo {

using namespace pictor;

// A file open in another qv is not saved over without a name typed for it.
// A file not written leaves the drawing unsaved, its name as it was, and says why.
void save_command() {
  if (demo.drawing_file.empty() || demo.drawing_refused) return save_as_command();
  if (std::string why; !keep_drawing(why)) return refuse("Not saved: " + why);
  mark_saved();
  if (demo.notice.empty()) demo.notice = "Saved " + demo.drawing_file;
}

// A .dxf name exports the drawing as DXF, which stays kept in its own file; SVG is written by
// --export.
void save_as_command() {
  if (!enter_text("Save as (file name)")) return;
  const std::string path = demo.response.text;
  std::string why;
  switch (write_to_typed_name(path, why)) {
    case Written::nothing:
      if (!why.empty()) refuse("Not saved: " + why);
      return;
    case Written::drawing:
      mark_saved();
      if (demo.notice.empty()) demo.notice = "Saved " + path;
      return;
    case Written::dxf:
      if (demo.notice.empty()) demo.notice = "Written as DXF: " + path;
      return;
  }
}

void show_drawing_state() {
  std::string title = "QV - " + (demo.drawing_file.empty() ? std::string("untitled") : demo.drawing_file);
  if (drawing_modified()) title += " *";
  qv::platform::set_title(title.c_str());
}

void before_request() {
  checkpoint();
  show_drawing_state();
  autosave_when_due();
}

}  // namespace qv::demo
