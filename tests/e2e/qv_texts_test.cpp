// The program's own texts as a user reads them on the screen: the About pages, above the
// prompt on every adapter whose screen holds them, and the prompts of the commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/qv_session.hpp"
#include "support/png_image.hpp"
#include "support/screen_text.hpp"

namespace {

struct Line {
  int left;  // the first character's cell
  int baseline;
  std::string text;
};

// The lines of text in `ink` that start within the pixels x0..x1, top to bottom, on the
// baselines from below the title bar to last_row: for each the longest reading without an
// unknown cell. The prompt of the menu choice, in the same ink on a one-bit screen, is left out.
std::vector<Line> lines_in(const Image& image, uint32_t ink, int x0, int x1, int last_row) {
  std::vector<Line> lines;
  for (int y = image.height / 10; y <= last_row; ++y) {
    // The first character's cell starts at most 7 pixels left of the leftmost ink of its line.
    int first_ink = -1;
    for (int row = std::max(0, y - 10); row <= std::min(image.height - 1, y + 3); ++row)
      for (int x = x0; x <= x1 && (first_ink < 0 || x < first_ink); ++x)
        if (image.at(x, row) == ink) first_ink = x;
    if (first_ink < 0) continue;
    std::string best;
    int best_x = 0;
    for (int x = first_ink - 7; x <= first_ink; ++x) {
      const std::string t = text_at(image, x, y, ink);
      if (t.size() > best.size() && t.find('?') == std::string::npos && t[0] != ' ') {
        best = t;
        best_x = x;
      }
    }
    if (!best.empty() && best != "Select menu item") lines.push_back({best_x, y, best});
  }
  return lines;
}

// The colour most pixels of the drawing area, below the title bar and above row y1, have
// besides its background: the About text's.
uint32_t text_colour(const Image& image, int x0, int x1, int y1) {
  const uint32_t background = image.at(x1, y1 / 2);
  std::map<uint32_t, int> count;
  for (int y = image.height / 10; y < y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (image.at(x, y) != background) ++count[image.at(x, y)];
  uint32_t most = 0;
  for (const auto& [colour, n] : count)
    if (n > count[most]) most = colour;
  return most;
}

// The first page ends with "graphics library." and the second holds "lets you develop"; on each
// page the last line's lowest pixel lies above the line kept for a reason above the prompt.
TEST(QvTexts, TheAboutPagesEndAboveThePrompt) {
  struct Case {
    Adapter adapter;
    int prompt_baseline;  // the prompt's at NDC y 0.06
  } cases[] = {{VGA, 443}, {EGA, 323}, {HERCULES, 318}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adapter.name);
    TemporaryDirectory directory;
    Session s(c.adapter);
    s.choose("About QV").screenshot("page1.png").choose("Continue").screenshot("page2.png");
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    const int left = c.adapter.width / 4, right = c.adapter.width - 1;
    const int reason_top = c.prompt_baseline - 16 - 10;
    for (const char* page : {"page1.png", "page2.png"}) {
      SCOPED_TRACE(page);
      const Image shot = read_png(page);
      ASSERT_EQ(shot.width, c.adapter.width);
      const uint32_t ink = text_colour(shot, left, right, reason_top);
      const std::vector<Line> lines = lines_in(shot, ink, left, left + c.adapter.width / 8, c.prompt_baseline + 3);
      ASSERT_FALSE(lines.empty());
      // Three rows of descenders below the baseline.
      EXPECT_LT(lines.back().baseline + 3, reason_top) << lines.back().text;
      const std::string expected_last = page == std::string("page1.png") ? "graphics library." : "using Pictor.";
      EXPECT_EQ(lines.back().text, expected_last);
      if (page == std::string("page2.png")) {
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1].text, "portable library that lets you develop");
      }
    }
  }
}

std::vector<std::string> words_of(const std::vector<Line>& lines) {
  std::vector<std::string> words;
  for (const Line& line : lines) {
    std::istringstream in(line.text);
    for (std::string word; in >> word;) words.push_back(word);
  }
  return words;
}

// On every adapter each screen of the About text ends a cell short of the drawing area's right
// edge and above the line kept for a reason above the prompt, and the screens together hold the
// words that VGA's hold, in their order: a narrow screen breaks its lines and goes on over more
// screens, losing nothing.
TEST(QvTexts, TheAboutTextFitsTheDrawingAreaOnEveryAdapter) {
  constexpr int MOST_SCREENS = 10;
  struct Case {
    Adapter adapter;
    int prompt_baseline;  // the prompt's at NDC y 0.06
  } cases[] = {{VGA, 443}, {EGA, 323}, {CGA, 185}, {HERCULES, 318}};
  std::vector<std::string> vga_words;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adapter.name);
    TemporaryDirectory directory;
    Session s(c.adapter);
    // The first item's key, "Continue" until the last screen's "Return", leaves the About text.
    s.choose("About QV");
    for (int i = 0; i < MOST_SCREENS; ++i) s.screenshot("screen" + std::to_string(i) + ".png").dump().enter("1");
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    const int left = c.adapter.width / 4, right = c.adapter.width - 1;
    const int reason_top = c.prompt_baseline - 16 - 10;
    std::vector<Line> all;
    int screens = 0;
    for (; screens < MOST_SCREENS; ++screens) {
      const Lines structures = run.structures(screens);
      if (std::find(structures.begin(), structures.end(), "INFO") == structures.end()) break;
      SCOPED_TRACE(screens);
      const Image shot = read_png("screen" + std::to_string(screens) + ".png");
      const uint32_t ink = text_colour(shot, left, right, reason_top);
      const std::vector<Line> lines = lines_in(shot, ink, left, left + c.adapter.width / 8, c.prompt_baseline + 3);
      ASSERT_FALSE(lines.empty());
      EXPECT_LT(lines.back().baseline + 3, reason_top) << lines.back().text;
      for (const Line& line : lines)
        EXPECT_LE(line.left + 8 * static_cast<int>(line.text.size() + 1), right + 1) << line.text;
      all.insert(all.end(), lines.begin(), lines.end());
    }
    EXPECT_GE(screens, 3);
    EXPECT_LT(screens, MOST_SCREENS);
    const std::vector<std::string> words = words_of(all);
    if (vga_words.empty()) {
      vga_words = words;
      ASSERT_GT(vga_words.size(), 100u);
    } else {
      EXPECT_EQ(words, vga_words);
    }
  }
}

std::vector<std::string> words_of(const std::vector<std::string>& texts) {
  std::vector<Line> lines;
  for (const std::string& text : texts) lines.push_back({0, 0, text});
  return words_of(lines);
}

// "history" shows what the message line said, the last last, in the drawing area in the drawing's
// place, filled into its lines on a narrow screen; a key brings the drawing back as it was.
TEST(QvTexts, HistoryShowsTheMessagesInTheDrawingAreaUntilAKey) {
  struct Case {
    Adapter adapter;
    int prompt_baseline;
  } cases[] = {{VGA, 443}, {EGA, 323}, {CGA, 185}, {HERCULES, 318}};
  const std::vector<std::string> said = {"Pick expected: click an element, or type a point",
                                         "Unknown command: xyzzy (help lists them)"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adapter.name);
    TemporaryDirectory directory;
    Session s(c.adapter);
    lines_through(s, {{{-30, -10}, {30, 10}}});
    s.choose("Points").choose("Element").enter("abc").choose("Return");
    // FULL redraws the drawing area as showing it again does, and the message line has said its text.
    s.enter("xyzzy").choose("FULL").screenshot("before.png").enter("history").screenshot("history.png");
    s.key("a").screenshot("after.png");
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    const int left = c.adapter.width / 4, right = c.adapter.width - 1;
    const int reason_top = c.prompt_baseline - 16 - 10;
    const Image shot = read_png("history.png");
    const std::vector<Line> lines =
        lines_in(shot, text_colour(shot, left, right, reason_top), left, left + c.adapter.width / 8, reason_top);
    EXPECT_EQ(words_of(lines), words_of(said));
    EXPECT_EQ(read_png("after.png").rgb, read_png("before.png").rgb);
  }
}

// F2 does the same at any question, which is asked again afterwards, and over the About text,
// which comes back.
TEST(QvTexts, F2ShowsTheHistoryAtAQuestionThatGoesOnAfterwards) {
  TemporaryDirectory directory;
  Session s;
  s.choose("Points").choose("Screen").enter("abc").key("F2").screenshot("history.png").key("Escape").enter("1,2");
  s.choose("Return").choose("About QV").screenshot("about.png").key("F2").key("a").screenshot("back.png");
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Image shot = read_png("history.png");
  const std::vector<Line> lines = lines_in(shot, text_colour(shot, 160, 639, 417), 160, 240, 417);
  EXPECT_EQ(words_of(lines), words_of({"Type a point: x,y or @dx,dy or d<a or @d<a"}));
  EXPECT_EQ(elements_in("session.qvd"), Lines{"marker 0 2 0 1 1 0 1 2"});
  EXPECT_EQ(read_png("back.png").rgb, read_png("about.png").rgb);
}

TEST(QvTexts, TheSecondLineOfTwoIsTheSecond) {
  for (const char* command : {"Tan 2 Lines", "Tan 2 Lns Pt"}) {
    SCOPED_TRACE(command);
    TemporaryDirectory directory;
    Session s;
    lines_through(s, {{{-10, 0}, {10, 0}}});
    s.choose("Circles").choose(command).at({5, 0}).screenshot("second.png");
    const Session::Run run = s.run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(prompt_line("second.png"), "Pick 2nd line");
  }
}

// A prompt longer than a narrow screen's prompt line breaks at a blank, so every word shows.
TEST(QvTexts, APromptTooLongForTheLineBreaksAtABlank) {
  TemporaryDirectory directory;
  Session s(CGA);
  s.choose("Lines").choose("Tan Arc").screenshot("long.png");
  const Session::Run run = s.run();
  ASSERT_EQ(run.status, 0) << run.err;
  const Image image = read_png("long.png");
  // The prompt starts at NDC x 0.26, the pixel 83 of 320, black on the drawing area; its last
  // line stands on the button row, whose black meets its letters, so only the line above reads.
  const std::vector<Line> lines = lines_in(image, 0x000000, 83, 90, image.height - 12);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Pick circle near point of");
}

}  // namespace
