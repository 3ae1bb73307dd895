// The recovery file beside the drawing, ".NAME.qvd.autosave": written every five minutes while
// changes are not saved and before a command that changes more than 10,000 elements, removed
// once the drawing is saved or discarded, and offered back when qv next opens that drawing.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "demo.hpp"
#include "qv/platform.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

namespace fs = std::filesystem;

constexpr int64_t AUTOSAVE_INTERVAL = 5 * 60 * 1000;  // milliseconds of the machine's clock
constexpr int64_t LARGE_CHANGE = 10000;               // elements

std::string recovery_file() {
  const fs::path drawing(demo.drawing_file);
  std::string name(1, '.');
  name.append(drawing.filename().string()).append(".autosave");
  return (drawing.parent_path() / name).string();
}

// A drawing shown read-only is another qv's: so is the recovery file beside it.
bool keeps_recovery() { return !demo.drawing_file.empty() && !demo.read_only; }

void write_recovery() {
  if (keeps_recovery()) save_structure(DRAWING, recovery_file().c_str());
}

}  // namespace

void autosave_when_due() {
  if (!keeps_recovery() || !drawing_modified()) {
    demo.unsaved_since = -1;
    return;
  }
  const int64_t now = qv::platform::clock_milliseconds();
  if (demo.unsaved_since < 0) {
    demo.unsaved_since = now;
  } else if (now - demo.unsaved_since >= AUTOSAVE_INTERVAL) {
    write_recovery();
    demo.unsaved_since = now;
  }
}

void autosave_before_large_change() {
  int32_t counts[3] = {};
  uint32_t removals = 0;
  if (!inquire_element_counts(DRAWING, counts, removals)) return;
  if (int64_t{counts[0]} + counts[1] + counts[2] > LARGE_CHANGE && drawing_modified()) write_recovery();
}

void remove_recovery() {
  std::error_code error;
  if (keeps_recovery()) fs::remove(recovery_file(), error);
}

void offer_recovery() {
  std::error_code error;
  if (!keeps_recovery() || !fs::is_regular_file(fs::symlink_status(recovery_file(), error))) return;
  const std::string name = fs::path(recovery_file()).filename().string();
  if (!enter_text(("Work not saved is kept in " + name + ": recover it? (y/n)").c_str())) return;
  const std::string answer = demo.response.text;
  if (answer != "y" && answer != "Y") return;
  empty_structure(DRAWING);
  if (!load_structure(DRAWING, recovery_file().c_str())) {
    const ErrorReport why = last_error();
    const std::string reason = std::string("Not recovered: ") + why.message + " " + why.detail;
    // The drawing as it was read comes back.
    checkpoint();
    undo();
    return refuse(reason);
  }
  continue_ids_after_read();
  demo.changed = true;
  demo.notice = "Recovered from " + name;
}

}  // namespace qv::demo
