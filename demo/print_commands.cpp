// Printing: the options that choose the paper, the scale and an image's resolution, and the
// Print command, which writes the drawing as a PDF page to a name typed on the prompt line.
#include <unistd.h>

#include <chrono>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// The option's value, or null when it was not given.
const std::string* given(const std::map<std::string, std::string>& options, const char* option) {
  const auto found = options.find(option);
  return found == options.end() ? nullptr : &found->second;
}

constexpr int16_t ESCAPE = 27;

// Work that has taken half a second says how far it is: in a window on the prompt line, where
// Escape cancels it, and headless on standard error when that is a terminal.
class ShownProgress {
 public:
  explicit ShownProgress(std::string doing) : doing_(std::move(doing)) {}
  ShownProgress(const ShownProgress&) = delete;
  ShownProgress& operator=(const ShownProgress&) = delete;
  ~ShownProgress() {
    if (on_terminal_) std::fputc('\n', stderr);
  }

  bool operator()(double done) {
    if (std::chrono::steady_clock::now() - start_ < std::chrono::milliseconds(500)) return true;
    // All drawn, the file is being made from it, which cairo does not count.
    const std::string said =
        done < 1 ? doing_ + " " + std::to_string(int(std::floor(done * 100))) + " %" : doing_ + ": making the file";
    if (demo.headless) {
      if (said == last_said_ || (!on_terminal_ && !isatty(fileno(stderr)))) return true;
      on_terminal_ = true;
      last_said_ = said;
      std::fprintf(stderr, "\rqv: %s", said.c_str());
      return true;
    }
    InputResponse key{};
    const std::string prompt = fitted_to_prompt_line(said + " (Escape cancels)");
    cancelled_ = request_input_for(set_of(KEY), 0, prompt.c_str(), key, 0) && key.key == ESCAPE;
    return !cancelled_;
  }
  bool cancelled() const { return cancelled_; }

 private:
  std::string doing_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  bool on_terminal_ = false;
  std::string last_said_;
  bool cancelled_ = false;
};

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

bool print_drawing(const std::string& path, std::string& told) {
  ShownProgress progress("Printing " + path);
  const bool printed = print_structure_pdf(DRAWING, path.c_str(), demo.paper, demo.print_scale, std::ref(progress));
  told.clear();
  if (!printed) told = progress.cancelled() ? "cancelled: nothing written" : write_refusal(path);
  else if (*last_error().message) told = "the drawing is larger than the paper at that scale: its edges are cut";
  return printed;
}

bool write_drawing_png(const std::string& path) {
  ShownProgress progress("Writing " + path);
  return export_structure_png(DRAWING, path.c_str(), demo.dpi, std::ref(progress));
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
  std::string told;
  if (!print_drawing(path, told)) return refuse("Not printed: " + told);
  demo.notice = (replacing ? "Replaced " : "Printed ") + path + (told.empty() ? "" : "; " + told);
}

}  // namespace qv::demo
