// Open and New: another drawing in place of this one, each with an undo history of its own.
#include <filesystem>
#include <string>
#include <system_error>

#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// Where a file is read first, so that one that cannot be read leaves the drawing as it was.
constexpr const char* TRIAL = "OPEN TRIAL";

// Changes not saved are saved or given up, as the user answers; false when the user stays
// with this drawing (Escape, or a save that did not happen).
bool changes_saved_or_given_up() {
  checkpoint();
  if (!drawing_modified()) return true;
  for (;;) {
    if (!enter_text("Save changes (y/n)")) return false;
    const std::string answer = demo.response.text;
    if (answer == "n" || answer == "N") {
      remove_recovery();
      return true;
    }
    if (answer == "y" || answer == "Y") {
      save_command();
      checkpoint();
      return !drawing_modified();
    }
    refuse("Answer y or n");
  }
}

bool read_into(const char* structure, const std::string& path) {
  if (has_extension(path, ".dxf")) return import_structure_dxf(structure, path.c_str());
  return load_structure(structure, path.c_str()) != 0;
}

// Whether the whole file reads; why not, when it does not.
bool readable(const std::string& path, std::string& why) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    why = "No such drawing file: " + path;
    return false;
  }
  const bool read = read_into(TRIAL, path);
  const ErrorReport report = last_error();
  // Copied now: the next call clears the report.
  why = std::string("Not opened: ") + report.message + " " + report.detail;
  if (structure_exists(TRIAL)) delete_structure(TRIAL);
  open_structure(DRAWING);
  return read;
}

// The drawing area holds the file's drawing (none: an empty one), with a history of its own.
void start_drawing(const std::string& path) {
  // The old drawing's removal is no step of the new one's history, nor held in memory as one.
  stop_history();
  set_element_id(0);
  empty_structure(DRAWING);
  if (!path.empty()) read_into(DRAWING, path);
  AttributeState attributes;
  inquire_attributes(attributes);
  demo.next_id = attributes.element_id;
  set_element_id(0);
  // A DXF is only read: the drawing is kept in a drawing file beside it, claimed when saved.
  const bool dxf = has_extension(path, ".dxf");
  demo.dxf_file = dxf ? path : "";
  demo.drawing_file = dxf ? free_name_beside(path) : path;
  demo.name_proposed = dxf;
  // Another qv's drawing is shown, never saved over.
  demo.read_only = !lock_drawing(path);
  demo.drawing_refused = demo.read_only;
  if (demo.read_only) demo.notice = "Open in another qv: read-only (Save as only)";
  demo.changed = false;
  // Another program's drawing can lie anywhere: it opens fitted into view.
  Point low, high;
  if (dxf && inquire_structure_extents(DRAWING, low, high)) fit_drawing();
  start_history();
}

}  // namespace

void open_command() {
  if (!changes_saved_or_given_up() || !enter_text("File name")) return;
  const std::string path = demo.response.text;
  if (path.empty()) return refuse("No file name: nothing opened");
  if (fills_answer(path)) return refuse("Name too long: nothing opened");
  std::string why;
  if (!readable(path, why)) return refuse(why);
  start_drawing(path);
}

void new_command() {
  if (changes_saved_or_given_up()) start_drawing("");
}

}  // namespace qv::demo
