// The frame of one public operation: the outermost frame clears the last refusal, so that
// last_error() speaks of the latest call alone, and an operation that needs Pictor open
// refuses before open_graphics and after close_graphics instead of working in part.
#pragma once

namespace pictor {

struct LogState;

class Call {
 public:
  // An operation that works at any time.
  Call() : Call(nullptr) {}
  // An operation that refuses "Graphics not open in OPERATION" unless Pictor is open.
  explicit Call(const char* operation);
  ~Call();
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  bool refused() const { return refused_; }

 private:
  LogState& log_;
  bool refused_ = false;
};

}  // namespace pictor
