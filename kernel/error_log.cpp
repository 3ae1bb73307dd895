// The error log: one line per misuse, each written and closed at once so it survives a crash.
#include "kernel/error_log.hpp"

#include "driver/host.hpp"
#include "kernel/store.hpp"
#include "qv/pictor.hpp"
#include "kernel/instance.hpp"

namespace pictor {


std::FILE* open_log() {
  std::FILE* file = std::fopen("qv.err", current().log.started ? "a" : "w");
  if (!file) {
    device_write_stdout("Cannot open Pictor error file\n");
    return nullptr;
  }
  current().log.started = true;
  return file;
}

void report_error(const char* message, const char* detail) {
  std::FILE* file = open_log();
  if (!file) return;
  std::fputs(or_empty(message), file);
  std::fprintf(file, " %s\n", or_empty(detail));
  std::fclose(file);
}

}  // namespace pictor
