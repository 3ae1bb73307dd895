// Instances: independent drawings side by side, in one thread and in two at once.
#include <future>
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
