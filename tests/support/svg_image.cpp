// SVG files rendered by rsvg-convert and compared with the screen.
#include "support/svg_image.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

Image render(const std::filesystem::path& svg, const std::string& size) {
  // The PNG is written beside the SVG and stays there: a.svg gives a.svg.png.
  const std::filesystem::path png = svg.string() + ".png";
  const std::string command = "rsvg-convert " + size + "'" + svg.string() + "' -o '" + png.string() + "'";
  // Any failure of the command, a missing rsvg-convert included, ends as an empty image.
  if (std::system(command.c_str()) != 0) return {};
  return read_png(png);
}

}  // namespace

Image render_svg(const std::filesystem::path& svg, int width, int height) {
  return render(svg, "-w " + std::to_string(width) + " -h " + std::to_string(height) + " ");
}

Image render_svg(const std::filesystem::path& svg) { return render(svg, ""); }

namespace {

struct Rgb {
  double r, g, b;
  // Channels are kept as doubles because the differences taken from them can be negative.
  explicit Rgb(uint32_t c) : r(c >> 16 & 255), g(c >> 8 & 255), b(c & 255) {}
};

}  // namespace

std::vector<int> colours_shown(const Image& image, PixelBox box, uint32_t background,
                               const std::vector<uint32_t>& colours) {
  std::vector<int> shown;
  const Rgb bg(background);
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) {
      // Stays -1 for a pixel right of or below the image, so the result has width * height entries
      // whatever the image's size and can be indexed by rows of the box.
      int best = -1;
      double best_residual = 0;
      if (x < image.width && y < image.height) {
        const Rgb p(image.at(x, y));
        for (size_t i = 0; i < colours.size(); ++i) {
          // How far p lies from the background towards the colour, and how far off that line.
          const Rgb c(colours[i]);
          const double dr = c.r - bg.r, dg = c.g - bg.g, db = c.b - bg.b;
          const double length2 = dr * dr + dg * dg + db * db;
          // A colour equal to the background gives no line to measure along, and the division
          // below would be by zero.
          if (length2 == 0) continue;
          // The projection onto the line from background to colour: 0 at the background, 1 at the
          // colour. On black with the colour 0xFF0000, a pixel 0x800000 gives t = 128 / 255, about
          // 0.5, and shows it; 0x400000 gives about 0.25 and does not.
          const double t = ((p.r - bg.r) * dr + (p.g - bg.g) * dg + (p.b - bg.b) * db) / length2;
          const double residual = std::hypot(p.r - bg.r - t * dr, p.g - bg.g - t * dg, p.b - bg.b - t * db);
          // The distance allowed off the line grows with the contrast between colour and
          // background. Of several colours that pass, the one whose line is nearest wins, and the
          // earlier one on a tie.
          if (t >= 1.0 / 3 && residual < 0.3 * std::sqrt(length2) && (best < 0 || residual < best_residual)) {
            best = static_cast<int>(i);
            best_residual = residual;
          }
        }
      }
      shown.push_back(best);
    }
  }
  return shown;
}

double share_matched(const std::vector<int>& a, const std::vector<int>& b, int width) {
  // b is indexed with the height taken from a, so it must hold at least as many entries; width
  // must not be 0.
  const int height = static_cast<int>(a.size()) / width;
  int showing = 0, matched = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int colour = a[static_cast<size_t>(y) * width + x];
      if (colour < 0) continue;
      ++showing;
      bool found = false;
      // The 3 x 3 neighbourhood is cut at the edges of the box. Pixels that only b shows do not
      // lower the share; swapping the arguments measures those.
      for (int v = std::max(0, y - 1); v <= std::min(height - 1, y + 1) && !found; ++v)
        for (int u = std::max(0, x - 1); u <= std::min(width - 1, x + 1) && !found; ++u)
          found = b[static_cast<size_t>(v) * width + u] == colour;
      matched += found;
    }
  }
  return showing == 0 ? 1.0 : static_cast<double>(matched) / showing;
}

std::vector<uint32_t> colours_in(const Image& image, PixelBox box, uint32_t background) {
  std::vector<uint32_t> colours;
  for (int y = box.y; y < std::min(image.height, box.y + box.height); ++y)
    for (int x = box.x; x < std::min(image.width, box.x + box.width); ++x) {
      const uint32_t c = image.at(x, y);
      // Colours are compared exactly and kept in the order first met, so each antialiased blend
      // counts as a colour of its own.
      if (c != background && std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    }
  return colours;
}
