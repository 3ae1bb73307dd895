// The error model: the last refusal, the program's handler, and the log file, one line per
// report, each written and closed at once so it survives a crash.
#include "kernel/error_log.hpp"

#include <string>

#include "driver/host.hpp"
#include "kernel/instance.hpp"
#include "kernel/store.hpp"
#include "platform/safe_file.hpp"
#include "store/call.hpp"
#include "qv/pictor.hpp"

namespace pictor {

std::FILE* open_log(LogState& log) {
  const std::lock_guard lock(log.file_mutex);
  if (log.path.empty()) return nullptr;
  std::FILE* file = nullptr;
  if (const qv::platform::FileError error = qv::platform::open_log_file(log.path, !log.started, file)) {
    device_write_stdout(("Cannot open Pictor error file " + log.path + ": " + error.reason + "\n").c_str());
    return nullptr;
  }
  log.started = true;
  return file;
}

void report_error(const char* message, const char* detail) {
  // Copies, since what the handler does may report again, or pass these texts back in.
  const std::string text = or_empty(message);
  const std::string about = or_empty(detail);
  LogState& log = current().log;
  const Occupancy occupancy(log, "REPORT ERROR");
  if (occupancy.busy()) return;
  if (log.handler && !log.in_handler) {
    log.in_handler = true;
    log.handler(text.c_str(), about.c_str(), log.handler_context);
    log.in_handler = false;
  }
  log.message = text;
  log.detail = about;
  write_log_line(log, text + " " + about);
}

void write_log_line(LogState& log, const std::string& line) {
  std::FILE* file = open_log(log);
  if (!file) return;
  std::fprintf(file, "%s\n", line.c_str());
  std::fclose(file);
}

ErrorReport last_error() {
  if (const ErrorReport* refusal = busy_refusal()) return *refusal;
  LogState& log = current().log;
  const Occupancy occupancy(log, "LAST ERROR");
  if (occupancy.busy()) return *busy_refusal();
  return {log.message.c_str(), log.detail.c_str()};
}

void set_error_handler(ErrorHandler handler, void* context) {
  LogState& log = current().log;
  const Occupancy occupancy(log, "SET ERROR HANDLER");
  if (occupancy.busy()) return;
  log.handler = handler;
  log.handler_context = context;
}

void set_error_log(const char* path) {
  LogState& log = current().log;
  const Occupancy occupancy(log, "SET ERROR LOG");
  if (occupancy.busy()) return;
  const std::lock_guard lock(log.file_mutex);
  log.path = or_empty(path);
  log.started = false;
}

}  // namespace pictor
