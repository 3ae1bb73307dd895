// Undo and redo in qv: through Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and the MAIN items, over every
// kind of change (new elements, Delete, CLEAR, the temporary marks of a command), checked on
// the dumps and byte for byte on the saved drawing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "e2e/qv_session.hpp"
#include "support/text_file.hpp"

namespace {

using qv::Point;

Session& line_from(Session& s, Point a, Point b) {
  s.choose("Lines").choose("2 pts").coordinate(a).coordinate(b);
  return s.choose("Return").choose("Return");
}

Session& undo_key(Session& s, int times = 1) { return s.key("Ctrl+Z", times); }
Session& redo_key(Session& s, int times = 1) { return s.key("Ctrl+Y", times); }

const Point A1{-20, 0}, A2{20, 0}, B1{0, -20}, B2{0, 20}, C1{-20, 10}, C2{20, 10};

TEST(QvUndo, StepsBackAndForwardAndANewChangeDropsWhatWasUndone) {
  TemporaryDirectory directory;
  Session s;
  line_from(line_from(s, A1, A2), B1, B2);
  undo_key(s).dump();         // 0: the first line
  redo_key(s).dump();         // 1: both again
  s.key("Ctrl+Shift+Z");      // nothing left to redo: the bell
  undo_key(s, 2).dump();      // 2: nothing
  undo_key(s);                // nothing left to undo: the bell
  redo_key(s);
  line_from(s, C1, C2).dump();  // 3: the first line and the new one, which takes id 1 again
  redo_key(s).dump();           // 4: the second line is gone for good
  s.choose("Undo").dump();  // 5: the items do what the keys do
  s.choose("Redo").choose("Exit");
  const Session::Run run = s.run("d.qvd");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps(), 6u);
  EXPECT_TRUE(drawing_is(run.drawing(0), {{0, line(A1, A2)}}));
  EXPECT_TRUE(drawing_is(run.drawing(1), {{0, line(A1, A2)}, {1, line(B1, B2)}}));
  EXPECT_TRUE(drawing_is(run.drawing(2), {}));
  EXPECT_TRUE(drawing_is(run.drawing(3), {{0, line(A1, A2)}, {1, line(C1, C2)}}));
  EXPECT_TRUE(drawing_is(run.drawing(4), {{0, line(A1, A2)}, {1, line(C1, C2)}}));
  EXPECT_TRUE(drawing_is(run.drawing(5), {{0, line(A1, A2)}}));
  EXPECT_EQ(run.bells(), 3) << "a redo with nothing undone, an undo with nothing done, a redo after a new change";
  EXPECT_NE(file_text("d.qvd").find("line 1 2 0 1 1 -20 10 20 10"), std::string::npos) << file_text("d.qvd");
}

// CLEAR is one change: undone, the drawing and its ids come back and the next element goes
// on after them.
TEST(QvUndo, ClearComesBackWithItsIds) {
  TemporaryDirectory directory;
  Session s;
  line_from(line_from(s, A1, A2), B1, B2);
  s.choose("CLEAR").enter("y").dump();
  undo_key(s).dump();
  line_from(s, C1, C2).dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(drawing_is(run.drawing(0), {}));
  EXPECT_TRUE(drawing_is(run.drawing(1), {{0, line(A1, A2)}, {1, line(B1, B2)}}));
  EXPECT_TRUE(drawing_is(run.drawing(2), {{0, line(A1, A2)}, {1, line(B1, B2)}, {2, line(C1, C2)}}));
}

// The marks of "3 points" and the circle that replaces them are one change; Delete another.
TEST(QvUndo, ACommandsMarksAndItsElementAreOneChange) {
  TemporaryDirectory directory;
  Session s;
  circles_through(s, {{{0, 10}, {10, 0}, {0, -10}}}).dump();
  s.choose("Delete").at({10, 0}).dump();
  undo_key(s).dump();
  undo_key(s).dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(drawing_is(run.drawing(0), {{0, circle({0, 0}, 10)}}));
  EXPECT_TRUE(drawing_is(run.drawing(1), {}));
  EXPECT_TRUE(drawing_is(run.drawing(2), {{0, circle({0, 0}, 10)}}));
  EXPECT_TRUE(drawing_is(run.drawing(3), {}));
  EXPECT_EQ(run.bells(), 0);
}

// Ctrl+Z while a command asks undoes and asks the same again; the command goes on.
TEST(QvUndo, WorksWhileACommandAsks) {
  TemporaryDirectory directory;
  Session s;
  s.choose("Lines").choose("2 pts").coordinate(A1).coordinate(A2);
  s.choose("Coordinate").type("12");
  undo_key(s).dump();  // at "Enter X coordinate", with a number half typed
  s.enter("-20").enter("10").coordinate(C2).dump();
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(drawing_is(run.drawing(0), {}));
  EXPECT_TRUE(drawing_is(run.drawing(1), {{0, line(C1, C2)}}));
}

// What a person might do in any order; each ends with MAIN on screen.
class RandomCommands {
 public:
  explicit RandomCommands(unsigned seed) : random_(seed) {}

  void add_to(Session& s, int count) {
    for (int i = 0; i < count; ++i) one(s);
  }

 private:
  double coordinate() { return static_cast<double>(std::uniform_int_distribution<int>(-40, 40)(random_)); }
  Point point() { return {coordinate(), coordinate()}; }
  Point other_than(Point p) {
    for (;;)
      if (Point q = point(); q.x != p.x && q.y != p.y) return q;
  }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  void in_draw_menu(Session& s, const std::string& item, const std::vector<Point>& points, const std::string& typed = "") {
    s.choose("Draw").choose(item);
    for (const Point& p : points) s.coordinate(p);
    if (!typed.empty()) s.enter(typed);
    if (item == "Polyline") s.choose("Return");
    s.choose("Return").choose("Return");
  }

  void one(Session& s) {
    const Point p = point(), q = other_than(p);
    switch (below(9)) {
      case 0: line_from(s, p, q); break;
      case 1: in_draw_menu(s, "Circle", {p}, std::to_string(1 + below(20))); break;
      case 2: in_draw_menu(s, "Arc", {p, q, point()}); break;
      case 3: in_draw_menu(s, "Rectangle", {p, q}); break;
      case 4: in_draw_menu(s, "Polyline", {p, q, point()}); break;
      case 5: in_draw_menu(s, "Text", {p}, "note " + std::to_string(below(100))); break;
      case 6: circles_through(s, {{p, q, point()}}); break;
      case 7:
        // Whatever lies under the point, if anything, and back to MAIN by its item.
        s.choose("Delete").at(lines_point_).choose("Points").choose("Return");
        break;
      case 8:
        s.swatch(below(16));
        if (below(4) == 0) s.choose("CLEAR").enter("y");
        break;
    }
    lines_point_ = p;
  }

  std::mt19937 random_;
  Point lines_point_{0, 0};
};

const std::string START = "start.qvd", WORK = "work.qvd";

// A drawing of its own to start from, made by another session.
void make_start_drawing() {
  Session s;
  line_from(line_from(s, {-30, -30}, {30, -30}), {-30, 30}, {30, 30});
  circles_through(s, {{{0, 10}, {10, 0}, {0, -10}}}).choose("Exit");
  const Session::Run run = s.run(START);
  ASSERT_EQ(run.status, 0) << run.err;
}

TEST(QvUndo, UndoingEveryStepOfARandomSessionGivesTheStartFileByteForByte) {
  TemporaryDirectory directory;
  ASSERT_NO_FATAL_FAILURE(make_start_drawing());
  const std::string start = file_text(START);
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    constexpr int COMMANDS = 14;
    // The session as it ends without undo, then with everything undone and redone.
    std::string ended;
    for (int undone : {0, 1, 2}) {
      std::filesystem::copy_file(START, WORK, std::filesystem::copy_options::overwrite_existing);
      Session s;
      RandomCommands(seed).add_to(s, COMMANDS);
      // Every command is one change at most; CLEAR is one more. The items and the keys alike.
      for (int i = 0; undone > 0 && i < 2 * COMMANDS; ++i) i % 3 ? undo_key(s) : s.choose("Undo");
      for (int i = 0; undone > 1 && i < 2 * COMMANDS; ++i) i % 2 ? redo_key(s) : s.key("Ctrl+Shift+Z");
      const Session::Run run = s.choose("Exit").run(WORK);
      ASSERT_EQ(run.status, 0) << run.err;
      const std::string saved = file_text(WORK);
      if (undone == 0) {
        ended = saved;
        EXPECT_NE(saved, start) << "the session changed nothing";
      } else if (undone == 1) {
        EXPECT_EQ(saved, start);
      } else {
        EXPECT_EQ(saved, ended);
      }
    }
  }
}

}  // namespace
