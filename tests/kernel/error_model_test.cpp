// What a program sees of a refusal: last_error(), its own handler and the log it chose, and
// the refusals of calls made before open_graphics or after close_graphics.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"
#include "support/text_file.hpp"

using namespace pictor;

namespace {

// Provokes refusals and compares the ways a program can learn of them: the last error, its own
// handler and the log file. Each report is held as a pair of message and detail, so the last error
// and the list a handler gathers can be compared with the same type. The handler record finds its
// list through the context pointer given at registration. Handler and log choice outlive a test's
// body unless they are reset, so the fixture restores both at the end.
struct Report {
  std::string message;
  std::string detail;
  bool operator==(const Report&) const = default;
};
using Reports = std::vector<Report>;

// Copies both texts into strings, so a report taken now does not change when a later call sets or
// clears the last error.
Report last() { return {last_error().message, last_error().detail}; }

// The context must point to a Reports list that lives for as long as the handler is set.
void record(const char* message, const char* detail, void* context) {
  static_cast<Reports*>(context)->push_back({message, detail});
}

// The error model is the program's choice and survives open_graphics: every case gives it back.
class ErrorModel : public FreshStore {
 protected:
  // The lists given as context are locals of the test bodies and are gone by now, so the handler
  // is removed first, before the base class's teardown runs.
  void TearDown() override {
    set_error_handler(nullptr);
    set_error_log("qv.err");
    FreshStore::TearDown();
  }
};

}  // namespace

TEST_F(ErrorModel, LastErrorHoldsTheLastRefusalUntilACallSucceeds) {
  EXPECT_EQ(last(), (Report{"", ""}));
  delete_structure("NONE");
  EXPECT_EQ(last(), (Report{"Structure in DELETE STRUCTURE does not exist", "NONE"}));
  // Reading it does not clear it; the next operation that succeeds does.
  EXPECT_EQ(last(), (Report{"Structure in DELETE STRUCTURE does not exist", "NONE"}));
  // A successful call clears the message and the detail together; the refused and then accepted
  // circles below show the same for a draw.
  open_structure("S");
  EXPECT_EQ(last(), (Report{"", ""}));
  draw_circle({0, 0}, -1);
  draw_circle({0, 0}, 1);
  EXPECT_EQ(last(), (Report{"", ""}));
}

TEST_F(ErrorModel, AReportInsideAnOperationThatGoesOnIsKept) {
  // draw_reference cuts the name through copy_name, an operation of its own that succeeds;
  // the cut it reports must still be there when draw_reference returns.
  open_structure("S");
  draw_reference("A name far longer than nineteen", {0, 0}, 0, 1);
  EXPECT_EQ(last(), (Report{"String truncated -", "A name far longer t"}));
  // Even a plain query counts as an operation that succeeds, so it clears the report about the cut
  // name. That report therefore has to be read before this call.
  EXPECT_EQ(structure_exists("S"), 1);
  EXPECT_EQ(last(), (Report{"", ""}));
}

TEST_F(ErrorModel, TheHandlerHearsEveryReportAndTheLogStillKeepsIt) {
  Reports heard;
  set_error_handler(record, &heard);
  close_structure("X");
  // A report made by the program itself takes the same path as one from the library: to the
  // handler and to the log.
  report_error("Said by the program", "itself");
  EXPECT_EQ(heard, (Reports{{"Structure in CLOSE STRUCTURE does not exist", "X"}, {"Said by the program", "itself"}}));
  EXPECT_EQ(log_lines(), (Lines{"Structure in CLOSE STRUCTURE does not exist X", "Said by the program itself"}));
}

TEST_F(ErrorModel, AReportTheHandlerCausesIsNotHandedToItAgain) {
  // A lambda without captures can be passed as a plain function pointer, so the list has to be
  // static to be reachable from it. It is cleared first because a static keeps its content if the
  // test runs again in the same process.
  static Reports heard;
  heard.clear();
  set_error_handler(
      [](const char* message, const char* detail, void*) {
        heard.push_back({message, detail});
        delete_view("ALSO MISSING");  // refused inside the handler
      },
      nullptr);
  delete_view("MISSING");
  EXPECT_EQ(heard, (Reports{{"View in DELETE VIEW does not exist", "MISSING"}}));
  // The refusal inside the handler does not replace the outer one as the last error. In the log it
  // comes first, because the outer line is written only after the handler has returned.
  EXPECT_EQ(last(), (Report{"View in DELETE VIEW does not exist", "MISSING"}));
  EXPECT_EQ(log_lines(), (Lines{"View in DELETE VIEW does not exist ALSO MISSING",
                                "View in DELETE VIEW does not exist MISSING"}));
}

TEST_F(ErrorModel, TheLogGoesWhereTheProgramSaysStartedAfreshOrNowhere) {
  std::ofstream("mine.log") << "left by an earlier run\n";
  set_error_log("mine.log");
  // The first report replaces the old content of mine.log and the second is added after it.
  empty_structure("A");
  empty_structure("B");
  EXPECT_EQ(file_text("mine.log"),
            "Structure in EMPTY STRUCTURE does not exist A\nStructure in EMPTY STRUCTURE does not exist B\n");
  EXPECT_FALSE(std::filesystem::exists("qv.err"));

  set_error_log(nullptr);
  // With no log chosen the refusal still reaches last_error(); only the file is left out.
  empty_structure("C");
  EXPECT_EQ(last(), (Report{"Structure in EMPTY STRUCTURE does not exist", "C"}));
  // The dump is written to the error log, so without one it is refused instead of falling back to
  // qv.err.
  dump_database();
  EXPECT_EQ(last(), (Report{"No error log to write in DUMP DATABASE", ""}));
  EXPECT_FALSE(std::filesystem::exists("qv.err"));
  EXPECT_EQ(file_text("mine.log"),
            "Structure in EMPTY STRUCTURE does not exist A\nStructure in EMPTY STRUCTURE does not exist B\n");
}

TEST_F(ErrorModel, CallsBeforeOpenGraphicsAndAfterCloseGraphicsAreRefusedAndChangeNothing) {
  struct Case {
    const char* operation;
    std::function<void()> call;
  };
  Point a{0.1, 0.1}, b{0.5, 0.5};
  InputResponse response{};
  NameSet classes = 0;
  // Gives REQUEST INPUT a class to wait for, so that the closed graphics are the reason for its
  // refusal and not an empty set.
  name_set_add(classes, LOCATOR);
  const std::vector<Case> cases = {
      {"OPEN VIEW", [&] { open_view("V", a, b, 0, 0); }},
      {"OPEN STRUCTURE", [] { open_structure("S"); }},
      {"DRAW LINE", [] { draw_line({0, 0}, {1, 1}); }},
      {"SET COLOR", [] { set_color(3); }},
      {"POST STRUCTURE TO VIEW", [] { post_structure_to_view("S", "V"); }},
      {"REQUEST INPUT", [&] { request_input(classes, classes, "", response); }},
      {"INQUIRE STRUCTURES", [] {
         char name[NAME_SIZE];
         EXPECT_EQ(inquire_structures(0, name), 0);
       }},
      {"DUMP DATABASE", [] { dump_database(); }},
      {"IMPORT STRUCTURE DXF", [] { EXPECT_EQ(import_structure_dxf("S", "any.dxf"), 0); }},
  };
  for (bool after_close : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.operation) + (after_close ? " after close" : " before open"));
      close_graphics();
      // Both rounds make the call with graphics closed; the second goes through one more open and
      // close first, so the refusal must also hold after a complete session.
      if (after_close) {
        open_graphics();
        close_graphics();
      }
      // Removes what earlier rounds logged, so the log can be compared with exactly one line.
      std::filesystem::remove("qv.err");
      c.call();
      const std::string message = std::string("Graphics not open in ") + c.operation;
      EXPECT_EQ(last(), (Report{message, ""}));
      EXPECT_EQ(log_lines(), (Lines{message + " "}));
      // Graphics have to be open again to look into the store, where neither the structure nor the
      // view named in the refused calls may exist.
      open_graphics();
      EXPECT_EQ(structure_exists("S"), 0);
      EXPECT_EQ(view_exists("V"), 0);
      AttributeState attributes{};
      inquire_attributes(attributes);
      EXPECT_EQ(attributes.color, AttributeState{}.color);
    }
  }
}

TEST_F(ErrorModel, EachInstanceKeepsItsOwnRefusalHandlerAndLog) {
  Reports heard;
  set_error_handler(record, &heard);
  Instance* other = create_instance();
  // From here on all calls, including the choice of log, act on the new instance. The handler set
  // above belongs to the first one and must hear nothing of the refusal below.
  make_current(other);
  open_graphics();
  set_error_log("other.log");
  delete_view("OTHER");
  // A null pointer goes back to the instance that the test started with, whose last error is still
  // empty.
  make_current(nullptr);
  EXPECT_EQ(last(), (Report{"", ""}));
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(std::filesystem::exists("qv.err"));
  EXPECT_EQ(file_text("other.log"), "View in DELETE VIEW does not exist OTHER\n");
  make_current(other);
  EXPECT_EQ(last(), (Report{"View in DELETE VIEW does not exist", "OTHER"}));
  // The instance is taken out of use before it is destroyed, so the current one stays valid for
  // the teardown.
  make_current(nullptr);
  destroy_instance(other);
}

TEST_F(ErrorModel, TheElementIdCanBeSetBeforeOpenGraphicsAsItSurvivesIt) {
  close_graphics();
  // Unlike SET COLOR, which is refused while graphics are closed, this call succeeds, and the id
  // is still 42 after the open that follows.
  set_element_id(42);
  EXPECT_EQ(last(), (Report{"", ""}));
  open_graphics();
  AttributeState attributes{};
  inquire_attributes(attributes);
  EXPECT_EQ(attributes.element_id, 42);
}
