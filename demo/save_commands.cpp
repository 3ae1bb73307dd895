// Saving from inside: Save to the drawing's file (asking for one when there is none), Save as
// to a path typed on the prompt line, and the title that names the drawing and says whether
// it has changes not yet saved.
#include <string>

#include "demo.hpp"
#include "qv/platform.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// A file not written leaves the drawing unsaved, its name as it was, and says why.
void save_to(const std::string& path) {
  save_structure(DRAWING, path.c_str());
  const ErrorReport why = last_error();
  if (why.message[0] != '\0') return refuse(std::string("Not saved: ") + why.message + " " + why.detail);
  demo.drawing_file = path;
  demo.drawing_refused = false;
  mark_saved();
}

// A DXF is an export: the drawing stays kept in its own file, which Exit saves.
void export_dxf_to(const std::string& path) {
  if (!export_structure_dxf(DRAWING, path.c_str())) {
    const ErrorReport why = last_error();
    return refuse(std::string("Not written: ") + why.message + " " + why.detail);
  }
  demo.notice = "Written as DXF: " + path;
}

}  // namespace

// A file that could not be read at the start is not saved over without a name typed for it.
void save_command() {
  if (demo.drawing_file.empty() || demo.drawing_refused) return save_as_command();
  save_to(demo.drawing_file);
}

// The drawing file is the program's own format; a .dxf name exports the drawing as DXF, and SVG
// is written by --export.
void save_as_command() {
  if (!enter_text("Save as (file name)")) return;
  const std::string path = demo.response.text;
  if (path.empty()) return refuse("No file name: not saved");
  if (has_extension(path, ".dxf")) return export_dxf_to(path);
  if (has_extension(path, ".svg")) return refuse("Save as writes a drawing file (.qvd) or DXF; --export writes SVG");
  save_to(path);
}

void show_drawing_state() {
  std::string title = "QV - " + (demo.drawing_file.empty() ? std::string("untitled") : demo.drawing_file);
  if (drawing_modified()) title += " *";
  qv::platform::set_title(title.c_str());
}

void before_request() {
  checkpoint();
  show_drawing_state();
}

}  // namespace qv::demo
