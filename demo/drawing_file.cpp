// The drawing's file: read into the drawing area at start, saved back and exported as SVG at
// the end.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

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

bool has_extension(const std::string& file, const char* extension) {
  const std::string ext = std::filesystem::path(file).extension().string();
  return ext.size() == std::strlen(extension) &&
         std::equal(ext.begin(), ext.end(), extension, [](char a, char b) { return std::tolower(a) == b; });
}

// The format follows the file's extension.
bool export_drawing(const std::string& file) {
  if (has_extension(file, ".dxf")) return export_structure_dxf(DRAWING, file.c_str());
  export_view_svg(GRAPHIC_VIEW, file.c_str());
  return true;
}

void keep_drawing() {
  if (!demo.drawing_file.empty() && !demo.drawing_refused) save_structure(DRAWING, demo.drawing_file.c_str());
  if (!demo.svg_file.empty()) export_drawing(demo.svg_file);
}

}  // namespace qv::demo
