// qv: a small drawing program of points, lines and circles built with Sextan's constructions
// and shown through Pictor, on a virtual PC in a window or headless from a script.
#include "demo.hpp"
#include "qv/window.hpp"
#include "qv/platform.hpp"

int main(int argc, char** argv) {
  const qv::platform::ProgramSyntax syntax{
      {"--export", "--export-view"}, 1, "[--export FILE.svg|FILE.dxf] [--export-view FILE.svg] [DRAWING.qvd|DRAWING.dxf]"};
  qv::platform::ProgramArguments given;
  const int status = qv::platform::start_front_end(argc, argv, syntax, given);
  if (status >= 0) return status;
  if (!given.operands.empty()) qv::demo::demo.drawing_file = given.operands.front();
  qv::demo::demo.svg_file = given.options["--export"];
  qv::demo::demo.view_svg_file = given.options["--export-view"];
  qv::platform::set_dump_handler(pictor::dump_database);
  qv::platform::set_place_handler(qv::demo::screen_place);
  // A run the front end ends (script used up, window closed) still keeps the drawing and
  // gives the screen back.
  qv::platform::set_exit_handler([](int) {
    qv::demo::keep_drawing();
    pictor::close_graphics();
  });
  return qv::demo::run_program();
}
