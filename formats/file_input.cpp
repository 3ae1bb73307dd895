// Reading a file whole, refusing what could block, never end or never fit.
#include "formats/file_input.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <new>

#include "qv/pictor.hpp"

namespace pictor {

namespace {

// What the machine's memory can hold; a file larger than that could never be held as a
// drawing, and reading it would only end when the memory ran out.
off_t memory_size() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return std::numeric_limits<off_t>::max() / 2;
  return static_cast<off_t>(pages) * page_size;
}

// The file's text, or why it is not read. A file may grow while it is read, but only so far,
// so that one that keeps growing cannot make the read endless. There is no smaller cap: every
// drawing that could be saved must open again.
const char* read_text(const char* path, std::string& text) {
  constexpr off_t GROWTH = off_t{16} << 20;
  // Without waiting for a writer, should it be a pipe.
  const int file = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (file < 0) return "cannot be read";
  struct stat status {};
  const char* refusal = nullptr;
  if (::fstat(file, &status) != 0) refusal = "cannot be read";
  else if (!S_ISREG(status.st_mode)) refusal = "is not a regular file";
  else if (status.st_size > memory_size()) refusal = "is too large";
  const off_t largest = status.st_size + GROWTH;
  try {
    if (!refusal) text.reserve(static_cast<size_t>(status.st_size));
    char buffer[1 << 16];
    while (!refusal) {
      const ssize_t n = ::read(file, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) refusal = "cannot be read";
      if (n <= 0) break;
      text.append(buffer, static_cast<size_t>(n));
      if (static_cast<off_t>(text.size()) > largest) refusal = "is too large";
    }
  } catch (const std::bad_alloc&) {
    refusal = "is too large";
  }
  ::close(file);
  return refusal;
}

}  // namespace

bool read_whole_file(const char* path, std::string& text, const char* operation) {
  const char* why = read_text(path, text);
  if (!why) return true;
  text.clear();
  const std::string message = std::string("File in ") + operation + " " + why;
  report_error(message.c_str(), path);
  return false;
}

}  // namespace pictor
