// The frame of one public operation.
#include "store/call.hpp"

#include <string>

#include "store/log_state.hpp"
#include "store/records.hpp"
#include "qv/pictor.hpp"

namespace pictor {

thread_local constinit LogState* bound_log = nullptr;

namespace {

// Stands for the calling thread: the address of its own variable, unique while it runs.
const void* this_thread_token() {
  thread_local const char token = 0;
  return &token;
}

// The calling thread's last refusal for a busy instance: kept apart from the message, so that
// the way in touches only a plain flag.
thread_local constinit bool busy_told = false;
struct BusyRefusal {
  std::string message;
  ErrorReport report{"", ""};
};
thread_local BusyRefusal busy_refusal_of_thread;

// Told to the calling thread and the log only: the handler and last refusal are the other
// thread's while it is inside. Kept out of line, as the refusal below, so that the way in
// saves no registers for them.
[[gnu::noinline, gnu::cold]] void refuse_busy(LogState& log, const char* operation) {
  BusyRefusal& told = busy_refusal_of_thread;
  told.message = operation ? std::string("Instance in ") + operation + " is in use by another thread"
                           : "Instance is in use by another thread";
  told.report = {told.message.c_str(), ""};
  busy_told = true;
  write_log_line(log, told.message + " ");
}

[[gnu::noinline, gnu::cold]] void refuse_not_open(const char* operation) {
  report_error(("Graphics not open in " + std::string(operation)).c_str(), "");
}

}  // namespace

const ErrorReport* busy_refusal() { return busy_told ? &busy_refusal_of_thread.report : nullptr; }

// Works on `log`, not on the member: a member read back right after the frame was written
// waits on that store, and the way in is taken a few million times a second.
Occupancy::Occupancy(LogState& log, const char* operation) : log_(log) {
  const void* self = this_thread_token();
  // Only this thread ever stores itself there: a frame inside one of its own goes on.
  if (log.occupant.load(std::memory_order_relaxed) == self) return;
  const void* inside = nullptr;
  if (log.occupant.compare_exchange_strong(inside, self, std::memory_order_acquire)) {
    holds_ = true;
    busy_told = false;
  } else {
    busy_ = true;
    refuse_busy(log, operation);
  }
}

Occupancy::~Occupancy() {
  if (holds_) log_.occupant.store(nullptr, std::memory_order_release);
}

Call::Call(const char* operation) : Call(log_state(), operation) {}

Call::Call(LogState& log, const char* operation)
    : log_(log), occupancy_(log, operation), refused_(occupancy_.busy() || !enter(log, operation)) {}

bool Call::enter(LogState& log, const char* operation) {
  // Operations called from inside another belong to it: they neither clear its refusal nor
  // ask again whether Pictor is open (open_graphics sets its prompt before the display opens).
  if (log.call_depth++ > 0) return true;
  log.message.clear();
  log.detail.clear();
  if (operation && !store_state().display_open) {
    refuse_not_open(operation);
    return false;
  }
  return true;
}

Call::~Call() {
  if (!occupancy_.busy()) --log_.call_depth;
}

}  // namespace pictor
