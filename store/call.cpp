// The frame of one public operation.
#include "store/call.hpp"

#include <string>

#include "store/log_state.hpp"
#include "store/records.hpp"
#include "qv/pictor.hpp"

namespace pictor {

thread_local constinit LogState* bound_log = nullptr;

Call::Call(const char* operation) : log_(log_state()) {
  // Operations called from inside another belong to it: they neither clear its refusal nor
  // ask again whether Pictor is open (open_graphics sets its prompt before the display opens).
  if (log_.call_depth++ > 0) return;
  log_.message.clear();
  log_.detail.clear();
  if (operation && !store_state().display_open) {
    refused_ = true;
    report_error(("Graphics not open in " + std::string(operation)).c_str(), "");
  }
}

Call::~Call() { --log_.call_depth; }

}  // namespace pictor
