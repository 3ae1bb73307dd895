// The recovery file: ".NAME.qvd.autosave" beside the drawing, or for an untitled drawing
// "untitled-HOST-PID.qvd.autosave" in the user's state folder ($XDG_STATE_HOME/qv, else
// ~/.local/state/qv), one per session. Written every five minutes while changes are not saved
// and before a change of more than 10,000 elements, removed once the drawing is saved or
// discarded, and offered back when qv next opens that drawing; an untitled start takes over
// and offers the file of an untitled session that no longer runs.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
constexpr const char* RECOVERY_ENDING = ".qvd.autosave";

fs::path state_folder() {
  // Relative values are to be ignored, as the base directory rules say.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') return fs::path(state) / "qv";
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return fs::path(home) / ".local/state/qv";
  return {};
}

// What the untitled recovery files of this host start with: sessions of other hosts that share
// the folder are never taken for ended ones.
std::string untitled_prefix() {
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  std::string prefix = "untitled-";
  for (const char* c = host; *c; ++c) prefix += *c == '/' ? '_' : *c;
  return prefix + "-";
}

// This session's untitled recovery file ("" without a state folder).
const std::string& untitled_recovery() {
  static const std::string path = [] {
    const fs::path folder = state_folder();
    if (folder.empty()) return std::string();
    return (folder / (untitled_prefix() + std::to_string(::getpid()) + RECOVERY_ENDING)).string();
  }();
  return path;
}

std::string recovery_file() {
  if (demo.drawing_file.empty()) return untitled_recovery();
  const fs::path drawing(demo.drawing_file);
  std::string name(1, '.');
  name.append(drawing.filename().string()).append(".autosave");
  return (drawing.parent_path() / name).string();
}

// A drawing shown read-only is another qv's: so is the recovery file beside it.
bool keeps_recovery() { return !demo.read_only && !recovery_file().empty(); }

void write_recovery() {
  if (!keeps_recovery()) return;
  const std::string path = recovery_file();
  if (demo.drawing_file.empty()) {
    // The state folder is the user's alone.
    std::error_code error;
    const fs::path folder = fs::path(path).parent_path();
    fs::create_directories(folder.parent_path(), error);
    ::mkdir(folder.c_str(), 0700);
  }
  if (!save_structure(DRAWING, path.c_str())) demo.notice = "Not autosaved to " + path + ": " + write_refusal(path);
}

// The session that wrote an untitled recovery file, by the number its name ends with, has ended.
bool left_by_ended_session(const fs::path& file, const std::string& prefix) {
  const std::string name = file.filename().string();
  if (!name.starts_with(prefix) || !name.ends_with(RECOVERY_ENDING)) return false;
  const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - std::strlen(RECOVERY_ENDING));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 9) return false;
  const pid_t pid = static_cast<pid_t>(std::stol(number));
  return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The newest untitled recovery file that an ended session of this host left becomes this
// session's own, so that it is offered once and then kept or removed as this drawing's.
void take_over_ended_session() {
  const std::string& own = untitled_recovery();
  const std::string prefix = untitled_prefix();
  std::error_code error;
  fs::path newest;
  fs::file_time_type newest_time{};
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(own).parent_path(), error)) {
    if (!entry.is_regular_file(error) || entry.is_symlink(error) || !left_by_ended_session(entry.path(), prefix))
      continue;
    const fs::file_time_type written = entry.last_write_time(error);
    if (newest.empty() || written > newest_time) newest = entry.path(), newest_time = written;
  }
  // Of two sessions starting together, the one whose rename comes first takes it.
  if (!newest.empty()) fs::rename(newest, own, error);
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

void autosave_before_changing(int64_t elements) {
  if (elements > LARGE_CHANGE && drawing_modified()) write_recovery();
}

void autosave_before_large_change() {
  int32_t counts[3] = {};
  uint32_t removals = 0;
  if (inquire_element_counts(DRAWING, counts, removals))
    autosave_before_changing(int64_t{counts[0]} + counts[1] + counts[2]);
}

void remove_recovery() {
  std::error_code error;
  if (keeps_recovery()) fs::remove(recovery_file(), error);
}

void offer_recovery() {
  if (!keeps_recovery()) return;
  const bool untitled = demo.drawing_file.empty();
  if (untitled) take_over_ended_session();
  std::error_code error;
  if (!fs::is_regular_file(fs::symlink_status(recovery_file(), error))) return;
  const std::string name =
      untitled ? "the untitled drawing's recovery file" : fs::path(recovery_file()).filename().string();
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
