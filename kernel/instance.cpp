// Instances: the default one, those a program creates, and which one a thread acts on.
#include "kernel/instance.hpp"

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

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

namespace {

// The instances the program created and has not destroyed, each with the thread it is current
// in (none: std::thread::id()). A pointer that is not here is refused, never followed.
struct Registry {
  std::mutex mutex;
  std::unordered_map<Instance*, std::thread::id> live;
};

Registry& registry() {
  static Registry* instances = new Registry();
  return *instances;
}

// A thread that ends lets go of the instance it had, which another thread may then take.
struct ThreadEnd {
  ~ThreadEnd() {
    const std::lock_guard lock(registry().mutex);
    if (const auto had = registry().live.find(active_instance); had != registry().live.end()) had->second = {};
  }
};

// The thread acts on the instance from now on: its records and its machine.
void enter(Instance& instance) {
  thread_local const ThreadEnd at_thread_end;
  static_cast<void>(at_thread_end);
  bind(instance);
  qv::platform::select_machine(instance.own_machine.get());
}

// Why the calling thread may not take or destroy the instance ("" when it may); under the lock.
std::string refusal(Instance* instance, const char* operation) {
  const auto found = registry().live.find(instance);
  if (found == registry().live.end()) return std::string("Instance in ") + operation + " does not exist";
  if (found->second != std::thread::id() && found->second != std::this_thread::get_id())
    return std::string("Instance in ") + operation + " is current in another thread";
  return "";
}

}  // namespace

Instance* create_instance() {
  auto instance = std::make_unique<Instance>();
  instance->own_machine = std::make_unique<qv::platform::VirtualPc>();
  const std::lock_guard lock(registry().mutex);
  registry().live.emplace(instance.get(), std::thread::id());
  return instance.release();
}

// Refusals are told once the lock is let go, as the error handler may call these again.
void make_current(Instance* instance) {
  Instance& next = instance && instance != &process_instance() ? *instance : process_instance();
  std::string why;
  {
    const std::lock_guard lock(registry().mutex);
    if (&next != &process_instance()) why = refusal(&next, "MAKE CURRENT");
    if (why.empty()) {
      if (&next != &process_instance()) registry().live[&next] = std::this_thread::get_id();
      // The thread lets go of the instance it had.
      if (active_instance && active_instance != &next)
        if (const auto had = registry().live.find(active_instance); had != registry().live.end()) had->second = {};
    }
  }
  if (!why.empty()) return report_error(why.c_str(), "");
  enter(next);
}

Instance* current_instance() { return &current(); }

void destroy_instance(Instance* instance) {
  if (!instance) return;
  if (instance == &process_instance()) return report_error("The default instance cannot be destroyed in DESTROY INSTANCE", "");
  std::string why;
  {
    const std::lock_guard lock(registry().mutex);
    why = refusal(instance, "DESTROY INSTANCE");
    if (why.empty()) registry().live.erase(instance);
  }
  if (!why.empty()) return report_error(why.c_str(), "");
  // Closed as the current instance, then the thread goes back to what it had: the default when
  // that was the instance destroyed.
  Instance& previous = current();
  enter(*instance);
  close_graphics();
  enter(&previous == instance ? process_instance() : previous);
  delete instance;
}

}  // namespace pictor
