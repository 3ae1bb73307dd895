// Writing whole text files in place of old ones.
#include "formats/file_output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "qv/pictor.hpp"

namespace pictor {

void append_number(std::string& out, float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void append_number(std::string& out, long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

namespace {

std::string directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string file_name_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path names once its symbolic links are followed; the path itself when it names
// nothing. A link to nothing names the file it would make. 0, or the reason it cannot be found.
int resolve_links(const std::string& path, std::string& target, struct stat& status, bool& exists) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    if (::lstat(target.c_str(), &status) != 0) {
      if (errno != ENOENT) return errno;
      exists = false;
      return 0;
    }
    if (!S_ISLNK(status.st_mode)) {
      exists = true;
      return 0;
    }
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) return errno;
    link.resize(static_cast<size_t>(n));
    target = link.front() == '/' ? link : directory_of(target) + "/" + link;
  }
  return ELOOP;
}

bool write_all(int file, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(file, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The mode a new file gets: what the process's file creation mask allows of rw-rw-rw-.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A fresh file beside the target, never one that exists or a link: -1 and errno when none
// can be made.
int create_temporary(const std::string& target, std::string& temporary) {
  // Cut so that the name with its suffix stays within what a directory holds.
  temporary = directory_of(target) + "/." + file_name_of(target).substr(0, 200) + ".XXXXXX";
  return ::mkostemp(temporary.data(), O_CLOEXEC);
}

}  // namespace

bool replace_file(const char* path, const std::string& text, const char* operation) {
  auto refuse = [&](int error, const char* reason = nullptr) {
    const std::string message = std::string("File in ") + operation + " cannot be written";
    const std::string detail = std::string(path) + ": " + (reason ? reason : std::strerror(error));
    report_error(message.c_str(), detail.c_str());
    // For the caller that says why: the log's own writing must not change it.
    errno = error;
    return false;
  };
  std::string target;
  struct stat old {};
  bool exists = false;
  if (const int error = resolve_links(path, target, old, exists)) return refuse(error);
  if (exists && !S_ISREG(old.st_mode)) return refuse(S_ISDIR(old.st_mode) ? EISDIR : EINVAL, "not a regular file");
  std::string temporary;
  const int file = create_temporary(target, temporary);
  if (file < 0) return refuse(errno);
  auto fail = [&]() {
    const int error = errno;
    ::close(file);
    ::unlink(temporary.c_str());
    return refuse(error);
  };
  if (!write_all(file, text)) return fail();
  // The old file's owner where the system lets us give it; its mode in any case.
  if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
      ::fchown(file, old.st_uid, old.st_gid) != 0)
    static_cast<void>(::fchown(file, static_cast<uid_t>(-1), old.st_gid));
  if (::fchmod(file, exists ? old.st_mode & 07777 : new_file_mode()) != 0 || ::fsync(file) != 0) return fail();
  if (::close(file) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return refuse(error);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return refuse(error);
  }
  // The rename itself is kept only once the directory is on the disk. Not every file system
  // can sync a directory; the file is in place all the same.
  if (const int directory = ::open(directory_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); directory >= 0) {
    static_cast<void>(::fsync(directory));
    ::close(directory);
  }
  return true;
}

}  // namespace pictor
