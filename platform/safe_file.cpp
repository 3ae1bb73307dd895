// One careful way to write a file: its links resolved, its permissions and owner respected, the
// temporary file locked while it is written and cleared away once abandoned.
#include "platform/safe_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

namespace qv::platform {

namespace {

// A temporary file older than this run, and unlocked, belongs to a run that ended mid-write.
// The coarse clock is the one file times are taken from, so a file made after this is never older.
const timespec session_start = [] {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return now;
}();

constexpr size_t RANDOM_PART = 6;  // what mkostemp puts in place of XXXXXX

FileError failure(int code, const char* reason = nullptr) { return {code, reason ? reason : std::strerror(code)}; }

std::string directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string file_name_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".NAME." before the random part: cut so that the whole name stays within what a directory holds.
std::string temporary_prefix(const std::string& target) {
  std::string prefix(1, '.');
  prefix.append(file_name_of(target), 0, 200).push_back('.');
  return prefix;
}

bool is_temporary_of(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + RANDOM_PART || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

bool older_than_session(const struct stat& s) {
  return s.st_mtim.tv_sec < session_start.tv_sec ||
         (s.st_mtim.tv_sec == session_start.tv_sec && s.st_mtim.tv_nsec < session_start.tv_nsec);
}

// A writer holds its lock on the temporary file until the file is renamed into place.
void remove_abandoned_temporaries(const std::string& target) {
  DIR* directory = ::opendir(directory_of(target).c_str());
  if (!directory) return;
  const int at = ::dirfd(directory);
  const std::string prefix = temporary_prefix(target);
  while (const dirent* entry = ::readdir(directory)) {
    if (!is_temporary_of(entry->d_name, prefix)) continue;
    const int file = ::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) continue;
    struct stat held {}, named {};
    if (::fstat(file, &held) == 0 && S_ISREG(held.st_mode) && older_than_session(held) &&
        ::flock(file, LOCK_EX | LOCK_NB) == 0 && ::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino)
      ::unlinkat(at, entry->d_name, 0);
    ::close(file);
  }
  ::closedir(directory);
}

struct Target {
  std::string path;   // the name the file is written under, its links followed
  bool exists = false;
  struct stat status {};
};

// What the path names, followed by the system (which also follows the links of /proc that name
// pipes, terminals and deleted files) and by the text of its links, which must agree.
FileError resolve(const std::string& path, Target& target) {
  struct stat followed {};
  const bool found = ::stat(path.c_str(), &followed) == 0;
  const int not_found = errno;
  if (found && !S_ISREG(followed.st_mode)) return failure(S_ISDIR(followed.st_mode) ? EISDIR : EINVAL, "not a regular file");
  target.path = path;
  struct stat own {};
  for (int hops = 0;; ++hops) {
    if (hops == 40) return failure(ELOOP);
    if (::lstat(target.path.c_str(), &own) != 0) {
      if (errno != ENOENT) return failure(errno);
      if (found) return failure(EINVAL, "the link does not name its file by a path");
      if (hops > 0) return failure(ENOENT, "a link to a file that does not exist");
      if (not_found != ENOENT) return failure(not_found);
      return {};
    }
    if (!S_ISLNK(own.st_mode)) break;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(target.path.c_str(), link.data(), link.size());
    if (n <= 0) return failure(n < 0 ? errno : EINVAL);
    link.resize(static_cast<size_t>(n));
    target.path = link.front() == '/' ? link : directory_of(target.path) + "/" + link;
  }
  if (!found) return failure(not_found);
  if (own.st_dev != followed.st_dev || own.st_ino != followed.st_ino)
    return failure(EINVAL, "the link does not name its file by a path");
  target.exists = true;
  target.status = followed;
  return {};
}

// As open(O_WRONLY) decides, with the file's mode, its ACLs, a read-only mount or an immutable file.
FileError check_writable(const Target& target) {
  const int file = ::open(target.path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) return failure(errno);
  ::close(file);
  return {};
}

// The mode a new file gets: what the process's file creation mask allows of rw-rw-rw-.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Into a name that was free, only while it still is.
int publish_new(const std::string& temporary, const std::string& target) {
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without that rename: a hard link is made only where no name is.
  if (::link(temporary.c_str(), target.c_str()) != 0) return errno;
  ::unlink(temporary.c_str());
  return 0;
}

// The whole content into the file, which stays open for what follows.
int fill_file(int file, const std::function<bool(std::FILE*)>& fill) {
  const int copy = ::dup(file);
  if (copy < 0) return errno;
  std::FILE* stream = ::fdopen(copy, "wb");
  if (!stream) {
    const int code = errno;
    ::close(copy);
    return code;
  }
  errno = 0;
  bool written = fill(stream);
  written = std::fflush(stream) == 0 && written && !std::ferror(stream);
  int code = errno != 0 ? errno : EIO;
  if (std::fclose(stream) != 0 && written) {
    written = false;
    code = errno;
  }
  return written ? 0 : code;
}

// The old file's owner and mode; its group where the system lets us give it.
FileError keep_owner_and_mode(int file, const Target& target) {
  if (target.exists) {
    const struct stat& old = target.status;
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(file, old.st_uid, old.st_gid) != 0 &&
        old.st_uid != ::geteuid())
      return failure(EPERM, "its owner cannot be kept");
  }
  if (::fchmod(file, target.exists ? target.status.st_mode & 07777 : new_file_mode()) != 0) return failure(errno);
  return {};
}

}  // namespace

FileError write_file(const std::string& path, const std::function<bool(std::FILE*)>& fill, Existing existing) {
  struct stat taken {};
  if (existing == Existing::refuse && ::lstat(path.c_str(), &taken) == 0) return failure(EEXIST, "the name is taken");
  Target target;
  if (FileError error = resolve(path, target)) return error;
  if (target.exists)
    if (FileError error = check_writable(target)) return error;
  remove_abandoned_temporaries(target.path);
  std::string temporary = directory_of(target.path) + "/" + temporary_prefix(target.path) + std::string(RANDOM_PART, 'X');
  const int file = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (file < 0) return failure(errno);
  // Held until the file is in place, so that no other run takes it for abandoned.
  static_cast<void>(::flock(file, LOCK_EX));
  auto abandon = [&](FileError error) {
    ::unlink(temporary.c_str());
    ::close(file);
    return error;
  };
  if (const int code = fill_file(file, fill)) return abandon(failure(code));
  if (FileError error = keep_owner_and_mode(file, target)) return abandon(error);
  if (::fsync(file) != 0) return abandon(failure(errno));
  const int published =
      target.exists ? (::rename(temporary.c_str(), target.path.c_str()) == 0 ? 0 : errno) : publish_new(temporary, target.path);
  if (published != 0)
    return abandon(published == EEXIST ? failure(EEXIST, "the name was taken meanwhile") : failure(published));
  ::close(file);
  // The rename itself is kept only once the directory is on the disk. Not every file system
  // can sync a directory; the file is in place all the same.
  if (const int directory = ::open(directory_of(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); directory >= 0) {
    static_cast<void>(::fsync(directory));
    ::close(directory);
  }
  return {};
}

FileError open_log_file(const std::string& path, bool fresh, std::FILE*& file) {
  file = nullptr;
  struct stat named {};
  if (::lstat(path.c_str(), &named) == 0) {
    if (S_ISLNK(named.st_mode)) return failure(ELOOP, "it is a symbolic link");
    if (!S_ISREG(named.st_mode)) return failure(EINVAL, "not a regular file");
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return failure(errno);
  struct stat opened {};
  // Checked again on what was opened: the name may have changed since it was looked at.
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return failure(EINVAL, "not a regular file");
  }
  if ((fresh && ::ftruncate(fd, 0) != 0) || !(file = ::fdopen(fd, "a"))) {
    const int code = errno;
    ::close(fd);
    return failure(code);
  }
  return {};
}

}  // namespace qv::platform
