// qv: a small drawing program of points, lines and circles built with Sextan's constructions
// and shown through Pictor, on a virtual PC in a window or headless from a script.
#include "demo/demo.hpp"
#include "platform/window/window.hpp"
#include "platform/front_end.hpp"

int main(int argc, char** argv) {
  const int status = qv::platform::start_front_end(argc, argv);
  if (status >= 0) return status;
  qv::platform::set_dump_handler(pictor::dump_database);
  // A run the front end ends (script used up, window closed) still gives the screen back.
  qv::platform::set_exit_handler([](int) { pictor::close_graphics(); });
  return qv::demo::run_program();
}
