// qv read by a person on each adapter: every label, the title, the menu title, the selected
// item and the prompt stand out from what lies under them; prompts, temporary markers and a
// longer menu leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>

#include "e2e/qv_session.hpp"
#include "support/png_image.hpp"
#include "support/text_file.hpp"

namespace {

constexpr double UNIT = 1 / 400.0;  // NDC of a unit of the menu area's and the button row's windows

struct Rect {
  int x0, y0, x1, y1;
};

// The pixels from NDC (x0, y0) to (x1, y1), as the driver converts NDC.
Rect rect_of(const Adapter& a, double x0, double y0, double x1, double y1) {
  const double max_x = a.width - 1, max_y = a.height - 1;
  auto px = [&](double x) { return static_cast<int>(x * max_x); };
  auto py = [&](double y) { return static_cast<int>(max_y - max_y / a.ndc_height * y); };
  return {px(x0), py(y1), px(x1), py(y0)};
}

// What a label looks like against its ground: the commonest colour of the rectangle, how many
// pixels differ from it, and the commonest of those.
struct Contrast {
  uint32_t ground = 0;
  int others = 0;
  uint32_t ink = 0;
  bool operator==(const Contrast& c) const { return ground == c.ground && ink == c.ink; }
};
Contrast contrast_in(const Image& image, const Rect& r) {
  std::map<uint32_t, int> counts;
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) ++counts[image.at(x, y)];
  Contrast c;
  int most = 0, all = 0;
  for (const auto& [colour, n] : counts) {
    all += n;
    if (n > most) most = n, c.ground = colour;
  }
  c.others = all - most;
  int ink = 0;
  for (const auto& [colour, n] : counts)
    if (colour != c.ground && n > ink) ink = n, c.ink = colour;
  return c;
}

// The inside of the k-th item box of the menu on screen, clear of its outline.
Rect item_inside(const Adapter& a, int k) {
  const double y = a.ndc_height - (a.first_item + a.item_pitch * k) * UNIT;
  return rect_of(a, 0.125 - 38 * UNIT, y - 5 * UNIT, 0.125 + 38 * UNIT, y + 5 * UNIT);
}

// The inside of the k-th button, clear of its outline, about its label.
Rect button_inside(const Adapter& a, int k) {
  const double x = 0.25 + (25 + 50 * k) * UNIT, y = 10 * UNIT;
  return rect_of(a, x - 14 * UNIT, y - 4 * UNIT, x + 14 * UNIT, y + 4 * UNIT);
}

// The strip over the first item, where the menu's title is.
Rect menu_title_strip(const Adapter& a) {
  const double below_title = a.first_item - a.item_height / 2 - 1;
  return rect_of(a, 0, a.ndc_height - below_title * UNIT, 0.25, a.ndc_height);
}

Rect title_bar(const Adapter& a) { return rect_of(a, 0.25, a.ndc_height - 0.05, 1, a.ndc_height); }

// The prompt line: a row of cells from the prompt's start, from the tops of the capitals to
// the lowest descender.
Rect prompt_line(const Adapter& a, int cells) {
  const Rect start = rect_of(a, 0.26, 0.06, 0.26, 0.06);
  return {start.x0, start.y1 - 10, start.x0 + 8 * cells - 1, start.y1 + 3};
}

constexpr int LABEL_PIXELS = 20;  // fewer than the thinnest label ("Exit") lights

struct Label {
  std::string what;
  Rect where;
};

void expect_readable(const Image& shot, const std::vector<Label>& labels) {
  for (const Label& l : labels) {
    const Contrast c = contrast_in(shot, l.where);
    EXPECT_GE(c.others, LABEL_PIXELS) << l.what;
  }
}

TEST(QvLook, OnEveryAdapterEveryLabelTheTitleAndThePromptStandOut) {
  for (const Adapter& a : {VGA, EGA, CGA, HERCULES}) {
    SCOPED_TRACE(a.name);
    TemporaryDirectory directory;
    Session s(a);
    s.screenshot("start.png").choose("Points").screenshot("get_point.png");
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;

    const Image start = read_png("start.png");
    ASSERT_EQ(start.width, a.width);
    std::vector<Label> labels;
    for (int k = 0; k < 6; ++k) labels.push_back({"item " + std::to_string(k), item_inside(a, k)});
    for (int k = 0; k < 6; ++k) labels.push_back({"button " + std::to_string(k), button_inside(a, k)});
    labels.push_back({"menu title", menu_title_strip(a)});
    labels.push_back({"title", title_bar(a)});
    labels.push_back({"prompt", prompt_line(a, 16)});
    expect_readable(start, labels);

    // The title ends inside its bar: its last columns show only the bar.
    Rect bar_end = title_bar(a);
    bar_end.x0 = bar_end.x1 - 3;
    EXPECT_EQ(contrast_in(start, bar_end).others, 0);

    // GET POINT with "Element" selected, and all nine items.
    const Image get_point = read_png("get_point.png");
    labels.clear();
    for (int k = 0; k < 9; ++k) labels.push_back({"item " + std::to_string(k), item_inside(a, k)});
    expect_readable(get_point, labels);
    // "Element", the first item, is the one selected.
    EXPECT_FALSE(contrast_in(get_point, item_inside(a, 0)) == contrast_in(get_point, item_inside(a, 1)))
        << "the selected item looks like the others";
  }
}

// The palette shows colours that look different, each a swatch.
TEST(QvLook, OnEveryAdapterThePaletteSwatchesLookDifferent) {
  struct Case {
    Adapter adapter;
    int swatches;
  } cases[] = {{VGA, 16}, {EGA, 16}, {CGA, 4}, {HERCULES, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adapter.name);
    TemporaryDirectory directory;
    const Session::Run run = Session(c.adapter).screenshot("start.png").run();
    ASSERT_EQ(run.status, 0) << run.err;
    const Image shot = read_png("start.png");
    std::vector<uint32_t> seen;
    for (int k = 0; k < 16; ++k) {
      const int row = k / 4, column = k % 4;
      const double x = (5 + 8 * column) * 0.15 / 20, y = (2 + 5 * row) * 0.15 / 20;
      const Rect middle = rect_of(c.adapter, x, y, x, y);
      if (k >= c.swatches) {
        EXPECT_EQ(shot.at(middle.x0, middle.y0), shot.at(1, c.adapter.height - 2)) << "place " << k << " is empty";
        continue;
      }
      seen.push_back(shot.at(middle.x0, middle.y0));
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()) - seen.begin(), c.swatches);
  }
}

// On the one-bit screen erasing must set pixels dark: every prompt and echo goes before the
// next prompt, the markers of "3 points" go with the circle, and MAIN after GET POINT leaves
// nothing of GET POINT's lower items.
TEST(QvLook, OnEveryAdapterPromptsMarkersAndLongerMenusLeaveNothingBehind) {
  for (const Adapter& a : {HERCULES, CGA, EGA, VGA}) {
    SCOPED_TRACE(a.name);
    TemporaryDirectory directory;
    Session s(a);
    s.choose("Points").choose("Coordinate").screenshot("first.png");
    s.enter("12345").enter("-6789").screenshot("second.png").enter("-10").enter("10");
    s.choose("Return").screenshot("main.png");
    s.choose("Circles").choose("3 points");
    s.coordinate({20, 0}).coordinate({30, 10}).coordinate({40, 0}).screenshot("circle.png");
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;

    // "Enter X coordinate" again, after "Enter Y coordinate" and both echoes: the same pixels
    // as on the clean line, up to the end of the longest echo.
    const Image first = read_png("first.png"), second = read_png("second.png");
    const Rect line = prompt_line(a, 26);
    int differ = 0;
    for (int y = line.y0; y <= line.y1; ++y)
      for (int x = line.x0; x <= line.x1; ++x) differ += first.at(x, y) != second.at(x, y);
    EXPECT_EQ(differ, 0) << "the prompt line keeps what was erased";

    // Under MAIN's ninth and last item down to the palette: the menu area's colour only.
    const Image main = read_png("main.png");
    const double below_main = a.ndc_height - (a.first_item + a.item_pitch * 8 + a.item_height) * UNIT;
    EXPECT_EQ(contrast_in(main, rect_of(a, 0, 0.16, 0.25, below_main)).others, 0);

    // The marker of the circle's top point is gone: nothing stands above the circle there.
    const Image circle = read_png("circle.png");
    int x = 0, y = 0;
    s.pixel_of({30, 10}, x, y);
    EXPECT_EQ(unlike_around(circle, x, y - 4, 1, circle.at(x, y - 12)), 0) << "a marker stays";
    EXPECT_GT(unlike_around(circle, x, y, 1, circle.at(x, y - 12)), 0) << "no circle";
  }
}

// A script clicks on what the screen shows by its name: an item of the menu on screen by its
// long or short label in any case, a world point the drawing area shows. Anything else is a
// bad line.
TEST(QvLook, ScriptsClickOnWhatTheScreenShowsByName) {
  struct Case {
    Adapter adapter;
    const char* script;
    const char* refused;  // the line stopped at, or none
  } cases[] = {
      {CGA, "click-on lines\nclick-on TAN 2 ARCS\nclick-on Return\nclick-on Tan2Arcs\n", "4"},
      {CGA, "click-on Lines\nclick-on Tan2Arcs\nclick-on drawing 10 10\n", nullptr},
      {VGA, "click-on Points\nclick-on Screen\nclick-on drawing 0 60\n", "3"},
      {HERCULES, "click-on swatch 4\nclick-on CLEAR\ntype y\nkey Enter\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    TemporaryDirectory directory;
    std::ofstream("names.qvs") << c.script;
    const Session::Run run = run_qv(std::string("--adapter ") + c.adapter.name + " --headless --script names.qvs");
    if (!c.refused) {
      EXPECT_EQ(run.status, 0) << run.err;
      continue;
    }
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind(std::string("names.qvs:") + c.refused + ": nothing on the screen is called", 0), 0u)
        << run.err;
  }
}

}  // namespace
