// The advisory lock qv holds on the drawing file it has open, so that a second qv opening the
// same file knows of the first.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "demo.hpp"

namespace qv::demo {

void release_drawing_lock() {
  if (demo.drawing_lock >= 0) ::close(demo.drawing_lock);
  demo.drawing_lock = -1;
}

bool lock_drawing(const std::string& path) {
  release_drawing_lock();
  // Never waiting on a pipe; what cannot be opened is no file another qv could have open either.
  const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) return true;
  struct stat status {};
  if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(file);
    return true;
  }
  if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = errno == EWOULDBLOCK;
    ::close(file);
    return !taken;
  }
  demo.drawing_lock = file;
  return true;
}

}  // namespace qv::demo
