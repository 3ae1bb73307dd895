// Mapping a file whole, refusing what could block, never end or never fit.
#include "formats/file_input.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>

#include "qv/pictor.hpp"

namespace pictor {

namespace {

// What the machine's memory can hold; a file larger than that could never be held as a
// drawing. There is no smaller cap: every drawing that could be saved must open again.
off_t memory_size() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return std::numeric_limits<off_t>::max() / 2;
  return static_cast<off_t>(pages) * page_size;
}

}  // namespace

MappedFile::~MappedFile() {
  if (data_) ::munmap(data_, size_);
}

bool MappedFile::open(const char* path, const char* operation) {
  // Without waiting for a writer, should it be a pipe.
  const int file = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  const char* refusal = nullptr;
  struct stat status {};
  if (file < 0 || ::fstat(file, &status) != 0) refusal = "cannot be read";
  else if (!S_ISREG(status.st_mode)) refusal = "is not a regular file";
  else if (status.st_size > memory_size()) refusal = "is too large";
  if (!refusal && status.st_size > 0) {
    void* data = ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
    if (data == MAP_FAILED) {
      refusal = errno == ENOMEM ? "is too large" : "cannot be read";
    } else {
      data_ = data;
      size_ = static_cast<size_t>(status.st_size);
      ::madvise(data_, size_, MADV_SEQUENTIAL);
    }
  }
  if (file >= 0) ::close(file);
  if (!refusal) return true;
  const std::string message = std::string("File in ") + operation + " " + refusal;
  report_error(message.c_str(), path);
  return false;
}

}  // namespace pictor
