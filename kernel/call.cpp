// The frame of one public operation.
#include "kernel/call.hpp"

#include <string>

#include "kernel/instance.hpp"
#include "qv/pictor.hpp"

namespace pictor {

Call::Call(const char* operation) : log_(current().log) {
  // Operations called from inside another belong to it: they neither clear its refusal nor
  // ask again whether Pictor is open (open_graphics sets its prompt before the display opens).
  if (log_.call_depth++ > 0) return;
  log_.message.clear();
  log_.detail.clear();
  if (operation && !current().store.display_open) {
    refused_ = true;
    report_error(("Graphics not open in " + std::string(operation)).c_str(), "");
  }
}

Call::~Call() { --log_.call_depth; }

}  // namespace pictor
