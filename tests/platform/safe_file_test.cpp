// The one writer of every file: names that must be free, links of every sort, files the user
// may not write or whose owner cannot be kept, and the temporary files of runs that died.
#include "platform/safe_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/log.hpp"
#include "support/text_file.hpp"

namespace {

namespace fs = std::filesystem;
using qv::platform::Existing;
using qv::platform::FileError;

FileError write_text(const std::string& path, const std::string& text, Existing existing = Existing::replace) {
  return qv::platform::write_file(
      path, [&](std::FILE* file) { return std::fwrite(text.data(), 1, text.size(), file) == text.size(); }, existing);
}

size_t entries(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class SafeFile : public InFreshDirectory {};

TEST_F(SafeFile, ANameThatMustBeFreeIsRefusedWhenAnythingHasItADanglingLinkToo) {
  std::ofstream("taken.qvd") << "theirs";
  fs::create_symlink("elsewhere.qvd", "dangling.qvd");
  fs::create_symlink("no-such-folder/x.qvd", "into-nothing.qvd");
  for (const char* name : {"taken.qvd", "dangling.qvd", "into-nothing.qvd"}) {
    SCOPED_TRACE(name);
    const FileError error = write_text(name, "mine", Existing::refuse);
    EXPECT_EQ(error.code, EEXIST);
    EXPECT_EQ(error.reason, "the name is taken");
  }
  EXPECT_EQ(file_text("taken.qvd"), "theirs");
  EXPECT_FALSE(fs::exists("elsewhere.qvd"));
  EXPECT_FALSE(write_text("free.qvd", "mine", Existing::refuse));
  EXPECT_EQ(file_text("free.qvd"), "mine");
  EXPECT_EQ(entries("."), 4u);
}

// The system's own links (/dev/stdout, /proc/*/fd) name pipes, terminals and deleted files
// that their text does not: only a regular file they name by its path is written through.
TEST_F(SafeFile, LinksAreWrittenThroughOnlyToARegularFileTheyNameByItsPath) {
  std::ofstream("real.txt") << "old";
  const int regular = ::open("real.txt", O_RDONLY);
  std::ofstream("gone.txt") << "old";
  const int deleted = ::open("gone.txt", O_RDONLY);
  fs::remove("gone.txt");
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  fs::create_symlink("missing.txt", "dangling.txt");
  const auto fd_path = [](int fd) { return "/proc/self/fd/" + std::to_string(fd); };
  const struct {
    std::string path;
    const char* reason;
  } refused[] = {
      {fd_path(deleted), "the link does not name its file by a path"},
      {fd_path(pipe_ends[1]), "not a regular file"},
      {"dangling.txt", "a link to a file that does not exist"},
      {"/dev/null", "not a regular file"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(write_text(c.path, "new").reason, c.reason);
  }
  EXPECT_FALSE(write_text(fd_path(regular), "new"));
  EXPECT_EQ(file_text("real.txt"), "new");
  EXPECT_FALSE(fs::exists("missing.txt"));
  EXPECT_FALSE(fs::exists("gone.txt"));
  EXPECT_FALSE(fs::exists("/proc/self/fd/gone.txt (deleted)"));
  EXPECT_EQ(entries("."), 2u);
  for (int fd : {regular, deleted, pipe_ends[0], pipe_ends[1]}) ::close(fd);
}

TEST_F(SafeFile, AFailedFillKeepsTheOldFileAndLeavesNothingBeside) {
  std::ofstream("d.qvd") << "old";
  const FileError error = qv::platform::write_file("d.qvd", [](std::FILE* file) {
    std::fputs("half", file);
    errno = ENOSPC;
    return false;
  });
  EXPECT_EQ(error.code, ENOSPC);
  EXPECT_EQ(file_text("d.qvd"), "old");
  EXPECT_EQ(entries("."), 1u);
}

// What a run killed in the middle of a save leaves: removed by the next save of that file,
// unless it is newer than this run or someone holds its lock.
TEST_F(SafeFile, TemporaryFilesOfRunsThatDiedAreRemovedWhenTheFileIsNextSaved) {
  const auto leave = [](const std::string& name, bool old) {
    std::ofstream(name) << "left";
    if (!old) return;
    const timespec an_hour_ago[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, name.c_str(), an_hour_ago, 0);
  };
  leave(".d.qvd.aB3xYz", true);   // abandoned
  leave(".d.qvd.Q1w2E3", true);   // still being written: locked below
  leave(".d.qvd.newer1", false);  // newer than this run
  leave(".d.qvd.short", true);    // not a name this writer makes
  leave(".e.qvd.aB3xYz", true);   // another file's
  const int held = ::open(".d.qvd.Q1w2E3", O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_FALSE(write_text("d.qvd", "drawing"));
  ::close(held);
  EXPECT_FALSE(fs::exists(".d.qvd.aB3xYz"));
  for (const char* kept : {".d.qvd.Q1w2E3", ".d.qvd.newer1", ".d.qvd.short", ".e.qvd.aB3xYz"}) {
    SCOPED_TRACE(kept);
    EXPECT_TRUE(fs::exists(kept));
  }
}

// The permission cases need a user that is not root: a child process becomes "nobody".
class SafeFileAsAnotherUser : public SafeFile {
 protected:
  static constexpr uid_t NOBODY = 65534;
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the writer as another user";
    fs::permissions(".", fs::perms::all);
  }
  // The writer's reason when run as nobody ("" when written).
  static std::string as_nobody(const std::string& path) {
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(channel[0]);
      std::string reason = "cannot become nobody";
      if (::setgid(NOBODY) == 0 && ::setuid(NOBODY) == 0) reason = write_text(path, "new").reason;
      static_cast<void>(::write(channel[1], reason.data(), reason.size()));
      ::_exit(0);
    }
    ::close(channel[1]);
    std::string reason;
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, static_cast<size_t>(n));
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    return reason;
  }
};

TEST_F(SafeFileAsAnotherUser, AFileTheUserMayNotWriteOrWhoseOwnerCannotBeKeptIsRefused) {
  const struct {
    const char* name;
    uid_t owner;
    mode_t mode;
    const char* reason;
  } cases[] = {
      {"read-only.qvd", NOBODY, 0444, "Permission denied"},
      {"roots.qvd", 0, 0644, "Permission denied"},
      {"roots-but-writable.qvd", 0, 0666, "its owner cannot be kept"},
      {"own.qvd", NOBODY, 0640, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(c.name) << "old";
    ASSERT_EQ(::chown(c.name, c.owner, c.owner), 0);
    ASSERT_EQ(::chmod(c.name, c.mode), 0);
    EXPECT_EQ(as_nobody(c.name), c.reason);
    struct stat now {};
    ASSERT_EQ(::stat(c.name, &now), 0);
    EXPECT_EQ(file_text(c.name), *c.reason ? "old" : "new");
    EXPECT_EQ(now.st_uid, c.owner);
    EXPECT_EQ(now.st_mode & 07777, c.mode);
  }
  EXPECT_EQ(entries("."), 4u);
}

}  // namespace
