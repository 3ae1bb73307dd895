// The frame of one public operation: the outermost frame clears the last refusal, so that
// last_error() speaks of the latest call alone, and an operation that needs Pictor open
// refuses before open_graphics and after close_graphics instead of working in part. While
// a thread is inside one of an instance's operations, another thread's operation on that
// instance is refused instead of racing it.
#pragma once

#include "qv/pictor_types.hpp"

namespace pictor {

struct LogState;

// Holds the instance for the calling thread while the frame lasts; frames nest.
class Occupancy {
 public:
  explicit Occupancy(LogState& log, const char* operation);
  ~Occupancy();
  Occupancy(const Occupancy&) = delete;
  Occupancy& operator=(const Occupancy&) = delete;

  // Another thread is inside the instance: the operation must not touch it.
  bool busy() const { return busy_; }

 private:
  LogState& log_;
  bool holds_ = false;  // the outermost frame of this thread, which lets the instance go
  bool busy_ = false;
};

// The refusal of the calling thread's last operation that found its instance busy, or none.
const ErrorReport* busy_refusal();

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
  Call(LogState& log, const char* operation);
  // Counts the frame in and, for the outermost one, clears the last refusal and asks whether
  // Pictor is open: false when the operation must not go on.
  static bool enter(LogState& log, const char* operation);

  LogState& log_;
  Occupancy occupancy_;
  bool refused_ = false;
};

}  // namespace pictor
