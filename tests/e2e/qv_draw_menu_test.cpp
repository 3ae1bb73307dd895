// The DRAW menu (circle by centre and radius, arc, rectangle, polyline, text), Save and Save as
// from inside, and the menus chosen by keys: checked on the drawing file qv writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/qv_session.hpp"
#include "support/text_file.hpp"

namespace {

using qv::Point;

Session& in_draw_menu(Session& s, const std::string& item) { return s.choose("Draw").choose(item); }
Session& back_to_main(Session& s) { return s.choose("Return").choose("Return"); }

TEST(QvDrawMenu, EveryCommandAddsItsElement) {
  TemporaryDirectory directory;
  Session s;
  back_to_main(in_draw_menu(s, "Circle").coordinate({10, 5}).enter("0").enter("7"));
  back_to_main(in_draw_menu(s, "Arc").coordinate({0, 0}).coordinate({10, 0}).coordinate({0, 10}));
  // Corners in any order; corners on one line are refused and asked for again.
  back_to_main(in_draw_menu(s, "Rectangle").coordinate({10, 5}).coordinate({20, 5}).coordinate({10, 5})
                   .coordinate({-10, -5}));
  in_draw_menu(s, "Polyline").coordinate({0, 0}).coordinate({10, 0}).coordinate({10, 10});
  s.choose("Return").coordinate({0, 0}).coordinate({5, 0}).coordinate({5, 5}).coordinate({0, 0});
  s.choose("Return").choose("Return").choose("Return");
  // A text longer than the answer is refused, not drawn cut; an empty one adds nothing.
  back_to_main(in_draw_menu(s, "Text")
                   .coordinate({1, 2})
                   .enter("hello \"you\"")
                   .coordinate({4, 4})
                   .enter(std::string(300, 't'))
                   .coordinate({3, 3})
                   .enter(""));
  const Session::Run run = s.choose("Exit").run("d.qvd");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(elements_in("d.qvd"), (Lines{
                                      "circle 0 2 0 1 1 10 5 7",
                                      "arc 1 2 0 1 1 0 0 10 0 90",
                                      "rect 2 2 0 1 1 0 0 20 10 0 0",
                                      "polyline 3 2 0 1 1 5 0 3 0 0 10 0 10 10",
                                      "polyline 4 2 0 1 1 5 1 3 0 0 5 0 5 5",
                                      "text 5 2 0 1 1 1 2 \"hello \\\"you\\\"\" 0 0 0 0",
                                  }));
  EXPECT_EQ(run.bells(), 3) << "a radius of 0, a rectangle without height and the long text";
}

// A drawing started without a name is saved by Ctrl+S under the name typed; Save as moves
// it to another, which Exit then saves to; a name that cannot be written keeps the old one.
TEST(QvDrawMenu, SaveAndSaveAsFromInside) {
  TemporaryDirectory directory;
  Session s;
  s.choose("Points").coordinate({1, 1}).key("Ctrl+S").enter("first.qvd").coordinate({2, 2});
  s.choose("Return");
  in_draw_menu(s, "Save as").enter("no-such-folder/x.qvd");
  s.choose("Save as").enter("second.qvd").choose("Return");
  s.choose("Points").coordinate({3, 3}).choose("Return").choose("Exit");
  const Session::Run run = s.run("", "");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(elements_in("first.qvd"), (Lines{"marker 0 2 0 1 1 0 1 1"}));
  EXPECT_EQ(elements_in("second.qvd"), (Lines{"marker 0 2 0 1 1 0 1 1", "marker 1 2 0 1 1 0 2 2", "marker 2 2 0 1 1 0 3 3"}));
  EXPECT_FALSE(std::filesystem::exists("no-such-folder"));
  EXPECT_EQ(run.bells(), 1) << "the name that cannot be written";
}

// Digits and first letters choose items, one letter typed where a click is wanted too, Enter
// chooses "Return"; a key that names nothing rings.
TEST(QvDrawMenu, KeysChooseMenuItems) {
  TemporaryDirectory directory;
  Session s;
  s.enter("7").enter("r").enter("c").enter("-10,-5").enter("10,5").key("Escape").key("Enter");
  // GET POINT keeps "Coordinate" for the next command.
  s.enter("x").enter("l").enter("1").enter("0,0").enter("5,5").key("Escape").key("Enter").enter("e");
  const Session::Run run = s.run("d.qvd");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(elements_in("d.qvd"), (Lines{"rect 0 2 0 1 1 0 0 20 10 0 0", "line 1 2 0 1 1 0 0 5 5"}));
  EXPECT_EQ(run.bells(), 1) << "x names no item of MAIN";
}

}  // namespace
