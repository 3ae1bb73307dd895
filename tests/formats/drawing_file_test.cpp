// Drawing files: every element written and read back as it was, broken files refused whole,
// and a failed write that leaves the old file as it was.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"
#include "support/pixels.hpp"
#include "support/screen_view.hpp"
#include "support/store_listing.hpp"
#include "support/text_file.hpp"

using namespace pictor;

namespace {

namespace fs = std::filesystem;

// Tests save files, call fresh_store() to empty the store and the log, and load again: the files
// stay on disk across that call, so the load has nothing but the file to go by.
class DrawingFile : public FreshStore {};

// The stream is a temporary closed at the end of the statement, so the whole text is in the file
// on return. Binary mode keeps line ends as given.
void write_file(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The names in a directory but the log, sorted: a temporary file left behind shows here.
Lines entries_of(const fs::path& directory) {
  Lines names;
  // The parent path of a bare name such as "d.qvd" is empty, and an empty path cannot be iterated,
  // so it stands for the working directory.
  for (const fs::directory_entry& e : fs::directory_iterator(directory.empty() ? "." : directory))
    if (e.path().filename() != "qv.err") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A part placed twice, one placement in a structure of its own, and every element type with
// attributes, names and texts that need care to be written.
void draw_every_element_type() {
  // Elements go into the structure opened last. The quotes in this name have to be escaped in the
  // file, in the structure's own line and in the references to it.
  open_structure("PART \"A\"");
  set_color(12);
  draw_circle({1, 1}, 0.5);
  open_structure("HOLDER");
  draw_reference("PART \"A\"", {2, 0}, 90, 0.5);
  open_structure("DRAWING");
  set_element_id(7);
  set_color(3);
  set_line_style(2);
  set_line_width(3);
  set_interior_style(0);
  draw_marker(MARKER_BOX, {1.5, -0.0});
  draw_line({0.1, 1e-30}, {3.4e38, -7});
  draw_circle({1, 1}, 2);
  set_element_id(-3);
  draw_arc({0, 0}, 3, 45, -90);
  draw_rectangle({5, 5}, 4, 2, 0.5, 30);
  draw_ellipse({-1, -1}, 3, 1.5, 15);
  draw_arrow({2, 2}, 1, 0.5, 180);
  // The largest of the ids set here, 7, -3 and 41: the test that loads this drawing expects to go
  // on with 42.
  set_element_id(41);
  const Point points[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2.75}};
  draw_polyline(MARKER_DISC, 1, 3, points);
  draw_polyline(MARKER_NONE, 0, 5, points);
  draw_bezier(points);
  draw_bspline(5, points);
  set_text_color(6);
  // Quote, backslash, tab and 0x7f need care inside a quoted text. The space after \x7f ends the
  // hex escape, which would otherwise take in the letter e.
  draw_text(1, {1, 2}, "Say \"hi\" \\ \t\x7f end", 2, 0, 45);
  draw_text(0, {0, 0}, "", 0, 0, 0);
  draw_reference("PART \"A\"", {3, 4}, 30, 1);
  draw_reference("HOLDER", {-3, 4}, 0, 2);
}

TEST_F(DrawingFile, EveryElementTypeComesBackAsItWas) {
  draw_every_element_type();
  save_structure("DRAWING", "drawing.qvd");
  ASSERT_EQ(log_lines(), Lines{});
  const Lines before = dump_lines();

  fresh_store();
  EXPECT_EQ(load_structure("DRAWING", "drawing.qvd"), 1);
  EXPECT_EQ(log_lines(), Lines{});
  EXPECT_EQ(dump_lines(), before);
  // The dump leaves out the points; a second save holds them.
  save_structure("DRAWING", "again.qvd");
  EXPECT_EQ(file_text("again.qvd"), file_text("drawing.qvd"));
  AttributeState attributes;
  inquire_attributes(attributes);
  EXPECT_EQ(attributes.element_id, 42);
}

// After the largest id of all no id is left above: the id stays there, said once, so that ids
// counted on from it never come round to ones in use.
TEST_F(DrawingFile, AFileHoldingTheLargestIdLeavesNoneToGoOnWith) {
  struct Case {
    int32_t largest, after;
    Lines log;
  };
  // INT32_MAX - 1 still has one id above it, so INT32_MAX comes next and nothing is logged. With
  // INT32_MAX in the file, counting on would overflow, so the id stays and one message says so.
  const Case cases[] = {
      {INT32_MAX - 1, INT32_MAX, {}},
      {INT32_MAX, INT32_MAX, {"No element id is left after those in LOAD STRUCTURE DRAWING"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.largest);
    fresh_store();
    open_structure("DRAWING");
    set_element_id(c.largest);
    draw_line({0, 0}, {1, 1});
    // The smaller id comes last in the file, so a load that went on from the last id read would
    // give 4 and fail here.
    set_element_id(3);
    draw_line({0, 0}, {2, 1});
    ASSERT_TRUE(save_structure("DRAWING", "ids.qvd"));
    fresh_store();
    EXPECT_EQ(load_structure("DRAWING", "ids.qvd"), 1);
    AttributeState attributes;
    inquire_attributes(attributes);
    EXPECT_EQ(attributes.element_id, c.after);
    EXPECT_EQ(log_lines(), c.log);
  }
}

TEST_F(DrawingFile, TheFileIsTextWithTheReferencedStructuresFirst) {
  open_structure("PART");
  set_element_id(1);
  draw_circle({0, 0}, 2.5);
  open_structure("S1");
  set_element_id(2);
  draw_text(0, {-1, 0.5}, "a \"b\"", 0, 0, 0);
  draw_reference("PART", {10, 0}, 0, 1);
  save_structure("S1", "d.qvd");
  // After the type come the id, the attributes (colour, then line style, first) and the element's
  // own values. Both elements of S1 carry id 2, as drawing does not advance the id. The reference
  // ends in its scaled rotation matrix and its offset: scale 1 at angle 0 gives 1 0 -0 1, then 10
  // 0.
  EXPECT_EQ(file_text("d.qvd"),
            "QV drawing 1\n"
            "structure \"PART\"\n"
            "circle 1 2 0 1 1 0 0 2.5\n"
            "end\n"
            "structure \"S1\"\n"
            "text 2 2 0 1 1 -1 0.5 \"a \\\"b\\\"\" 0 0 0 0\n"
            "ref 2 2 0 1 1 \"PART\" 1 0 -0 1 10 0\n"
            "end\n");
}

TEST_F(DrawingFile, ReadElementsGoOnTheScreenWhereTheStructureIsPostedAndAfterWhatItHeld) {
  open_structure("S1");
  draw_line({-30, 0}, {30, 0});
  save_structure("S1", "d.qvd");
  fresh_store();
  open_screen_view("SCREEN");
  open_structure("S1");
  post_structure_to_view("S1", "SCREEN");
  set_color(5);
  draw_circle({0, 20}, 5);
  ASSERT_EQ(load_structure("S1", "d.qvd"), 1);
  // The strip lies around the line read from the file. The circle has colour 5 and spans y 15 to
  // 25, so it adds nothing to this count of colour 2.
  EXPECT_GT(pixels_in(2, {-20, -1}, {20, 1}), 50);
  const Lines dump = dump_lines();
  const auto circle = std::find(dump.begin(), dump.end(), "      Circle      0.000000    20.000000    5.000000");
  const auto line = std::find(dump.begin(), dump.end(),
                              "      Line        -30.000000    0.000000    30.000000    0.000000");
  EXPECT_LT(circle, line);
  // A line missing from the dump would be end(), which also compares as after the circle; this
  // check rules that out.
  EXPECT_NE(line, dump.end());
}

// A reference the store held before, naming a structure that only the file brings, shows that
// structure once it is read: in the structure read into, in another posted one, and in one
// that is only placed by a posted one.
TEST_F(DrawingFile, AnOlderReferenceShowsTheStructureTheFileBrings) {
  // The file holds PART and then PARTS, which places it. As the last block, PARTS goes into the
  // structure named in the load call, while PART arrives under its own name.
  open_structure("PART");
  set_color(5);
  draw_circle({0, 0}, 4);
  open_structure("PARTS");
  draw_reference("PART", {0, 0}, 0, 1);
  save_structure("PARTS", "parts.qvd");
  const struct Case {
    const char* holder;   // holds the older reference
    const char* read_into;
  } cases[] = {{"S1", "S1"}, {"S1", "ELSEWHERE"}, {"PLACED", "ELSEWHERE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.holder) + " " + c.read_into);
    fresh_store();
    open_screen_view("SCREEN");
    open_structure("PLACED");
    open_structure("S1");
    draw_reference("PLACED", {0, 0}, 0, 1);
    post_structure_to_view("S1", "SCREEN");
    // Opens the holder again to add to it. PART does not exist in this store yet, so the reference
    // has nothing to show.
    open_structure(c.holder);
    draw_reference("PART", {20, 10}, 0, 1);
    close_structure(c.holder);
    // The window is centred on the older reference at (20, 10), whose circle of radius 4 will span
    // x 16 to 24 and y 6 to 14. The file's own reference places PART at the origin, outside the
    // window, so it cannot make up the count after the load.
    ASSERT_EQ(pixels_in(5, {10, 0}, {30, 20}), 0);
    ASSERT_EQ(load_structure(c.read_into, "parts.qvd"), 1);
    EXPECT_GT(pixels_in(5, {10, 0}, {30, 20}), 50);
    EXPECT_EQ(log_lines(), Lines{});
  }
}

// The cases go from the header through syntax and values to the rules between blocks. A number
// that reads well but does not fit, such as id 3000000000 above INT32_MAX, is out of range and not
// a parse error; 1e309, beyond a double, counts as not finite.
TEST_F(DrawingFile, ABrokenFileIsRefusedWholeWithOneMessageNamingItsLine) {
  const std::string head = "QV drawing 1\n";
  const std::string good = "structure \"P\"\ncircle 1 2 0 1 1 0 0 1\nend\n";
  struct Case {
    std::string text;
    std::string message;  // then " d.qvd:LINE"
    int line;
  } cases[] = {
      {"", "File in LOAD STRUCTURE is not a drawing", 1},
      {"<svg>\n" + good, "File in LOAD STRUCTURE is not a drawing", 1},
      {"QV drawing 2\n" + good, "Version of drawing in LOAD STRUCTURE is not supported", 1},
      {head, "File in LOAD STRUCTURE holds no structure", 1},
      {head + "structure \"S1\"\nline 0 2 0 1 1 0 0 1\nend\n", "Line in LOAD STRUCTURE does not parse", 3},
      {head + "structure \"S1\"\nline 0 2 0 1 1 0 0 1 1 1\nend\n", "Line in LOAD STRUCTURE does not parse", 3},
      {head + "structure \"S1\"\nline 0 2 0 1 1 0 0 1 1x\nend\n", "Line in LOAD STRUCTURE does not parse", 3},
      {head + "structure \"S1\"\nblob 0 2 0 1 1\nend\n", "Line in LOAD STRUCTURE does not parse", 3},
      {head + "circle 1 2 0 1 1 0 0 1\n", "Line in LOAD STRUCTURE does not parse", 2},
      {head + "structure \"S1\nend\n", "Line in LOAD STRUCTURE does not parse", 2},
      {head + "structure \"S1\"\ntext 0 2 0 1 1 0 0 \"a\\q\" 0 1 1 0\nend\n", "Line in LOAD STRUCTURE does not parse", 3},
      {head + "structure \"S1\"\npolyline 0 2 0 1 1 5 0 3 0 0 1 1\nend\n", "Line in LOAD STRUCTURE does not parse", 3},
      {head + "structure \"S1\"\ncircle 0 2 0 1 1 0 0 nan\nend\n", "Value in LOAD STRUCTURE is not finite", 3},
      {head + "structure \"S1\"\ncircle 0 2 0 1 1 0 1e309 1\nend\n", "Value in LOAD STRUCTURE is not finite", 3},
      {head + "structure \"S1\"\nref 0 2 0 1 1 \"P\" 1 0 0 inf 0 0\nend\n", "Value in LOAD STRUCTURE is not finite", 3},
      {head + "structure \"S1\"\ncircle 0 2 0 1 1 0 0 -1\nend\n", "Value in LOAD STRUCTURE is out of range", 3},
      {head + "structure \"S1\"\ncircle 0 2 8 1 1 0 0 1\nend\n", "Value in LOAD STRUCTURE is out of range", 3},
      {head + "structure \"S1\"\ncircle 0 40000 0 1 1 0 0 1\nend\n", "Value in LOAD STRUCTURE is out of range", 3},
      {head + "structure \"S1\"\ncircle 3000000000 2 0 1 1 0 0 1\nend\n", "Value in LOAD STRUCTURE is out of range", 3},
      {head + "structure \"S1\"\nmarker 0 2 0 1 1 6 0 0\nend\n", "Value in LOAD STRUCTURE is out of range", 3},
      {head + "structure \"S1\"\nline 0 2 0 1 1 1 1 1 1\nend\n", "Value in LOAD STRUCTURE is out of range", 3},
      {head + "structure \"S1\"\nbspline 0 2 0 1 1 3 0 0 1 1 2 2\nend\n", "Value in LOAD STRUCTURE is out of range", 3},
      {head + "structure \"S1\"\ntext 0 2 0 1 1 0 0 \"" + std::string(80, 'x') + "\" 0 1 1 0\nend\n",
       "Value in LOAD STRUCTURE is out of range", 3},
      {head + "structure \"S1\"\ntext 0 2 0 1 1 0 0 \"a\\x00b\" 0 1 1 0\nend\n", "Value in LOAD STRUCTURE is out of range", 3},
      {head + "structure \"" + std::string(20, 'N') + "\"\nend\n", "Value in LOAD STRUCTURE is out of range", 2},
      {head + good + "structure \"S1\"\ncircle 2 2 0 1 1 0 0 1\n", "Structure in LOAD STRUCTURE has no end", 5},
      {head + good + "structure \"S1\"\nref 2 2 0 1 1 \"Q\" 1 0 0 1 0 0\nend\n",
       "Reference in LOAD STRUCTURE names no structure of the file", 6},
      {head + good + good + "structure \"S1\"\nend\n", "Structure in LOAD STRUCTURE already exists", 5},
      // References that lead back to their own structure, the last one's name meaning the target.
      {head + "structure \"S\"\nref 1 1 0 1 0 \"S\" 1 0 0 1 1 1\ncircle 2 1 0 1 0 0 0 1\nend\n",
       "Reference in LOAD STRUCTURE leads back to its own structure", 3},
      {head + "structure \"A\"\nref 1 1 0 1 0 \"B\" 1 0 0 1 0 0\nend\nstructure \"B\"\nref 2 1 0 1 0 \"A\" 1 0 0 1 0 0\nend\n",
       "Reference in LOAD STRUCTURE leads back to its own structure", 6},
      {head + "structure \"A\"\nref 1 1 0 1 0 \"A\" 1 0 0 1 0 0\nend\nstructure \"S1\"\nend\n",
       "Reference in LOAD STRUCTURE leads back to its own structure", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fresh_store();
    // OLD and S1 hold elements beforehand, so the dump shows whether a refused file changed the
    // target or a structure beside it.
    open_structure("OLD");
    draw_line({0, 0}, {1, 1});
    open_structure("S1");
    draw_circle({0, 0}, 1);
    const Lines before = dump_lines();
    write_file("d.qvd", c.text);
    EXPECT_EQ(load_structure("S1", "d.qvd"), 0);
    EXPECT_EQ(log_lines(), Lines{c.message + " d.qvd:" + std::to_string(c.line)});
    EXPECT_EQ(dump_lines(), before);
  }
}

// A pipe would wait for a writer and a device could never end: only regular files are read.
TEST_F(DrawingFile, AFileThatCannotBeReadIsRefusedByItsName) {
  fs::create_directory("folder");
  ASSERT_EQ(mkfifo("pipe.qvd", 0600), 0);
  fs::create_symlink("missing.qvd", "dangling.qvd");
  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"missing.qvd", "File in LOAD STRUCTURE cannot be read"},
      {"dangling.qvd", "File in LOAD STRUCTURE cannot be read"},
      {"folder", "File in LOAD STRUCTURE is not a regular file"},
      {"pipe.qvd", "File in LOAD STRUCTURE is not a regular file"},
      {"/dev/zero", "File in LOAD STRUCTURE is not a regular file"},
      {"/dev/urandom", "File in LOAD STRUCTURE is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    fresh_store();
    EXPECT_EQ(load_structure("S1", c.path), 0);
    EXPECT_EQ(log_lines(), Lines{std::string(c.message) + " " + c.path});
    // A refused load must not leave S1 behind as an empty structure.
    EXPECT_EQ(structure_names(), Lines{});
  }
}

// A big drawing is saved, and opens again whole, however large its file.
TEST_F(DrawingFile, ADrawingOfAnySizeThatWasSavedOpensAgain) {
  std::vector<Point> points(INT16_MAX);
  for (size_t i = 0; i < points.size(); ++i) points[i] = {i * 0.001 + 1000, i * -0.01};
  open_structure("S1");
  // 40 polylines of 32767 points make 1,310,680 points, so the 20 MiB asked for below are reached
  // at about 16 bytes a point.
  constexpr int POLYLINES = 40;
  for (int i = 0; i < POLYLINES; ++i) draw_polyline(MARKER_NONE, 0, INT16_MAX, points.data());
  ASSERT_TRUE(save_structure("S1", "big.qvd"));
  ASSERT_GT(fs::file_size("big.qvd"), uintmax_t{20} << 20);

  fresh_store();
  EXPECT_EQ(load_structure("S1", "big.qvd"), 1);
  EXPECT_EQ(log_lines(), Lines{});
  ASSERT_TRUE(save_structure("S1", "again.qvd"));
  EXPECT_EQ(file_text("again.qvd"), file_text("big.qvd"));
}

// A file larger than the memory could never be held: refused at once, not read until the
// memory runs out.
TEST_F(DrawingFile, AFileLargerThanTheMemoryIsRefusedBeforeItIsRead) {
  const off_t memory = static_cast<off_t>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
  write_file("big.qvd", "QV drawing 1\n");
  // Growing the file this way leaves a hole and writes no data, so it needs hardly any disk space.
  // The header line is a good one, which leaves the size as the reason for the refusal.
  if (truncate("big.qvd", memory + 1) != 0) GTEST_SKIP() << "no sparse file of the memory's size here";
  EXPECT_EQ(load_structure("S1", "big.qvd"), 0);
  EXPECT_EQ(log_lines(), Lines{"File in LOAD STRUCTURE is too large big.qvd"});
}

TEST_F(DrawingFile, SavingRefusesWhatItCannotWriteWhole) {
  save_structure("NONE", "d.qvd");
  EXPECT_EQ(log_lines(), Lines{"Structure in SAVE STRUCTURE does not exist NONE"});
  fresh_store();
  open_structure("S1");
  draw_reference("MISSING", {0, 0}, 0, 1);
  save_structure("S1", "d.qvd");
  EXPECT_EQ(log_lines(), Lines{"Structure referenced in SAVE STRUCTURE does not exist MISSING"});
  EXPECT_FALSE(fs::exists("d.qvd"));
}

// A placement grown past what a double holds is refused like one drawn so, so that the
// reference is saved and read back as it was.
TEST_F(DrawingFile, AReferenceGrownPastADoubleIsRefusedAndSavedAsItWas) {
  open_structure("PART");
  draw_line({0, 0}, {1, 0});
  open_structure("S1");
  set_element_id(4);
  draw_reference("PART", {0, 0}, 0, 1e100);
  // A relative change multiplies the scale: 1e100 times 1e300 is 1e400, past the largest double of
  // about 1.8e308, so it is refused.
  change_reference_rel("S1", "PART", 4, {0, 0}, 0, 1e300);
  change_reference_abs("S1", "PART", 4, {NAN, 0}, 0, 1);
  change_reference_abs("S1", "PART", 4, {0, 0}, INFINITY, 1);
  change_reference_rel("S1", "PART", 4, {0, 0}, NAN, 1);
  // The one change accepted: 1e100 times 2 gives the 2e+100 in the saved line, so the four refused
  // changes left the reference as it was.
  change_reference_rel("S1", "PART", 4, {0, 0}, 0, 2);
  EXPECT_EQ(log_lines(), (Lines{"Invalid number specified in CHANGE REFERENCE REL ",
                                "Invalid number specified in CHANGE REFERENCE ABS ",
                                "Invalid number specified in CHANGE REFERENCE ABS ",
                                "Invalid number specified in CHANGE REFERENCE REL "}));
  ASSERT_TRUE(save_structure("S1", "d.qvd"));
  EXPECT_NE(file_text("d.qvd").find("ref 4 2 0 1 1 \"PART\" 2e+100 0 -0 2e+100 0 0\n"), std::string::npos)
      << file_text("d.qvd");
}

// Puts an old drawing on disk and a larger one in the store; a test makes the save fail and then
// calls expect_old_file_kept().
class SaveOverOldFile : public DrawingFile {
 protected:
  void SetUp() override {
    DrawingFile::SetUp();
    write_file("d.qvd", OLD);
    open_structure("S1");
    const Point points[4] = {{0, 0}, {1, 2}, {3, 4}, {5, 6}};
    // At about 36 bytes a line the drawing takes some 3,600 bytes, well past the limit of 1000 set
    // in the first test below.
    for (int i = 0; i < 100; ++i) draw_bspline(4, points);
  }
  // Besides the old bytes, the directory must hold that one file and the log, so no temporary file
  // stays. The path is given as it was passed to the save, since the message repeats it.
  void expect_old_file_kept(const std::string& path = "d.qvd") {
    EXPECT_EQ(file_text(path), OLD);
    EXPECT_EQ(entries_of(fs::path(path).parent_path()), Lines{fs::path(path).filename().string()});
    const Lines log = log_lines();
    ASSERT_EQ(log.size(), 1u);
    // rfind at position 0 tests for a prefix; the reason that follows it is left open.
    EXPECT_EQ(log[0].rfind("File in SAVE STRUCTURE cannot be written " + path + ": ", 0), 0u) << log[0];
  }
  const std::string OLD = "QV drawing 1\nstructure \"S1\"\nend\n";
};

// The size limit stops writes as root too.
TEST_F(SaveOverOldFile, AWriteThatFailsPartWayKeepsTheOldFile) {
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  // Just the soft limit is lowered, so the process can raise it again without being root.
  small.rlim_cur = 1000;
  // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with an error the save can report, so this comes before the limit.
  const auto old_handler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  save_structure("S1", "d.qvd");
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);
  expect_old_file_kept();
}

// Root writes through permissions, so as root the save runs in a child that gives root up.
TEST_F(SaveOverOldFile, AReadOnlyDirectoryKeepsTheOldFile) {
  fs::create_directory("locked");
  fs::rename("d.qvd", "locked/d.qvd");
  // Without write permission no file can be created or renamed in the directory. Others keep read
  // and execute, so the child that gives up root can still reach d.qvd.
  const fs::perms read_only = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions("locked", read_only);
  if (geteuid() != 0) {
    save_structure("S1", "locked/d.qvd");
  } else {
    fs::permissions(".", fs::perms::all);  // the child writes its log here
    // The child gets a copy of the memory, with S1 as SetUp() drew it; its log reaches the parent
    // through the working directory.
    const pid_t child = fork();
    if (child == 0) {
      constexpr uid_t NOBODY = 65534;
      // The group goes first: once the user id is given up, the process may no longer change its
      // group.
      const bool dropped = setgid(NOBODY) == 0 && setuid(NOBODY) == 0;
      if (dropped) save_structure("S1", "locked/d.qvd");
      // _exit skips the exit handlers and buffered output copied from the parent. Code 1 tells the
      // parent that root could not be given up, which fails the test.
      _exit(dropped ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  fs::permissions("locked", fs::perms::owner_all);
  expect_old_file_kept("locked/d.qvd");
}

TEST_F(DrawingFile, AWriteToAPathThatCannotHoldAFileIsRefusedWithTheReason) {
  open_structure("S1");
  fs::create_directory("folder");
  write_file("plain", "x");
  for (const char* path : {"folder", "plain/d.qvd", "no/such/dir/d.qvd"}) {
    SCOPED_TRACE(path);
    // Clears the log alone: fresh_store() would also drop S1, which the next path saves again.
    fs::remove("qv.err");
    save_structure("S1", path);
    const Lines log = log_lines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind(std::string("File in SAVE STRUCTURE cannot be written ") + path + ": ", 0), 0u) << log[0];
  }
  EXPECT_EQ(entries_of("."), (Lines{"folder", "plain"}));
  EXPECT_TRUE(fs::is_directory("folder"));
  EXPECT_EQ(file_text("plain"), "x");
}

}  // namespace
