// One instance of Pictor: every record its operations keep, and the machine it draws on. The
// operations act on the current instance of the calling thread.
#pragma once
#include <memory>

#include "driver/driver_record.hpp"
#include "kernel/error_log.hpp"
#include "kernel/store.hpp"
#include "kernel/walks.hpp"
#include "input/pick.hpp"
#include "render/render.hpp"

namespace qv::platform {
class VirtualPc;
}

namespace pictor {

struct Instance {
  Instance();
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  Store store;  // structures, views, the open structure, attributes
  LogState log;
  RendererState renderer;
  DrawingState drawing;
  PickState pick;
  PromptState prompt;
  DriverState driver;
  Walks walks;
  // The machine of an instance a program created; the process's first instance draws on the
  // machine that qv::platform chose, so programs that never create one see no change.
  std::unique_ptr<qv::platform::VirtualPc> own_machine;
};

// The calling thread's instance; nullptr until the thread's first operation finds the default.
extern thread_local constinit Instance* active_instance;
Instance& default_instance();

inline Instance& current() {
  Instance* instance = active_instance;
  return instance ? *instance : default_instance();
}

}  // namespace pictor
