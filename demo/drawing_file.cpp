// The drawing's file: read into the drawing area at start (a DXF file too), saved back (or,
// when it cannot be, a path asked for) and exported as SVG or DXF at the end.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "demo.hpp"
#include "qv/platform.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// Whether the drawing shows anything at all.
bool holds_anything() {
  Point lower_left, upper_right;
  return inquire_structure_extents(DRAWING, lower_left, upper_right) == 1;
}

// The drawing holds work that no file holds yet.
bool homeless() { return demo.changed && (demo.drawing_file.empty() || demo.drawing_refused) && holds_anything(); }

bool has_home() { return !demo.drawing_file.empty() && !demo.drawing_refused; }

std::string why_homeless() { return demo.read_only ? "its file is open in another qv" : "no drawing file"; }

// A save that failed, said on standard error.
void say_not_saved(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "qv: the drawing was not saved to %s: %s\n", path.c_str(), why.c_str());
}

// Said above the first "Select menu item", which takes clicks and keys as every other does.
void say_at_the_first_choice(const std::string& text) { demo.notice = text; }

// The last refusal, as the log has it.
std::string reason() {
  const ErrorReport why = last_error();
  return std::string(why.message) + " " + why.detail;
}

// A drawing given that cannot be read leaves nothing behind: headless the run ends at once
// with `status` without writing a file, in a window the drawing starts empty and without a file.
void refuse_opening(const std::string& file, int status, const char* kind) {
  const std::string why = reason();
  // Said before the name is cleared: `file` may be that name.
  const std::string said = "qv: " + file + " was not read: " + why;
  demo.drawing_file.clear();
  demo.name_proposed = false;
  if (demo.headless) {
    demo.opening_refused = status;
    qv::platform::end_run(status, said);
  }
  say_at_the_first_choice(why + "\n" + kind + " not read; the drawing is empty and has no file");
}

// What the import read past, as its last message says ("" when nothing).
std::string read_past() {
  const ErrorReport last = last_error();
  return std::strcmp(last.message, "File in IMPORT STRUCTURE DXF was read past its faults:") == 0 ? last.detail : "";
}

// A DXF file is only read: the drawing is kept in a drawing file beside it, so the DXF is
// never written over with less than it held.
void open_dxf() {
  const std::string dxf = demo.drawing_file;
  demo.dxf_file = dxf;
  // Only proposed: the name is claimed when the drawing is first saved, as it may be taken by then.
  demo.drawing_file = free_name_beside(dxf);
  demo.name_proposed = true;
  const std::string kept = std::filesystem::path(demo.drawing_file).filename().string();
  std::error_code error;
  if (!std::filesystem::exists(dxf, error)) return say_at_the_first_choice("No such DXF; Exit saves the drawing as " + kept);
  int32_t left_out = 0;
  if (!import_structure_dxf(DRAWING, dxf.c_str(), &left_out)) return refuse_opening(dxf, IMPORT_REFUSED, "DXF");
  const std::string quirks = read_past();
  continue_ids_after_read();
  // Another program's drawing can lie anywhere: it opens fitted into view.
  if (holds_anything()) fit_drawing();
  std::string text = "DXF read";
  if (left_out > 0) text += ", " + std::to_string(left_out) + " left out (qv.err)";
  text += "; Exit saves it as " + kept;
  say_at_the_first_choice(quirks.empty() ? text : "Read past: " + quirks + "\n" + text);
}

}  // namespace

void continue_ids_after_read() {
  AttributeState attributes;
  inquire_attributes(attributes);
  demo.next_id = attributes.element_id;
}

bool take_drawing() {
  const std::string opened = demo.dxf_file.empty() ? demo.drawing_file : demo.dxf_file;
  if (opened.empty() || lock_drawing(opened)) {
    offer_recovery();
    return true;
  }
  if (!enter_text("Open in another qv: open it read-only (Save as only)? (y/n)")) return false;
  const std::string answer = demo.response.text;
  if (answer != "y" && answer != "Y") return false;
  demo.read_only = true;
  demo.drawing_refused = true;
  return true;
}

std::string export_refusal(const std::string& path, const std::string& drawing_file, bool view) {
  namespace fs = std::filesystem;
  if (path.empty()) return "";
  // What --export and --export-view write, by the path's extension.
  const bool written =
      has_extension(path, ".svg") ||
      (!view && (has_extension(path, ".dxf") || has_extension(path, ".pdf") || has_extension(path, ".png")));
  if (!written)
    return std::string("qv writes no file of that type (") + (view ? ".svg" : ".svg, .dxf, .pdf or .png") + ")";
  if (drawing_file.empty()) return "";
  std::error_code error, first_error, second_error;
  // The same file by another name or link, or the same name whether it exists or not.
  const bool same = fs::equivalent(path, drawing_file, error) ||
                    (fs::weakly_canonical(path, first_error) == fs::weakly_canonical(drawing_file, second_error) &&
                     !first_error && !second_error);
  return same ? "that is the drawing file" : "";
}

// A file that does not exist yet, or is empty, is a new drawing.
void open_drawing() {
  const std::string& file = demo.drawing_file;
  if (has_extension(file, ".dxf")) return open_dxf();
  std::error_code error;
  if (file.empty() || !std::filesystem::exists(file, error)) return;
  if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0) return;
  if (load_structure(DRAWING, file.c_str())) return continue_ids_after_read();
  refuse_opening(file, DRAWING_NOT_SAVED, "Drawing file");
}

Keeping save_drawing_or_ask_for_path(int16_t discard_code) {
  std::string why = why_homeless();
  if (has_home()) {
    if (keep_drawing(why)) return Keeping::saved;
    say_not_saved(demo.drawing_file, why);
  }
  for (;;) {
    ring_bell();
    const std::string question = "Not saved: " + why + (discard_code == EXIT ? ". Path, or Exit to discard:" : ". Path:");
    if (enter_text(question.c_str())) {
      const std::string path = demo.response.text;
      if (path.empty()) {
        why = "no path typed";
        continue;
      }
      if (write_to_typed_name(path, why) != Written::nothing) return Keeping::saved;
      if (why.empty()) why = "not replaced";
      say_not_saved(path, why);
      continue;
    }
    // Escape, or another menu choice: the user goes on with the drawing.
    const bool discard = discard_code != 0 && demo.response_pending && !demo.cancelled && demo.selected_item >= 0 &&
                         menu_item(demo.selected_item).code == discard_code;
    if (!discard) return Keeping::cancelled;
    demo.response_pending = false;
    remove_recovery();
    return Keeping::discarded;
  }
}

bool has_extension(const std::string& file, const char* extension) {
  const std::string ext = std::filesystem::path(file).extension().string();
  return ext.size() == std::strlen(extension) &&
         std::equal(ext.begin(), ext.end(), extension, [](char a, char b) { return std::tolower(a) == b; });
}

// The format follows the file's extension; an SVG is the whole drawing on white.
bool export_drawing(const std::string& file) {
  if (has_extension(file, ".dxf")) return export_structure_dxf(DRAWING, file.c_str());
  if (has_extension(file, ".pdf")) {
    std::string told;
    const bool printed = print_drawing(file, told);
    if (printed && !told.empty()) std::fprintf(stderr, "qv: %s: %s\n", file.c_str(), told.c_str());
    return printed;
  }
  if (has_extension(file, ".png")) return write_drawing_png(file);
  return export_structure_svg(DRAWING, file.c_str(), false);
}

namespace {

// The export files asked for, written; said on standard error when one is not.
bool write_exports() {
  bool written = true;
  auto refused = [&](const std::string& file) {
    std::fprintf(stderr, "qv: the drawing was not exported to %s: %s\n", file.c_str(), write_refusal(file).c_str());
    written = false;
  };
  if (!demo.svg_file.empty() && !export_drawing(demo.svg_file)) refused(demo.svg_file);
  if (!demo.view_svg_file.empty() && !export_view_svg(GRAPHIC_VIEW, demo.view_svg_file.c_str()))
    refused(demo.view_svg_file);
  return written;
}

// 0 when everything asked for is kept, else the status that says what is not.
int leave_status(bool saved) {
  const bool exported = write_exports();
  if (!saved) return DRAWING_NOT_SAVED;
  return exported ? 0 : EXPORT_NOT_WRITTEN;
}

}  // namespace

bool leave_with_drawing_kept(int& status) {
  bool saved = true;
  if (has_home() || homeless()) {
    const Keeping kept = save_drawing_or_ask_for_path(EXIT);
    if (kept == Keeping::cancelled) return false;
    saved = kept == Keeping::saved;
  }
  status = leave_status(saved);
  return true;
}

int keep_drawing_at_end() {
  if (demo.opening_refused != 0) return demo.opening_refused;
  if (homeless()) std::fprintf(stderr, "qv: the drawing was not saved: %s\n", why_homeless().c_str());
  std::string why;
  bool saved = !homeless();
  if (saved && has_home() && !keep_drawing(why)) {
    say_not_saved(demo.drawing_file, why);
    saved = false;
  }
  return leave_status(saved);
}

}  // namespace qv::demo
