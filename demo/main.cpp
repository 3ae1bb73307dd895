// qv: a small drawing program of points, lines and circles built with Sextan's constructions
// and shown through Pictor, on a virtual PC in a window or headless from a script.
#include <csignal>
#include <cstdio>
#include <utility>

#include "demo.hpp"
#include "qv/platform.hpp"
#include "qv/window.hpp"

int main(int argc, char** argv) {
  // A batch run reads the transcript a line at a time as it comes, through a pipe too; a reader
  // that goes away makes the writes fail, and must not end the run before the drawing is kept.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  std::signal(SIGPIPE, SIG_IGN);
  const qv::platform::ProgramSyntax syntax{
      {"--export", "--export-view", "--paper", "--print-scale", "--dpi"},
      1,
      "[--export FILE.svg|FILE.dxf|FILE.pdf|FILE.png] [--export-view FILE.svg]\n"
      "          [--paper A4|A3|A2|A1|A0|Letter[-landscape]] [--print-scale fit|P:D] [--dpi N]\n"
      "          [DRAWING.qvd|DRAWING.dxf]\n"
      "exit status: 0 done, the drawing saved; 1 no display, or the --screenshot not written;\n"
      "  2 bad usage or script line; 3 script input never read; 4 the drawing not saved;\n"
      "  5 the drawing saved but an export file not written; 6 the DXF given not read, nothing written"};
  qv::platform::FrontEndOptions options;
  // Checked before a window opens.
  if (const int status = qv::platform::parse_front_end_options(argc, argv, options, syntax); status >= 0)
    return status;
  const std::string drawing = options.program.operands.empty() ? "" : options.program.operands.front();
  for (const auto& [option, view] : {std::pair{"--export", false}, std::pair{"--export-view", true}}) {
    const std::string file = options.program.options[option];
    if (const std::string why = qv::demo::export_refusal(file, drawing, view); !why.empty()) {
      std::fprintf(stderr, "qv: %s %s: %s\n", option, file.c_str(), why.c_str());
      return 2;
    }
  }
  if (const std::string why = qv::demo::take_print_options(options.program.options); !why.empty()) {
    std::fprintf(stderr, "qv: %s\n", why.c_str());
    return 2;
  }
  qv::platform::ProgramArguments given;
  const int status = qv::platform::start_front_end(argc, argv, syntax, given);
  if (status >= 0) return status;
  qv::demo::demo.drawing_file = drawing;
  qv::demo::demo.headless = options.headless;
  qv::demo::demo.svg_file = given.options["--export"];
  qv::demo::demo.view_svg_file = given.options["--export-view"];
  qv::platform::set_dump_handler(pictor::dump_database);
  qv::platform::set_place_handler(qv::demo::screen_place);
  // A run the front end ends (script used up, window closed) still keeps the drawing and
  // gives the screen back.
  qv::platform::set_exit_handler([](int status) {
    const int kept = qv::demo::keep_drawing_at_end();
    pictor::close_graphics();
    return status != 0 ? status : kept;
  });
  return qv::demo::run_program();
}
