// Structures: names, the open structure, the switches, and what each operation draws.
#include <pthread.h>

#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"
#include "support/screen_view.hpp"
#include "support/scripted_input.hpp"
#include "support/store_listing.hpp"

using namespace pictor;

namespace {

// Drives the structure calls of pictor and judges them from outside: by the logged messages, the
// text dump of the store, inquiries, and counts of red pixels on the screen. Drawing calls add to
// whichever structure is open, so the order of open, draw and close decides where an element
// lands. A structure shows once it is posted to a view or referenced by one that is, which is why
// the tests that count pixels open a view first. Several then pan to force a redraw, which
// separates what is stored from what was merely painted.
class Structures : public FreshStore {};

constexpr int16_t RED = 2;

// A red horizontal line ten units long, centred on (x, y).
void draw_red_line(double x, double y) {
  set_color(RED);
  draw_line({x - 5, y}, {x + 5, y});
}

// The box stays inside the line that draw_red_line makes, which reaches x - 5 to x + 5, so the
// ends do not matter. For (20, 0) it covers (16, -1) to (24, 1), well clear of a line centred on
// (-20, 0).
int red_near(double x, double y) { return pixels_in(RED, {x - 4, y - 1}, {x + 4, y + 1}); }

// Runs work on a thread of its own whose stack holds far fewer levels of a recursive walk than
// the main thread's does.
void on_small_stack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // The size must be set before pthread_create, which reads the attributes once. Here it is 524288
  // bytes.
  pthread_attr_setstacksize(&attributes, 512 * 1024);
  pthread_t thread;
  // Without captures the lambda converts to the plain function pointer pthread_create wants, so
  // work has to travel through the void pointer.
  const auto run = [](void* w) -> void* {
    (*static_cast<const std::function<void()>*>(w))();
    return nullptr;
  };
  // The const_cast only gets work through a void* parameter; run casts it back to const. Passing
  // the address of a reference is sound because the join below keeps the caller waiting until work
  // has returned. If creation fails, ASSERT_EQ leaves the helper before thread, still unset, could
  // be joined.
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// Keeps the order of the lines, so callers can compare sequence as well as content. rfind with
// position 0 can match at the very start and nowhere else, which makes it a prefix test.
Lines lines_starting(const Lines& lines, const std::string& prefix) {
  Lines found;
  for (const std::string& line : lines)
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

}  // namespace

// The size passed counts the terminating null: with NAME_SIZE 19 characters survive and a 20th is
// cut, with TEXT_SIZE 79 survive. The log is expected to quote the part that was kept, not the
// source.
TEST_F(Structures, CopyNameCutsWhatTheFieldCannotHoldAndSaysWhatItKept) {
  struct Case {
    std::string source;
    int size;
    std::string stored;
    Lines log;
  };
  const std::string nineteen = "nineteen characters";
  const std::string seventy_nine(79, 't');
  const Case cases[] = {
      {nineteen, NAME_SIZE, nineteen, {}},
      {nineteen + "!", NAME_SIZE, nineteen, {"String truncated - " + nineteen}},
      {"", NAME_SIZE, "", {}},
      {seventy_nine, TEXT_SIZE, seventy_nine, {}},
      {seventy_nine + "uv", TEXT_SIZE, seventy_nine, {"String truncated - " + seventy_nine}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Each case needs an empty log, since the comparison below is with the whole log and not its
    // last line.
    fresh_store();
    char field[TEXT_SIZE];
    copy_name(field, c.source.c_str(), c.size);
    EXPECT_EQ(field, c.stored);
    EXPECT_EQ(log_lines(), c.log);
  }
}

// OTHER is left existing but closed, so closing it reaches the "not open" message instead of "does
// not exist". S1 stays open and serves as the valid name in the rows where another argument is at
// fault.
TEST_F(Structures, MisuseIsLoggedWithTheNameTheCallerGave) {
  open_structure("OTHER");
  close_structure("OTHER");
  open_structure("S1");
  // At 28 characters this would not fit a name field, yet the message must quote it whole.
  const std::string long_name = "a name longer than the field";
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] { close_structure("NONE"); }, "Structure in CLOSE STRUCTURE does not exist NONE"},
      {[] { close_structure("OTHER"); }, "Structure in CLOSE STRUCTURE is not open OTHER"},
      {[] { delete_structure("NONE"); }, "Structure in DELETE STRUCTURE does not exist NONE"},
      {[] { empty_structure("NONE"); }, "Structure in EMPTY STRUCTURE does not exist NONE"},
      {[] { change_structure_name("NONE", "NEW"); }, "Structure in CHANGE STRUCTURE NAME does not exist NONE"},
      {[] { change_structure_name("S1", "S1"); }, "Structure in CHANGE STRUCTURE NAME already exists S1"},
      {[] { change_structure_name("S1", "OTHER"); }, "Structure in CHANGE STRUCTURE NAME already exists OTHER"},
      {[] { structure_pickability("NONE", ON); }, "Structure in STRUCTURE PICKABILITY does not exist NONE"},
      {[] { structure_pickability("S1", 2); }, "STRUCTURE PICKABILITY must be ON or OFF "},
      {[] { structure_highlight("NONE", OFF); }, "Structure in STRUCTURE HIGHLIGHT does not exist NONE"},
      {[] { structure_highlight("S1", -1); }, "STRUCTURE HIGHLIGHT must be ON or OFF "},
      {[] { structure_visibility("NONE", ON); }, "Structure in STRUCTURE VISIBILITY does not exist NONE"},
      {[] { structure_visibility("S1", 2); }, "STRUCTURE VISIBILITY must be ON or OFF "},
      {[&] { delete_structure(long_name.c_str()); }, "Structure in DELETE STRUCTURE does not exist " + long_name},
  };
  Lines expected;
  // The expected log grows in step with the calls and is compared once at the end, so an extra,
  // missing or misplaced message fails too.
  for (const auto& [operation, line] : cases) {
    operation();
    expected.push_back(line);
  }
  EXPECT_EQ(log_lines(), expected);
  char open_name[NAME_SIZE];
  // None of the refused calls may have closed, renamed or replaced the open structure.
  ASSERT_TRUE(inquire_open_structure(open_name));
  EXPECT_STREQ(open_name, "S1");
}

// A name that cannot be stored whole, or the empty one that stands for every structure, is
// refused, so two names that agree in their first 19 characters never become one structure.
TEST_F(Structures, ANameTooLongOrEmptyIsRefusedNotCut) {
  // Exactly 19 characters, the longest name accepted. The longer one adds six more, so cutting it
  // would yield this very name.
  const std::string nineteen = "a structure name of";
  const std::string longer = nineteen + " 25 ch";
  open_structure(nineteen.c_str());
  open_structure(longer.c_str());
  open_structure_immediate(longer.c_str());
  open_structure("");
  change_structure_name(nineteen.c_str(), longer.c_str());
  change_structure_name(nineteen.c_str(), "");
  // Were the name cut here, it would match the structure that is open and close it; instead it
  // must be reported as not existing.
  close_structure(longer.c_str());
  EXPECT_EQ(structure_names(), (Lines{nineteen}));
  EXPECT_EQ(structure_exists(longer.c_str()), 0);
  EXPECT_EQ(log_lines(), (Lines{"Name in OPEN STRUCTURE is longer than 19 characters " + longer,
                                "Name in OPEN STRUCTURE IMMEDIATE is longer than 19 characters " + longer,
                                "Name in OPEN STRUCTURE is empty ",
                                "Name in CHANGE STRUCTURE NAME is longer than 19 characters " + longer,
                                "Name in CHANGE STRUCTURE NAME is empty ",
                                "Structure in CLOSE STRUCTURE does not exist " + longer}));
}

TEST_F(Structures, ReopeningKeepsTheElementsAndAddsAfterThem) {
  open_structure("S");
  draw_line({1, 1}, {2, 2});
  close_structure("S");
  // Opening T in between makes S a structure that is reopened after another one was open, not one
  // that simply stayed current.
  open_structure("T");
  open_structure("S");
  draw_line({3, 3}, {4, 4});
  EXPECT_EQ(lines_starting(dump_lines(), "      Line"),
            (Lines{"      Line        1.000000    1.000000    2.000000    2.000000",
                   "      Line        3.000000    3.000000    4.000000    4.000000"}));
}

TEST_F(Structures, DeletingTheOpenStructureLeavesNoneOpen) {
  open_structure("S");
  delete_structure("S");
  // This draw is the probe: with S gone it has nowhere to go, so it must be logged and must not
  // bring a structure into being.
  draw_line({0, 0}, {1, 1});
  EXPECT_EQ(structure_names(), Lines{});
  EXPECT_EQ(log_lines(), (Lines{"Attempt to add a primitive with no open structure "}));
}

// PART is seen solely through TOP, whose reference moves it by (20, 0). After the rename a new
// structure takes the old name, which shows whether the reference follows the structure or the
// name.
TEST_F(Structures, RenamingCarriesTheReferencesAlong) {
  open_screen_view("V");
  open_structure("PART");
  draw_red_line(0, 0);
  close_structure("PART");
  open_structure("TOP");
  draw_reference("PART", {20, 0}, 0, 1);
  close_structure("TOP");
  post_structure_to_view("TOP", "V");
  ASSERT_GT(red_near(20, 0), 0);

  change_structure_name("PART", "RENAMED");
  open_structure("PART");
  draw_line({-20, 20}, {20, 20});
  close_structure("PART");
  pan("V", {0, 0});  // redraws the view
  EXPECT_GT(red_near(20, 0), 0);
  // If TOP had picked up the new PART, its line would run from (0, 20) to (40, 20) and cross this
  // box.
  EXPECT_EQ(pixels_in(RED, {-20, 19}, {20, 21}), 0);
  EXPECT_EQ(log_lines(), Lines{});
}

TEST_F(Structures, HidingTheOnlyPostedStructureClearsTheViewAndKeepsItsFrame) {
  open_screen_view("V", 0, 1);
  open_structure("S");
  draw_red_line(0, 0);
  post_structure_to_view("S", "V");
  // The frame is drawn in colour 1. Its pixel count is taken before hiding, so a frame lost or
  // half erased by the clear shows up as a different number.
  const int frame = pixels_in(1, {-50, -40}, {50, 40});
  ASSERT_GT(frame, 0);
  ASSERT_GT(red_near(0, 0), 0);

  structure_visibility("S", OFF);
  EXPECT_EQ(red_near(0, 0), 0);
  EXPECT_EQ(pixels_in(1, {-50, -40}, {50, 40}), frame);
  // -1 is neither ON nor OFF, so the check fails if the inquiry leaves the variable untouched.
  int16_t on_off = -1;
  ASSERT_TRUE(inquire_structure_visibility("S", on_off));
  EXPECT_EQ(on_off, OFF);

  structure_visibility("S", ON);
  EXPECT_GT(red_near(0, 0), 0);
}

// The two lines lie forty units apart, so erasing B has no reason to touch a pixel of A.
TEST_F(Structures, HidingOneOfSeveralErasesOnlyItsOwnElements) {
  open_screen_view("V");
  open_structure("A");
  draw_red_line(-20, 0);
  open_structure("B");
  draw_red_line(20, 0);
  close_structure("B");
  post_structure_to_view("A", "V");
  post_structure_to_view("B", "V");
  structure_visibility("B", OFF);
  EXPECT_GT(red_near(-20, 0), 0);
  EXPECT_EQ(red_near(20, 0), 0);
}

// PART is never posted itself. Its switch therefore has to find the place where TOP puts it, (20,
// 10), both to erase and to draw again.
TEST_F(Structures, HidingAndShowingReachWhereTheStructureIsReferenced) {
  open_screen_view("V");
  open_structure("PART");
  draw_red_line(0, 0);
  open_structure("TOP");
  draw_reference("PART", {20, 10}, 0, 1);
  close_structure("TOP");
  post_structure_to_view("TOP", "V");
  ASSERT_GT(red_near(20, 10), 0);
  structure_visibility("PART", OFF);
  EXPECT_EQ(red_near(20, 10), 0);
  structure_visibility("PART", ON);
  EXPECT_GT(red_near(20, 10), 0);
}

// Both structures draw the same line in the same place, so a single box tells whether either left
// pixels behind. The switches are read afterwards because emptying must remove the elements
// without resetting them.
TEST_F(Structures, EmptyingKeepsTheVisibilityItHad) {
  open_screen_view("V");
  for (const char* name : {"SHOWN", "HIDDEN"}) {
    open_structure(name);
    draw_red_line(0, 0);
    close_structure(name);
    post_structure_to_view(name, "V");
  }
  structure_visibility("HIDDEN", OFF);
  empty_structure("SHOWN");
  empty_structure("HIDDEN");
  EXPECT_EQ(red_near(0, 0), 0);
  int16_t shown = -1, hidden = -1;
  inquire_structure_visibility("SHOWN", shown);
  inquire_structure_visibility("HIDDEN", hidden);
  EXPECT_EQ(shown, ON);
  EXPECT_EQ(hidden, OFF);
  EXPECT_EQ(lines_starting(dump_lines(), "      Type"), Lines{});
}

// The immediate line appears at once but the dump still lists one line, the one drawn before.
// Closing S and opening it the ordinary way does not end the immediate state.
TEST_F(Structures, AnImmediateStructureDrawsWithoutStoring) {
  open_screen_view("V");
  open_structure("S");
  post_structure_to_view("S", "V");
  draw_red_line(-20, 0);
  open_structure_immediate("S");
  draw_red_line(20, 0);
  EXPECT_GT(red_near(-20, 0), 0);
  EXPECT_GT(red_near(20, 0), 0);
  EXPECT_EQ(lines_starting(dump_lines(), "      Line").size(), 1u);

  // Reopened, it still only draws.
  close_structure("S");
  open_structure("S");
  draw_red_line(0, 20);
  // The redraw works from the store, so the stored line at (-20, 0) returns while both immediate
  // lines vanish.
  pan("V", {0, 0});
  EXPECT_GT(red_near(-20, 0), 0);
  EXPECT_EQ(red_near(20, 0), 0);
  EXPECT_EQ(red_near(0, 20), 0);
}

// PART is empty when it is posted, so the pixels found come from the element added later. That one
// line must appear twice: at (0, 0) through the posting and at (20, 10) through TOP.
TEST_F(Structures, AnElementOfTheOpenStructureShowsWhereverItIsSeen) {
  open_screen_view("V");
  open_structure("PART");
  close_structure("PART");
  open_structure("TOP");
  draw_reference("PART", {20, 10}, 0, 1);
  close_structure("TOP");
  post_structure_to_view("TOP", "V");
  post_structure_to_view("PART", "V");
  open_structure("PART");
  draw_red_line(0, 0);
  EXPECT_GT(red_near(0, 0), 0);
  EXPECT_GT(red_near(20, 10), 0);

  // Unposting takes away the direct appearance alone; the one through TOP stays until PART itself
  // is hidden.
  unpost_structure_from_view("PART", "V");
  EXPECT_EQ(red_near(0, 0), 0);
  EXPECT_GT(red_near(20, 10), 0);
  structure_visibility("PART", OFF);
  EXPECT_EQ(red_near(20, 10), 0);
}

// A structure met again inside its own walk is skipped. SELF must not reappear at (20, 10). A
// draws B's line at (30, -20), and B's reference back would put A's line at (-30, -40), which must
// stay empty.
TEST_F(Structures, ReferenceCyclesAreDrawnOnceAndEnd) {
  open_screen_view("V");
  open_structure("SELF");
  post_structure_to_view("SELF", "V");
  draw_reference("SELF", {20, 10}, 0, 1);
  draw_red_line(0, 0);
  open_structure("A");
  // B is not opened until later: a reference may be stored before the structure it names has any
  // content.
  draw_reference("B", {0, -20}, 0, 1);
  draw_red_line(-30, 0);
  open_structure("B");
  draw_reference("A", {0, -20}, 0, 1);
  draw_red_line(30, 0);
  close_structure("B");
  post_structure_to_view("A", "V");

  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "as posted" : "redrawn");
    EXPECT_GT(red_near(0, 0), 0);
    EXPECT_EQ(red_near(20, 10), 0);
    EXPECT_GT(red_near(-30, 0), 0);
    EXPECT_GT(red_near(30, -20), 0);
    // The raised centre keeps the box, y from -40 to -38, from reaching below the window's lower
    // edge.
    EXPECT_EQ(red_near(-30, -40 + 1), 0);
    // Panning at the end of the first pass lets the second repeat the same checks on a full
    // redraw.
    pan("V", {0, 0});
  }
  open_structure("B");
  // B is visible through A, 20 lower, so a line added at (30, 20) has to appear at (30, 0).
  draw_red_line(30, 20);
  EXPECT_GT(red_near(30, 0), 0);
  structure_visibility("A", OFF);
  structure_visibility("A", ON);
  EXPECT_GT(red_near(-30, 0), 0);
}

TEST_F(Structures, AReferenceChainTooDeepToWalkIsCutInsteadOfExhaustingTheStack) {
  open_screen_view("V");
  open_structure("OTHER");
  // With OTHER posted as well, L0 is not the view's only structure, so hiding it is not the case
  // in which the view is simply cleared.
  post_structure_to_view("OTHER", "V");
  // L0 places L1, which places L2, and so on down to L4000.
  char last[NAME_SIZE];
  for (int i = 0; i < 4000; ++i) {
    char name[NAME_SIZE];
    std::snprintf(name, sizeof name, "L%d", i);
    open_structure(name);
    std::snprintf(last, sizeof last, "L%d", i + 1);
    draw_reference(last, {0, 0}, 0, 1);
  }
  // The line is added after L1's reference to L2, so it is reached once the walk has come back
  // from the deep chain. Seeing it shows that the cut ends the descent and not the whole walk.
  open_structure("L1");
  draw_red_line(0, 0);
  close_structure("L1");

  InputResponse response{};
  // Posting, adding at the far end, picking and hiding all have to follow the chain, so each is
  // run where stack is scarce. response is filled by reference and can be read afterwards because
  // the helper joins the thread.
  on_small_stack([&] {
    post_structure_to_view("L0", "V");
    open_structure(last);
    draw_red_line(20, 0);
    close_structure(last);
    NameSet classes = 0;
    name_set_add(classes, LOCATOR);
    name_set_add(classes, PICK);
    NameSet types = 0;
    name_set_fill(types);
    ScriptedInput input("click 600 50\n");  // on nothing: the pick searches the whole chain
    request_input(classes, types, "", response);
    structure_visibility("L0", OFF);
  });
  // With both classes enabled, a locator answer means the pick search finished without finding an
  // element.
  EXPECT_EQ(response.type, LOCATOR);
  EXPECT_EQ(red_near(0, 0), 0);
  structure_visibility("L0", ON);
  EXPECT_GT(red_near(0, 0), 0);
}
