// The drawing's file: read into the drawing area at start, saved back (or, when it cannot be,
// a path asked for) and exported as SVG at the end.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// What --export writes, by the path's extension.
constexpr const char* EXPORT_TYPES[] = {".svg", ".dxf"};
constexpr const char* EXPORT_TYPES_TEXT = ".svg or .dxf";

// Whether the drawing shows anything at all.
bool holds_anything() {
  Point lower_left, upper_right;
  return inquire_structure_extents(DRAWING, lower_left, upper_right) == 1;
}

// The drawing holds work that no file holds yet.
bool homeless() { return demo.changed && (demo.drawing_file.empty() || demo.drawing_refused) && holds_anything(); }

std::string why_homeless() { return demo.drawing_refused ? "its file could not be read" : "no drawing file"; }

// Saves the drawing to path; said on standard error when it fails.
bool save_to(const std::string& path, std::string& why) {
  errno = 0;
  if (save_structure(DRAWING, path.c_str())) {
    demo.drawing_file = path;
    demo.drawing_refused = false;
    demo.changed = false;
    return true;
  }
  why = errno ? std::strerror(errno) : "see qv.err";
  std::fprintf(stderr, "qv: the drawing was not saved to %s: %s\n", path.c_str(), why.c_str());
  return false;
}

}  // namespace

std::string export_refusal(const std::string& path, const std::string& drawing_file) {
  namespace fs = std::filesystem;
  if (path.empty()) return "";
  std::string type = fs::path(path).extension().string();
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (std::find(std::begin(EXPORT_TYPES), std::end(EXPORT_TYPES), type) == std::end(EXPORT_TYPES))
    return "qv writes no file of that type (" + std::string(EXPORT_TYPES_TEXT) + ")";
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
  std::error_code error;
  if (file.empty() || !std::filesystem::exists(file, error)) return;
  if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0) return;
  if (load_structure(DRAWING, file.c_str())) {
    AttributeState attributes;
    inquire_attributes(attributes);
    demo.next_id = attributes.element_id;
    return;
  }
  demo.drawing_refused = true;
  // Said where the first menu choice is asked for, with the reason and the file's line above
  // it; that answer is then the choice.
  const ErrorReport why = last_error();
  const std::string said = std::string(why.message) + " " + why.detail + "\nDrawing file not read and not saved over";
  request_input(set_of(LOCATOR), 0, said.c_str(), demo.response);
  demo.response_pending = true;
}

Keeping save_drawing_or_ask_for_path(int16_t discard_code) {
  std::string path = demo.drawing_refused ? "" : demo.drawing_file;
  std::string why = why_homeless();
  while (path.empty() || !save_to(path, why)) {
    ring_bell();
    const std::string question = "Not saved: " + why + (discard_code == EXIT ? ". Path, or Exit to discard:" : ". Path:");
    if (enter_text(question.c_str())) {
      path = demo.response.text;
      if (path.empty()) why = "no path typed";
      continue;
    }
    // Escape, or another menu choice: the user goes on with the drawing.
    const bool discard = discard_code != 0 && demo.response_pending && !demo.cancelled && demo.selected_item >= 0 &&
                         menu_item(demo.selected_item).code == discard_code;
    if (!discard) return Keeping::cancelled;
    demo.response_pending = false;
    return Keeping::discarded;
  }
  return Keeping::saved;
}

bool has_extension(const std::string& file, const char* extension) {
  const std::string ext = std::filesystem::path(file).extension().string();
  return ext.size() == std::strlen(extension) &&
         std::equal(ext.begin(), ext.end(), extension, [](char a, char b) { return std::tolower(a) == b; });
}

// The format follows the file's extension.
bool export_drawing(const std::string& file) {
  if (has_extension(file, ".dxf")) return export_structure_dxf(DRAWING, file.c_str());
  return export_view_svg(GRAPHIC_VIEW, file.c_str());
}

namespace {

// The --export file, if any, written; said on standard error when it is not.
bool write_export() {
  if (demo.svg_file.empty() || export_drawing(demo.svg_file)) return true;
  std::fprintf(stderr, "qv: the drawing was not exported to %s (see qv.err)\n", demo.svg_file.c_str());
  return false;
}

// 0 when everything asked for is kept, else the status that says what is not.
int leave_status(bool saved) {
  const bool exported = write_export();
  if (!saved) return DRAWING_NOT_SAVED;
  return exported ? 0 : EXPORT_NOT_WRITTEN;
}

bool has_home() { return !demo.drawing_file.empty() && !demo.drawing_refused; }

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
  std::string why;
  if (homeless()) std::fprintf(stderr, "qv: the drawing was not saved: %s\n", why_homeless().c_str());
  const bool saved = !homeless() && (!has_home() || save_to(demo.drawing_file, why));
  return leave_status(saved);
}

}  // namespace qv::demo
