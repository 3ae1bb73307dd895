// Errors a program can see: a handler of its own hears every refusal, last_error() tells the
// refusal of the last call until one succeeds, and the log goes where the program says.
#include <cstdio>
#include <fstream>
#include <iostream>

#include <qv/pictor.hpp>

using namespace pictor;

namespace {

// Counts the refusals and says each one; `context` is the counter the program handed over.
void say_refusal(const char* message, const char* detail, void* context) {
  ++*static_cast<int*>(context);
  std::printf("refused: \"%s\" (%s)\n", message, detail[0] ? detail : "no detail");
}

}  // namespace

int main() {
  int refusals = 0;
  set_error_handler(say_refusal, &refusals);
  set_error_log("errors.log");  // instead of qv.err

  draw_line({0, 0}, {1, 1});  // before open_graphics: refused, nothing drawn
  open_graphics();
  open_structure("PART");
  draw_circle({0, 0}, -5);
  std::printf("last error: \"%s\"\n", last_error().message);
  draw_circle({0, 0}, 5);
  std::printf("after a call that worked: \"%s\"\n", last_error().message);
  close_structure("PART");

  // A file that cannot be written: the result says so, and last_error() says why.
  if (!save_structure("PART", "no/such/folder/part.qvd")) {
    const ErrorReport failed = last_error();
    std::printf("not saved: %s %s\n", failed.message, failed.detail);
  }
  if (save_structure("PART", "part.qvd")) std::printf("saved part.qvd\n");

  set_error_log(nullptr);  // no log from here on; the handler still hears everything
  delete_view("NONE");
  close_graphics();

  std::printf("%d refusals; errors.log holds:\n", refusals);
  std::cout << std::ifstream("errors.log").rdbuf();
  return 0;
}
