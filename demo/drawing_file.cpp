// The drawing's file: read into the drawing area at start (a DXF file too), saved back and
// exported as SVG or DXF at the end.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// The first of NAME.qvd, NAME-2.qvd, ... beside the file that no file has yet.
std::string free_drawing_file_beside(const std::string& file) {
  std::filesystem::path path(file);
  const std::filesystem::path stem = path.replace_extension();
  std::error_code error;
  std::string name = stem.string() + ".qvd";
  for (int n = 2; std::filesystem::exists(name, error); ++n) name = stem.string() + "-" + std::to_string(n) + ".qvd";
  return name;
}

void say_at_the_first_choice(const std::string& text) {
  // Said where the first menu choice is asked for; that answer is then the choice.
  request_input(set_of(LOCATOR), 0, text.c_str(), demo.response);
  demo.response_pending = true;
}

// The last refusal, as the log has it.
std::string reason() {
  const ErrorReport why = last_error();
  return std::string(why.message) + " " + why.detail;
}

void go_on_after_the_ids_read() {
  AttributeState attributes;
  inquire_attributes(attributes);
  demo.next_id = attributes.element_id;
}

// A DXF file is only read: the drawing is kept in a drawing file beside it, so the DXF is
// never written over with less than it held.
void open_dxf() {
  const std::string dxf = demo.drawing_file;
  demo.drawing_file = free_drawing_file_beside(dxf);
  const std::string kept = std::filesystem::path(demo.drawing_file).filename().string();
  std::error_code error;
  if (!std::filesystem::exists(dxf, error)) return say_at_the_first_choice("No such DXF; Exit saves the drawing as " + kept);
  int32_t left_out = 0;
  if (!import_structure_dxf(DRAWING, dxf.c_str(), &left_out))
    return say_at_the_first_choice(reason() + "\nDXF not read; Exit saves the drawing as " + kept);
  go_on_after_the_ids_read();
  std::string text = "DXF read";
  if (left_out > 0) text += ", " + std::to_string(left_out) + " left out (qv.err)";
  say_at_the_first_choice(text + "; Exit saves it as " + kept);
}

}  // namespace

// A file that does not exist yet, or is empty, is a new drawing.
void open_drawing() {
  const std::string& file = demo.drawing_file;
  if (has_extension(file, ".dxf")) return open_dxf();
  std::error_code error;
  if (file.empty() || !std::filesystem::exists(file, error)) return;
  if (std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0) return;
  if (load_structure(DRAWING, file.c_str())) return go_on_after_the_ids_read();
  demo.drawing_refused = true;
  // With the reason and the file's line above it.
  say_at_the_first_choice(reason() + "\nDrawing file not read and not saved over");
}

bool has_extension(const std::string& file, const char* extension) {
  const std::string ext = std::filesystem::path(file).extension().string();
  return ext.size() == std::strlen(extension) &&
         std::equal(ext.begin(), ext.end(), extension, [](char a, char b) { return std::tolower(a) == b; });
}

// The format follows the file's extension; an SVG is the whole drawing on white.
bool export_drawing(const std::string& file) {
  if (has_extension(file, ".dxf")) return export_structure_dxf(DRAWING, file.c_str());
  return export_structure_svg(DRAWING, file.c_str(), false);
}

void keep_drawing() {
  if (!demo.drawing_file.empty() && !demo.drawing_refused) save_structure(DRAWING, demo.drawing_file.c_str());
  if (!demo.svg_file.empty()) export_drawing(demo.svg_file);
  if (!demo.view_svg_file.empty()) export_view_svg(GRAPHIC_VIEW, demo.view_svg_file.c_str());
}

}  // namespace qv::demo
