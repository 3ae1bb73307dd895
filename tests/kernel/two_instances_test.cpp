// Instances: independent drawings side by side, in one thread and in two at once.
#include <cmath>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "qv/machine.hpp"
#include "qv/pictor.hpp"
#include "support/log.hpp"
#include "support/pixels.hpp"

using namespace pictor;

namespace {

class TwoInstances : public InFreshDirectory {};

// Opens the current instance, fills its screen with a view of the background colour and
// draws a filled square of the other colour over the screen's centre: a drawing of its own.
void draw_own_drawing(const char* structure, int16_t background, int16_t square) {
  open_graphics();
  DeviceInfo display;
  inquire_display(display);
  Point corner1{0, 0}, corner2{1, display.ndc_height};
  open_view("V", corner1, corner2, background, 0);
  open_structure(structure);
  post_structure_to_view(structure, "V");
  set_color(square);
  set_interior_style(0);
  draw_rectangle({0, 0}, 20, 20, 0, 0);
  close_structure(structure);
}

std::vector<std::string> structures_of_current() {
  std::vector<std::string> names;
  char name[NAME_SIZE];
  for (int16_t mode = 0; inquire_structures(mode, name); mode = 1) names.push_back(name);
  return names;
}

int centre_pixel() { return qv::platform::pixel_value(qv::platform::screen_width() / 2, qv::platform::screen_height() / 2); }

}  // namespace

TEST_F(TwoInstances, KeepTheirStructuresAndScreensApartInOneThread) {
  Instance* a = create_instance();
  Instance* b = create_instance();
  make_current(a);
  draw_own_drawing("A", 6, 2);
  const int a_square = centre_pixel();
  make_current(b);
  draw_own_drawing("B", 4, 5);
  const int b_square = centre_pixel();
  EXPECT_NE(a_square, b_square);
  EXPECT_EQ(structures_of_current(), (std::vector<std::string>{"B"}));
  make_current(a);
  EXPECT_EQ(current_instance(), a);
  EXPECT_EQ(structures_of_current(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(centre_pixel(), a_square);
  make_current(nullptr);
  EXPECT_EQ(structure_exists("A"), 0);
  EXPECT_EQ(structure_exists("B"), 0);
  destroy_instance(a);
  destroy_instance(b);
}

TEST_F(TwoInstances, DrawFromTwoThreadsAtOnce) {
  struct Outcome {
    std::vector<std::string> structures;
    int centre = -1;
  };
  auto work = [](const char* name, int16_t square, Outcome& outcome) {
    Instance* own = create_instance();
    make_current(own);
    for (int round = 0; round < 50; ++round) {
      draw_own_drawing(name, 6, square);
      for (int i = 0; i < 20; ++i) draw_line({-10.0 + i, -10}, {10, 10.0 - i});
    }
    outcome = {structures_of_current(), centre_pixel()};
    destroy_instance(own);
  };
  Outcome a, b;
  // What each drawing shows when made alone, on the default instance.
  draw_own_drawing("A", 6, 2);
  const int a_alone = centre_pixel();
  draw_own_drawing("A", 6, 5);
  const int b_alone = centre_pixel();
  close_graphics();
  ASSERT_NE(a_alone, b_alone);
  std::thread first(work, "A", 2, std::ref(a));
  std::thread second(work, "B", 5, std::ref(b));
  first.join();
  second.join();
  EXPECT_EQ(a.structures, (std::vector<std::string>{"A"}));
  EXPECT_EQ(b.structures, (std::vector<std::string>{"B"}));
  EXPECT_EQ(a.centre, a_alone);
  EXPECT_EQ(b.centre, b_alone);
}

namespace {

std::string last_message() { return last_error().message; }

}  // namespace

// A pointer to an instance that is gone, or the default one, is refused and never followed.
TEST_F(TwoInstances, DestroyedInstancesAndTheDefaultAreRefused) {
  Instance* on_default = current_instance();
  Instance* gone = create_instance();
  make_current(gone);
  destroy_instance(gone);
  EXPECT_EQ(current_instance(), on_default) << "destroying the thread's own instance puts it on the default";
  make_current(gone);
  EXPECT_EQ(last_message(), "Instance in MAKE CURRENT does not exist");
  EXPECT_EQ(current_instance(), on_default);
  destroy_instance(gone);
  EXPECT_EQ(last_message(), "Instance in DESTROY INSTANCE does not exist");
  destroy_instance(on_default);
  EXPECT_EQ(last_message(), "The default instance cannot be destroyed in DESTROY INSTANCE");
  EXPECT_EQ(log_lines(), (Lines{"Instance in MAKE CURRENT does not exist ", "Instance in DESTROY INSTANCE does not exist ",
                                "The default instance cannot be destroyed in DESTROY INSTANCE "}));
}

// An instance is current in one thread at a time: another thread can neither take it nor
// destroy it under it, and takes it once the first has let go of it or ended.
TEST_F(TwoInstances, AnInstanceCurrentInAnotherThreadIsNeitherTakenNorDestroyed) {
  Instance* shared = create_instance();
  Instance* on_default = current_instance();
  std::promise<void> taken, done;
  std::thread holder([&] {
    make_current(shared);
    open_graphics();
    open_structure("H");
    taken.set_value();
    done.get_future().wait();
  });
  taken.get_future().wait();
  make_current(shared);
  EXPECT_EQ(last_message(), "Instance in MAKE CURRENT is current in another thread");
  EXPECT_EQ(current_instance(), on_default);
  destroy_instance(shared);
  EXPECT_EQ(last_message(), "Instance in DESTROY INSTANCE is current in another thread");
  done.set_value();
  holder.join();
  make_current(shared);
  EXPECT_EQ(current_instance(), shared);
  EXPECT_EQ(structure_exists("H"), 1) << "the drawing the holder made";
  destroy_instance(shared);
  EXPECT_EQ(current_instance(), on_default);
}

namespace {

// Where the thread inside an operation waits for the other thread to try one of its own.
struct Meeting {
  std::promise<void> inside;
  std::promise<void> tried;
};

void wait_for_the_other_thread(const char*, const char*, void* context) {
  auto& meeting = *static_cast<Meeting*>(context);
  meeting.inside.set_value();
  meeting.tried.get_future().wait();
}

}  // namespace

// The default instance is shared, but one thread at a time is inside it: the other thread's
// call is refused to that thread and in the log, and leaves the instance as it was.
TEST_F(TwoInstances, ACallIntoAnInstanceAnotherThreadIsInsideIsRefused) {
  open_graphics();
  set_color(2);
  Meeting meeting;
  std::string refusal_in_other_thread;
  std::thread other([&] {
    meeting.inside.get_future().wait();
    set_color(3);
    refusal_in_other_thread = last_error().message;
    meeting.tried.set_value();
  });
  set_error_handler(wait_for_the_other_thread, &meeting);
  close_structure("NONE");
  other.join();
  set_error_handler(nullptr);
  EXPECT_EQ(refusal_in_other_thread, "Instance in SET COLOR is in use by another thread");
  EXPECT_EQ(last_message(), "Structure in CLOSE STRUCTURE does not exist") << "the refusal of this thread's own call";
  AttributeState attributes;
  inquire_attributes(attributes);
  EXPECT_EQ(attributes.color, 2);
  EXPECT_EQ(log_lines(), (Lines{"Instance in SET COLOR is in use by another thread ",
                                "Structure in CLOSE STRUCTURE does not exist NONE"}));

  std::thread later([] { set_color(4); });
  later.join();
  inquire_attributes(attributes);
  EXPECT_EQ(attributes.color, 4) << "a thread that finds the instance free goes in";
  close_graphics();
}

// Two threads drawing into the default instance at once: every call goes in whole or is
// refused whole, so the structure holds whole lines, each drawn once, no fewer than the calls
// known to have gone in and no more than those not known to be refused (last_error() is a
// call too, and may itself find the instance busy).
TEST_F(TwoInstances, ThreadsSharingTheDefaultInstanceNeverLoseOrTearAnElement) {
  open_graphics();
  open_structure("S");
  constexpr int CALLS = 2000;
  const auto draw = [](int thread, int& drawn, int& refused) {
    for (int i = 1; i <= CALLS; ++i) {
      draw_line({0, 0}, {thread * 10000.0 + i, 1});
      const std::string said = last_error().message;
      if (said.empty()) ++drawn;
      else if (said == "Instance in DRAW LINE is in use by another thread") ++refused;
    }
  };
  int drawn[2] = {0, 0}, refused[2] = {0, 0};
  std::thread first(draw, 1, std::ref(drawn[0]), std::ref(refused[0]));
  std::thread second(draw, 2, std::ref(drawn[1]), std::ref(refused[1]));
  first.join();
  second.join();
  std::set<double> ends;
  ElementBody line{};
  for (int16_t mode = 0; inquire_elements(mode, "S", line); mode = 1) {
    ASSERT_EQ(line.type, LINE);
    const double i = std::fmod(line.line.x2, 10000.0);
    EXPECT_TRUE(line.line.x1 == 0 && line.line.y1 == 0 && line.line.y2 == 1 && i >= 1 && i <= CALLS) << line.line.x2;
    EXPECT_TRUE(ends.insert(line.line.x2).second) << "drawn twice: " << line.line.x2;
  }
  EXPECT_GE(ends.size(), size_t(drawn[0] + drawn[1]));
  EXPECT_LE(ends.size(), size_t(2 * CALLS - refused[0] - refused[1]));
  close_graphics();
}
