// Instances: the default one, those a program creates, and which one a thread acts on.
#include "kernel/instance.hpp"

#include "platform/virtual_pc.hpp"
#include "qv/pictor.hpp"

namespace pictor {

thread_local constinit Instance* active_instance = nullptr;

namespace {
// The layers below reach the records of the thread's instance through these.
void bind(Instance& instance) {
  active_instance = &instance;
  bound_store = &instance.store;
  bound_driver = &instance.driver;
  bound_drawing = &instance.drawing;
  bound_renderer = &instance.renderer;
  bound_pick = &instance.pick;
  bound_prompt = &instance.prompt;
  bound_log = &instance.log;
}
}  // namespace

Instance::Instance() = default;
Instance::~Instance() = default;

namespace {
Instance& process_instance() {
  // Never destroyed, so that what a program leaves open at its end is still reachable.
  static Instance* instance = new Instance();
  return *instance;
}
}  // namespace

Instance& default_instance() {
  // The thread keeps the instance it found, so that later calls take the short path.
  bind(process_instance());
  return *active_instance;
}

Instance* create_instance() {
  auto instance = std::make_unique<Instance>();
  instance->own_machine = std::make_unique<qv::platform::VirtualPc>();
  return instance.release();
}

void make_current(Instance* instance) {
  bind(instance ? *instance : process_instance());
  qv::platform::select_machine(active_instance->own_machine.get());
}

Instance* current_instance() { return &current(); }

void destroy_instance(Instance* instance) {
  if (!instance || instance == &process_instance()) return;
  Instance* previous = active_instance;
  make_current(instance);
  close_graphics();
  make_current(previous == instance ? nullptr : previous);
  delete instance;
}

}  // namespace pictor
