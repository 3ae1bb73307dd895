// The dump of the store into "qv.err", compared byte for byte.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "kernel/error_log.hpp"
#include "qv/pictor.hpp"
#include "kernel/store.hpp"
#include "qv/machine.hpp"
#include "support/fresh_store.hpp"
#include "kernel/instance.hpp"

using namespace pictor;

namespace {

// Builds small stores through the public drawing calls, dumps them, and compares the whole log
// text with a literal, so a change of spacing, order or number format breaks a test. Errors and
// dumps go into one log, so a stray error line also fails a comparison. The large test edits a
// store before dumping it and thereby pins what deletion and reference changes leave behind. The
// others cover the empty store, a type the dump doesn't know, the replace-then-append rule of the
// log, and a log that can't be opened.
class Dump : public FreshStore {};

// The frame is an opening line, a blank line, the views, a blank line, the structures, the closing
// line and a blank line. With no views or structures the first two blank lines stand side by side.
const std::string EMPTY_DUMP = "Begin dump\n\n\nEnd dump\n\n";

void open_view_named(const char* name) {
  Point a{0, 0};
  Point b{1, 0.5};
  open_view(name, a, b, 0, 0);
}

TEST_F(Dump, AnEmptyStoreGivesTheFrameAlone) {
  dump_database();
  EXPECT_EQ(log_text(), EMPTY_DUMP);
}

// Views, structures and every element type, after deletions and changes of references.
TEST_F(Dump, ListsEveryViewStructureAndElementAsTheyStandAfterEditing) {
  open_view_named("GRAPHIC");
  open_view_named("MENU");

  set_element_id(10);
  set_color(3);
  set_line_style(2);
  set_line_width(3);
  set_interior_style(0);
  open_structure("PART");
  draw_marker(MARKER_BOX, {1.5, -2});
  draw_line({0, 0}, {4, 0.25});
  draw_circle({1, 1}, 2);
  draw_arc({0, 0}, 3, 45, -90);
  draw_rectangle({5, 5}, 4, 2, 0.5, 30);
  draw_ellipse({-1, -1}, 3, 1.5, 15);
  draw_arrow({2, 2}, 1, 0.5, 180);
  const Point points[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}};
  draw_polyline(MARKER_DISC, 1, 3, points);
  draw_bezier(points);
  draw_bspline(5, points);
  set_text_color(6);
  draw_text(1, {1, 2}, "Hello", 2, 0, 45);
  draw_reference("DETAIL", {3, 4}, 30, 1);
  set_element_id(20);
  draw_line({0, 0}, {1, 0});
  draw_text(0, {0, 0}, "gone", 1, 1, 0);

  set_element_id(30);
  open_structure("DETAIL");
  draw_circle({0, 0}, 1);
  open_structure("EMPTY");
  open_structure("ASSEMBLY");
  draw_reference("PART", {0, 0}, 0, 1);
  draw_reference("DETAIL", {1, 1}, 0, 1);
  close_structure("ASSEMBLY");

  post_structure_to_view("PART", "GRAPHIC");
  post_structure_to_view("ASSEMBLY", "GRAPHIC");
  post_structure_to_view("ASSEMBLY", "MENU");

  delete_element("", 20);
  change_reference_abs("PART", "DETAIL", 10, {6, 7}, 0, 1);
  change_reference_rel("ASSEMBLY", "PART", -1, {0.5, 0.5}, 0, 2);
  change_reference_name("", 30, "DETAIL", "EMPTY");
  ASSERT_TRUE(log_lines().empty());

  dump_database();
  EXPECT_EQ(log_text(),
            "Begin dump\n"
            "\n"
            "New view MENU\n"
            "   posted structure ASSEMBLY\n"
            "New view GRAPHIC\n"
            "   posted structure ASSEMBLY\n"
            "   posted structure PART\n"
            "\n"
            "New structure ASSEMBLY\n"
            "   New class reference\n"
            "      Type = 11  id = 30  color = 3  style = 0\n"
            "      Width = 1  interior = 1  vis = 1  del = 0\n"
            "      Ref         PART    (2.000000    0.000000)\n"
            "                        (-0.000000    2.000000)\n"
            "                        (0.500000    0.500000)\n"
            "\n"
            "      Type = 11  id = 30  color = 3  style = 0\n"
            "      Width = 1  interior = 1  vis = 1  del = 0\n"
            "      Ref         EMPTY    (1.000000    0.000000)\n"
            "                        (-0.000000    1.000000)\n"
            "                        (1.000000    1.000000)\n"
            "\n"
            "New structure EMPTY\n"
            "New structure DETAIL\n"
            "   New class geometry\n"
            "      Type = 2  id = 30  color = 3  style = 2\n"
            "      Width = 3  interior = 0  vis = 1  del = 0\n"
            "      Circle      0.000000    0.000000    1.000000\n"
            "\n"
            "New structure PART\n"
            "   New class geometry\n"
            "      Type = 0  id = 10  color = 3  style = 0\n"
            "      Width = 1  interior = 1  vis = 1  del = 0\n"
            "      Marker      3    1.500000    -2.000000\n"
            "\n"
            "      Type = 1  id = 10  color = 3  style = 2\n"
            "      Width = 3  interior = 1  vis = 1  del = 0\n"
            "      Line        0.000000    0.000000    4.000000    0.250000\n"
            "\n"
            "      Type = 2  id = 10  color = 3  style = 2\n"
            "      Width = 3  interior = 0  vis = 1  del = 0\n"
            "      Circle      1.000000    1.000000    2.000000\n"
            "\n"
            "      Type = 3  id = 10  color = 3  style = 2\n"
            "      Width = 3  interior = 1  vis = 1  del = 0\n"
            "      Arc         0.000000    0.000000    3.000000    45.000000    -90.000000\n"
            "\n"
            "      Type = 4  id = 10  color = 3  style = 2\n"
            "      Width = 3  interior = 0  vis = 1  del = 0\n"
            "      Rect        5.000000    5.000000    4.000000    2.000000    0.500000    30.000000\n"
            "\n"
            "      Type = 5  id = 10  color = 3  style = 2\n"
            "      Width = 3  interior = 0  vis = 1  del = 0\n"
            "      Ellipse     -1.000000    -1.000000    3.000000    1.500000    15.000000\n"
            "\n"
            "      Type = 6  id = 10  color = 3  style = 2\n"
            "      Width = 3  interior = 0  vis = 1  del = 0\n"
            "      Arrow       2.000000    2.000000    1.000000    0.500000    180.000000\n"
            "\n"
            "      Type = 7  id = 10  color = 3  style = 2\n"
            "      Width = 3  interior = 0  vis = 1  del = 0\n"
            "      Polyline    4    3\n"
            "\n"
            "      Type = 8  id = 10  color = 3  style = 2\n"
            "      Width = 3  interior = 1  vis = 1  del = 0\n"
            "      Bezier      4\n"
            "\n"
            "      Type = 9  id = 10  color = 3  style = 2\n"
            "      Width = 3  interior = 1  vis = 1  del = 0\n"
            "      Bspline     5\n"
            "\n"
            "   New class note\n"
            "      Type = 10  id = 10  color = 6  style = 0\n"
            "      Width = 1  interior = 1  vis = 1  del = 0\n"
            "      Text        1.000000    2.000000    2.000000    1.500000    45.000000\n"
            "                  Hello\n"
            "\n"
            "   New class reference\n"
            "      Type = 11  id = 10  color = 3  style = 0\n"
            "      Width = 1  interior = 1  vis = 1  del = 0\n"
            "      Ref         DETAIL    (1.000000    0.000000)\n"
            "                        (-0.000000    1.000000)\n"
            "                        (6.000000    7.000000)\n"
            "\n"
            "End dump\n"
            "\n");
}

TEST_F(Dump, AnElementOfAnUnknownTypeIsNamedUnsupported) {
  set_element_id(4);
  open_structure("S");
  draw_line({0, 0}, {1, 0});
  // The type is overwritten in the store itself, since the drawing calls used here give types 0 to
  // 11. The heading and attributes must still be printed, with the message in place of the type's
  // own line.
  find_structure("S")->class_head[CLASS_GEOMETRY]->body.type = 99;
  dump_database();
  EXPECT_EQ(log_text(),
            "Begin dump\n\n\n"
            "New structure S\n"
            "   New class geometry\n"
            "      Type = 99  id = 4  color = 2  style = 0\n"
            "      Width = 1  interior = 1  vis = 1  del = 0\n"
            "      Element not supported\n"
            "\n"
            "End dump\n\n");
}

TEST_F(Dump, TheFirstDumpOfARunReplacesTheOldLogAndLaterOnesAppend) {
  // The unnamed stream is destroyed at the end of the statement, which writes and closes the file
  // before the dump opens it.
  std::ofstream("qv.err") << "left by an earlier run\n";
  // Clearing the flag makes the next write count as the first of a run, whatever the fixture has
  // done before.
  current().log.started = false;
  dump_database();
  EXPECT_EQ(log_text(), EMPTY_DUMP);
  // The first dump has started the log, so this line and the second dump must be appended. Message
  // and name are joined by one space.
  report_error("Structure in CLOSE STRUCTURE does not exist", "S");
  dump_database();
  EXPECT_EQ(log_text(), EMPTY_DUMP + "Structure in CLOSE STRUCTURE does not exist S\n" + EMPTY_DUMP);
}

TEST_F(Dump, ALogThatCannotBeOpenedIsToldOnStandardOutput) {
  std::filesystem::create_directory("qv.err");
  dump_database();
  EXPECT_EQ(qv::platform::standard_output(), "Cannot open Pictor error file qv.err: not a regular file\n");
}

}  // namespace
