// Printing: the options that choose the paper, the scale and an image's resolution, and the
// Print command, which writes the drawing as a PDF page to a name typed on the prompt line.
#include <charconv>
#include <filesystem>
#include <string>

#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// The option's value, or null when it was not given.
const std::string* given(const std::map<std::string, std::string>& options, const char* option) {
  const auto found = options.find(option);
  return found == options.end() ? nullptr : &found->second;
}

}  // namespace

std::string take_print_options(const std::map<std::string, std::string>& options) {
  if (const std::string* p = given(options, "--paper")) {
    const std::string& paper = *p;
    const std::optional<Paper> named = paper_named(paper);
    if (!named) return "--paper " + paper + ": not a paper size (A4, A3, A2, A1, A0 or Letter, -landscape after it)";
    demo.paper = *named;
  }
  if (const std::string* s = given(options, "--print-scale")) {
    const std::string& scale = *s;
    const std::optional<PrintScale> named = print_scale_named(scale);
    if (!named) return "--print-scale " + scale + ": not a scale (fit, or paper:drawing such as 1:50 or 2:1)";
    demo.print_scale = *named;
  }
  if (const std::string* d = given(options, "--dpi")) {
    const std::string& dpi = *d;
    int value = 0;
    const auto [end, error] = std::from_chars(dpi.data(), dpi.data() + dpi.size(), value);
    if (error != std::errc() || end != dpi.data() + dpi.size() || value < 1 || value > MAX_DPI)
      return "--dpi " + dpi + ": not a whole number of dots an inch from 1 to " + std::to_string(MAX_DPI);
    demo.dpi = value;
  }
  return "";
}

bool print_drawing(const std::string& path, std::string& cut) {
  cut.clear();
  if (!print_structure_pdf(DRAWING, path.c_str(), demo.paper, demo.print_scale)) return false;
  if (*last_error().message) cut = "the drawing is larger than the paper at that scale: its edges are cut";
  return true;
}

// A name without an extension is given ".pdf".
void print_command() {
  if (!enter_text("File name")) return;
  std::string path = demo.response.text;
  if (path.empty()) return refuse("No file name: nothing printed");
  if (path.size() >= static_cast<size_t>(ANSWER_SIZE) - 1) return refuse("Name too long");
  const std::string extension = std::filesystem::path(path).extension().string();
  if (extension.empty()) path += ".pdf";
  else if (!has_extension(path, ".pdf")) return refuse("Print writes .pdf, not " + extension);
  std::error_code error;
  const bool replacing = std::filesystem::is_regular_file(path, error);
  std::string cut;
  if (!print_drawing(path, cut)) return refuse("Not printed: " + write_refusal(path));
  demo.notice = (replacing ? "Replaced " : "Printed ") + path + (cut.empty() ? "" : "; " + cut);
}

}  // namespace qv::demo
