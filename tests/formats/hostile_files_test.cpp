// Saving among what a hostile or careless directory holds: links, modes, devices, pipes and a
// full disk. The drawing's own file is written through, or refused with the old one kept.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"
#include "support/text_file.hpp"

using namespace pictor;

namespace {

namespace fs = std::filesystem;

// Checks what save_structure does when the target path is a link, a directory, a pipe, a device or
// a file on a full disk. SetUp leaves S1 open with one circle in it, so a save has real content to
// write and the word circle marks a file that was written. The tests then look at the return
// value, the first log line and the directory itself, because a save can report the right result
// and still leave stray files behind.
class HostileFiles : public FreshStore {
 protected:
  void SetUp() override {
    FreshStore::SetUp();
    open_structure("S1");
    draw_circle({0, 0}, 1);
  }
};

TEST_F(HostileFiles, ASaveThroughASymbolicLinkWritesItsTargetAndKeepsTheLinkAndTheMode) {
  fs::create_directory("real");
  std::ofstream("real/d.qvd") << "old";
  // The mode is set by hand, since a new file usually gets wider rights from the umask; a save
  // that swapped in a fresh file without copying the mode would then show up.
  ASSERT_EQ(chmod("real/d.qvd", 0600), 0);
  fs::create_symlink("real/d.qvd", "link.qvd");
  ASSERT_TRUE(save_structure("S1", "link.qvd"));
  EXPECT_TRUE(fs::is_symlink("link.qvd"));
  EXPECT_NE(file_text("real/d.qvd").find("circle"), std::string::npos);
  struct stat status {};
  ASSERT_EQ(stat("real/d.qvd", &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator("real"), fs::directory_iterator()), 1);
}

TEST_F(HostileFiles, TargetsThatAreNotRegularFilesAreRefusedAndLeftAsTheyWere) {
  fs::create_directory("folder");
  // Opening a pipe for writing normally waits for a reader, so a save that did not look at the
  // file type first could hang here.
  ASSERT_EQ(mkfifo("pipe.qvd", 0600), 0);
  fs::create_symlink("folder", "to-folder.qvd");
  for (const char* path : {"folder", "pipe.qvd", "to-folder.qvd", "/dev/null"}) {
    SCOPED_TRACE(path);
    // The log is removed before each path, so log[0] belongs to this save and not to the one
    // before.
    fs::remove("qv.err");
    EXPECT_FALSE(save_structure("S1", path));
    const Lines log = log_lines();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], std::string("File in SAVE STRUCTURE cannot be written ") + path + ": not a regular file");
  }
  EXPECT_TRUE(fs::is_directory("folder"));
  EXPECT_TRUE(fs::is_fifo("pipe.qvd"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(std::distance(fs::directory_iterator("folder"), fs::directory_iterator()), 0);
}

// A disk that fills up part way keeps the old file and leaves no temporary file behind.
TEST_F(HostileFiles, AFullDiskKeepsTheOldFile) {
  fs::create_directory("small");
  if (mount("tmpfs", "small", "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "a small tmpfs cannot be mounted here (needs root): " << std::strerror(errno);
  std::ofstream("small/d.qvd") << "old";
  open_structure("S1");
  const Point points[4] = {{0, 0}, {1, 2}, {3, 4}, {5, 6}};
  // Even at nine bytes a spline, 2000 of them come to 18000 bytes, more than the 16384 that the
  // mount holds.
  for (int i = 0; i < 2000; ++i) draw_bspline(4, points);
  fs::remove("qv.err");
  const bool saved = save_structure("S1", "small/d.qvd");
  // The file and the entry count are read while the tmpfs is still mounted, and the expectations
  // wait until after umount, so no failed check can leave the mount behind.
  const std::string kept = file_text("small/d.qvd");
  const auto entries = std::distance(fs::directory_iterator("small"), fs::directory_iterator());
  umount("small");
  EXPECT_FALSE(saved);
  EXPECT_EQ(kept, "old");
  EXPECT_EQ(entries, 1);
  const Lines log = log_lines();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "File in SAVE STRUCTURE cannot be written small/d.qvd: No space left on device");
}

}  // namespace
