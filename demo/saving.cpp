// Where and how the drawing is written: the format by the name's extension, never over the DXF
// it was read from, the name beside that DXF claimed only when first saved, and a question
// before a file of another kind is replaced.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

namespace fs = std::filesystem;

enum class Format { drawing, dxf };

// The first word of a file, as its kind shows there.
std::string opening_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string first, second;
  in >> first >> second;
  return first + " " + second;
}

// A file that reads as what the format writes (an empty file too: it opens as a new drawing).
bool holds_format(const std::string& path, Format format) {
  std::error_code error;
  if (fs::file_size(path, error) == 0 && !error) return true;
  const std::string opening = opening_of(path);
  return format == Format::drawing ? opening == "QV drawing" : opening == "0 SECTION";
}

bool same_file(const std::string& a, const std::string& b) {
  std::error_code error, first_error, second_error;
  return fs::equivalent(a, b, error) ||
         (fs::weakly_canonical(a, first_error) == fs::weakly_canonical(b, second_error) && !first_error && !second_error);
}

// The name made exclusively, never through a link, so that no other run has it: 0, EEXIST
// when something (a dangling link too) already has it, or the reason it cannot be made.
int claim(const std::string& name) {
  const int file = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (file < 0) return errno;
  ::close(file);
  return 0;
}

// NAME.qvd, NAME-2.qvd, ... from the proposed name.
std::string numbered(const std::string& proposed, int n) {
  if (n == 1) return proposed;
  const fs::path path(proposed);
  return fs::path(path).replace_extension().string() + "-" + std::to_string(n) + path.extension().string();
}

// The proposed name beside a DXF claimed now, or the next free one, said on the prompt line.
bool claim_beside(std::string& why) {
  for (int n = 1; n < 10000; ++n) {
    const std::string name = numbered(demo.drawing_file, n);
    const int error = claim(name);
    if (error == EEXIST) continue;
    if (error != 0) {
      why = std::strerror(error);
      return false;
    }
    if (n > 1) {
      // Said on standard error too: an Exit asks nothing after it.
      demo.notice = fs::path(demo.drawing_file).filename().string() + " is taken: saved as " + name;
      std::fprintf(stderr, "qv: %s\n", demo.notice.c_str());
    }
    demo.drawing_file = name;
    demo.name_proposed = false;
    return true;
  }
  why = "no free name beside the DXF";
  return false;
}

// The drawing is saved in that file: the one it is kept in from now on, locked for this run,
// and what was kept to recover it is not needed any more.
void kept_in(const std::string& path) {
  remove_recovery();
  demo.drawing_file = path;
  demo.name_proposed = false;
  demo.drawing_refused = false;
  demo.read_only = false;
  demo.changed = false;
  lock_drawing(path);
}

bool write_as(const std::string& path, Format format) {
  return format == Format::dxf ? export_structure_dxf(DRAWING, path.c_str()) : save_structure(DRAWING, path.c_str());
}

}  // namespace

std::string write_refusal(const std::string& path) {
  const ErrorReport report = last_error();
  const std::string detail = report.detail, about_path = path + ": ";
  if (detail.rfind(about_path, 0) == 0) return detail.substr(about_path.size());
  return std::string(report.message) + " " + detail;
}

std::string free_name_beside(const std::string& dxf) {
  const std::string proposed = fs::path(dxf).replace_extension(".qvd").string();
  std::error_code error;
  int n = 1;
  while (fs::exists(fs::symlink_status(numbered(proposed, n), error))) ++n;
  return numbered(proposed, n);
}

bool keep_drawing(std::string& why) {
  if (demo.name_proposed && !claim_beside(why)) return false;
  if (save_structure(DRAWING, demo.drawing_file.c_str())) {
    kept_in(demo.drawing_file);
    return true;
  }
  why = write_refusal(demo.drawing_file);
  return false;
}

Written write_to_typed_name(const std::string& path, std::string& why) {
  if (fills_answer(path)) {
    why = "Name too long";
    return Written::nothing;
  }
  if (path.empty()) {
    why = "No file name";
    return Written::nothing;
  }
  const std::string extension = fs::path(path).extension().string();
  if (!extension.empty() && !has_extension(path, ".qvd") && !has_extension(path, ".dxf")) {
    why = "qv saves .qvd (or none) or .dxf, not " + extension;
    return Written::nothing;
  }
  const Format format = has_extension(path, ".dxf") ? Format::dxf : Format::drawing;
  if (!demo.dxf_file.empty() && same_file(path, demo.dxf_file)) {
    why = "it is the DXF the drawing came from";
    return Written::nothing;
  }
  std::error_code error;
  const bool replacing = fs::is_regular_file(path, error);
  if (replacing && !holds_format(path, format)) {
    const std::string question = path + (format == Format::dxf ? " is no DXF file" : " is no drawing file") + ": replace it? (y/n)";
    if (!enter_text(question.c_str())) return Written::nothing;
    const std::string answer = demo.response.text;
    if (answer != "y" && answer != "Y") {
      demo.notice = "Not replaced: " + path;
      return Written::nothing;
    }
  }
  if (!write_as(path, format)) {
    why = write_refusal(path);
    return Written::nothing;
  }
  if (replacing) demo.notice = "Replaced " + path;
  if (format == Format::dxf) return Written::dxf;
  kept_in(path);
  return Written::drawing;
}

}  // namespace qv::demo
