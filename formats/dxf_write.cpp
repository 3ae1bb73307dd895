// EXPORT STRUCTURE DXF: a structure in model space and every structure it references as a
// block, in world units, as an ASCII DXF file of the 2000 version that CAD programs read.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "driver/device.hpp"
#include "driver/driver_state.hpp"
#include "formats/drawing_file.hpp"
#include "formats/dxf.hpp"
#include "formats/element_walk.hpp"
#include "formats/file_output.hpp"
#include "store/call.hpp"
#include "qv/pictor.hpp"
#include "render/bounds.hpp"
#include "render/render.hpp"

namespace pictor {

namespace {

// Builds the DXF text in memory and passes it to the open file in large pieces. The exporter
// checks the request, gets the structures reached in an order that ends with the one exported, and
// hands that order to a writer that names blocks and gives them handles before any text is made.
// The sections then follow one another, with block records in the tables pointing to blocks
// written later. One running handle counter serves the whole file, so its final value is put into
// the header last. Each drawn element becomes an entity, followed where possible by extended data
// from which the element can be read back.
constexpr const char* OPERATION = "EXPORT STRUCTURE DXF";
constexpr const char* FULL_TURN = "6.283185307179586";  // an ellipse's end parameter
constexpr int HANDSEED_ROOM = 8;  // hex digits, enough for every handle an unsigned holds

// Handles of the records every file has; the rest are numbered after them.
enum FixedHandle : unsigned {
  // Numbering starts at 1 because handle 0 stands for no owner. These values are written from
  // several places that must agree, so a new fixed record goes before FIRST_FREE_HANDLE, which
  // then moves up by itself.
  VPORT_TABLE = 1,
  LTYPE_TABLE,
  LAYER_TABLE,
  STYLE_TABLE,
  VIEW_TABLE,
  UCS_TABLE,
  APPID_TABLE,
  DIMSTYLE_TABLE,
  BLOCK_RECORD_TABLE,
  ROOT_DICTIONARY,
  GROUP_DICTIONARY,
  LAYOUT_DICTIONARY,
  MODEL_LAYOUT,
  PAPER_LAYOUT,
  MODEL_RECORD,
  PAPER_RECORD,
  FIRST_FREE_HANDLE
};

std::string hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

// Group codes and values, one a line each, gathered an entity at a time and written on to
// the file in large pieces.
class Groups {
 public:
  explicit Groups(std::FILE* out) : out_(out) {}

  // Callers keep positions in this string, such as the start of an entity. They hold only until
  // pass_on clears it, so pass_on must not run while an entity is being built.
  std::string text;  // not yet written

  // What was gathered written to the file once it is large; false when the file fails.
  bool pass_on(size_t at_least = 1 << 20) {
    // With at_least 0 this test cannot succeed, so the last call writes whatever is left, however
    // short.
    if (text.size() < at_least) return true;
    // Counted before the text is cleared, so that offset stays right for everything gathered
    // afterwards.
    written_ += text.size();
    const bool ok = std::fwrite(text.data(), 1, text.size(), out_) == text.size();
    text.clear();
    return ok;
  }
  // Where in the file the text at `at` goes.
  long offset(size_t at) const { return static_cast<long>(written_ + at); }

  // A value must not hold a line break: the reader of the file, and element_data when it walks the
  // text, take exactly one line for the code and one for the value.
  void add(int code, std::string_view value) {
    char head[8];
    // Codes below 1000 are padded to three places, so their line is four characters with its
    // break; header relies on this to find the handle seed.
    std::snprintf(head, sizeof head, "%3d\n", code);
    text += head;
    text += value;
    text += '\n';
  }
  void integer(int code, long value) {
    std::string v;
    append_number(v, value);
    add(code, v);
  }
  void real(int code, double value) {
    std::string v;
    append_number(v, static_cast<double>(value));
    add(code, v);
  }
  // The y and z codes follow from the x code by the DXF rule of adding 10 and 20, so code 11
  // writes 11, 21 and 31. The drawing is flat and z is 0.
  void point(int code, const Point& p) {
    real(code, p.x);
    real(code + 10, p.y);
    real(code + 20, 0);
  }
  void handle(int code, unsigned h) { add(code, hex(h)); }

 private:
  std::FILE* out_;
  size_t written_ = 0;
};

int16_t aci_of(int16_t color) { return ACI_OF_COLOR[color_index(color)]; }

// DXF accepts only listed line weights, so the thickness in pixels is scaled and the nearest entry
// taken. On a tie the earlier entry stays, since only a smaller distance replaces it.
int16_t lineweight_of(int16_t width) {
  const int wanted = line_thickness(width) * LINEWEIGHT_PER_PIXEL;
  int16_t best = LINEWEIGHTS[0];
  for (int16_t w : LINEWEIGHTS)
    if (std::abs(w - wanted) < std::abs(best - wanted)) best = w;
  return best;
}

// The dashes and gaps of a line style, in pixels: dashes positive, gaps negative.
std::vector<int> dash_runs(int16_t style) {
  const uint32_t pattern = line_style_pattern(style);
  std::vector<int> runs;
  // Reads from the highest bit down and joins equal neighbours into one run. The pattern
  // 0xFF00FF00 gives 8, -8, 8, -8; the lengths always add up to 32.
  for (int bit = 31; bit >= 0;) {
    const bool on = pattern >> bit & 1;
    int run = 0;
    for (; bit >= 0 && bool(pattern >> bit & 1) == on; --bit) ++run;
    runs.push_back(on ? run : -run);
  }
  return runs;
}

// A block name from a structure name: the characters a DXF name cannot hold become '_', and
// a name already taken gets a number.
std::string block_name(const char* structure, const std::vector<std::string>& taken) {
  std::string name = structure;
  for (char& c : name)
    if (std::strchr("<>/\\\":;?*|,=`", c) || static_cast<unsigned char>(c) < 32) c = '_';
  // An empty structure name would give a block without a name, so it becomes a single underscore.
  if (name.empty()) name = "_";
  // Names are compared without regard to case, as DXF symbol names are. With "Gear" taken, "GEAR"
  // counts as used and becomes "GEAR~2".
  auto used = [&](const std::string& n) {
    for (const std::string& t : taken)
      if (t.size() == n.size() && std::equal(t.begin(), t.end(), n.begin(), [](char a, char b) {
            return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
          }))
        return true;
    return false;
  };
  std::string unique = name;
  // The number is added to the plain name each time, giving "A~2" and then "A~3", not "A~2~3". The
  // list is finite, so a free name is found.
  for (int n = 2; used(unique); ++n) unique = name + "~" + std::to_string(n);
  return unique;
}

// A text as TEXT holds it: control characters as blanks, '%' doubled into its escape.
std::string dxf_text(const char* text) {
  std::string out;
  for (const char* c = text; *c; ++c) {
    // Unsigned, because a plain char may be negative for bytes above 127 and would then pass the
    // test for control characters.
    const unsigned char b = static_cast<unsigned char>(*c);
    if (b == '%') out += "%%%";
    else if (b < 32 || b == 127) out += ' ';
    else if (b > 127) {
      // Bytes above 127 are written as their code in hex, so byte 0xE9 becomes \U+00E9 and the
      // text itself stays plain ASCII.
      char code[12];
      std::snprintf(code, sizeof code, "\\U+%04X", b);
      out += code;
    } else {
      out += *c;
    }
  }
  return out;
}

// A block to be written, with its handle already fixed. The block record in the tables and the
// BLOCK and ENDBLK entities all refer to the same record number.
struct Block {
  std::string name;
  unsigned record;
  const Structure* structure;  // nullptr for a marker's block
  int16_t marker = -1;         // the kind of a marker's block
};

// The marker kinds the structures draw, as markers or at a polyline's points.
void markers_drawn(const std::vector<const Structure*>& order, bool (&used)[5]) {
  // Goes through the exported structure too, as its markers also need blocks. Kinds outside the
  // range, and elements of other types, set nothing and so stay within the array of five.
  for (const Structure* s : order)
    for_each_element(*s, [&](const ElementBody& e) {
      const int16_t kind = e.type == MARKER ? e.marker.marker : e.type == POLYLINE ? e.polyline.marker : -1;
      if (kind >= MARKER_PLUS && kind <= MARKER_DISC) used[kind] = true;
    });
}

// Holds the plan of one file: the blocks, their handles and the sizes taken from the drawing's
// extents. Use one writer for one file, because write moves the handle counter on and a second run
// would continue from there.
class Writer {
 public:
  explicit Writer(const std::vector<const Structure*>& order) : order_(order) {
    // The exported structure is the last in the order, so the order must not be empty.
    const Box extents = extent_box(structure_extent(order.back()));
    found_ = !extents.empty();
    if (found_) {
      lower_left_ = {extents.min_x, extents.min_y};
      upper_right_ = {extents.max_x, extents.max_y};
    }
    const double size = drawing_size(extents);
    // Pixel sizes of dashes and bitmap text and the size of markers have no world size of their
    // own; they are scaled from the size of the whole drawing.
    pixel_ = size / SCREEN_PIXELS;
    marker_half_ = size * MARKER_SHARE;
    // The marker blocks and the two standard spaces are reserved first, so a structure that bears
    // one of these names is renamed and not they.
    std::vector<std::string> taken(MARKER_BLOCKS, MARKER_BLOCKS + 5);
    taken.push_back("*Model_Space");
    taken.push_back("*Paper_Space");
    // Stops before the last structure, which is written as model space itself and needs no block.
    for (size_t i = 0; i + 1 < order.size(); ++i) {
      blocks_.push_back({block_name(order[i]->name, taken), next_++, order[i]});
      taken.push_back(blocks_.back().name);
    }
    bool used[5] = {};
    markers_drawn(order, used);
    // Marker blocks come after all structure blocks. INSERTs refer to them by name, so their place
    // in the list does not matter to the entities that use them.
    for (int16_t kind = MARKER_PLUS; kind <= MARKER_DISC; ++kind)
      if (used[kind]) blocks_.push_back({MARKER_BLOCKS[kind], next_++, nullptr, kind});
  }

  // The whole file, written as it is made; false when the file fails.
  bool write(std::FILE* out) {
    Groups g(out);
    header(g);
    section(g, "CLASSES");
    g.add(0, "ENDSEC");
    tables(g);
    section(g, "BLOCKS");
    // Both standard blocks must be present even though they are written empty here; the content of
    // model space goes into the ENTITIES section instead.
    Block model{"*Model_Space", MODEL_RECORD, nullptr}, paper{"*Paper_Space", PAPER_RECORD, nullptr};
    block(g, model, [](Groups&) { return true; });
    block(g, paper, [](Groups&) { return true; });
    for (const Block& b : blocks_) {
      // A false result means that the file could not be written, so the work stops at once and the
      // block is left without its end.
      const bool written = block(g, b, [&](Groups& in) {
        if (!b.structure) return marker_entities(in, b.marker, b.record), true;
        return structure_entities(in, *b.structure, b.record);
      });
      if (!written) return false;
    }
    g.add(0, "ENDSEC");
    section(g, "ENTITIES");
    if (!structure_entities(g, *order_.back(), MODEL_RECORD)) return false;
    g.add(0, "ENDSEC");
    objects(g);
    g.add(0, "EOF");
    if (!g.pass_on(0)) return false;
    // The handle seed is known only now: it goes into the header written first, in the room
    // left for it.
    char seed[HANDSEED_ROOM + 1];
    // The counter is one above the last handle given out, which is what the seed must be. A
    // counter of 300 is written as 0000012C.
    std::snprintf(seed, sizeof seed, "%0*X", HANDSEED_ROOM, next_);
    // Exactly eight characters replace the eight zeros, without the closing null, so the text
    // after them keeps its place.
    return std::fseek(out, handseed_at_, SEEK_SET) == 0 && std::fwrite(seed, 1, HANDSEED_ROOM, out) == HANDSEED_ROOM;
  }

 private:
  static void section(Groups& g, const char* name) {
    g.add(0, "SECTION");
    g.add(2, name);
  }

  // The extents written here are both the origin when the drawing is empty, as the corners then
  // keep their starting values.
  void header(Groups& g) {
    section(g, "HEADER");
    g.add(9, "$ACADVER");
    g.add(1, "AC1015");
    g.add(9, "$DWGCODEPAGE");
    g.add(3, "ANSI_1252");
    g.add(9, "$INSBASE");
    g.point(10, {0, 0});
    g.add(9, "$EXTMIN");
    g.point(10, lower_left_);
    g.add(9, "$EXTMAX");
    g.point(10, upper_right_);
    g.add(9, "$LTSCALE");
    g.real(40, 1);
    g.add(9, "$INSUNITS");
    g.integer(70, 0);
    g.add(9, "$LWDISPLAY");
    g.integer(290, 1);
    g.add(9, "$HANDSEED");
    // The position must be taken before the group is added: it is the end of the text so far plus
    // the code line "  5" and its break.
    handseed_at_ = g.offset(g.text.size() + 4);  // after the code's line
    g.add(5, std::string(HANDSEED_ROOM, '0'));
    g.add(0, "ENDSEC");
  }

  // Writes the frame of a symbol table around the records that the callback adds. The count is
  // given by the caller and not checked, so it has to be changed together with the callback.
  template <class Records>
  void table(Groups& g, const char* name, unsigned handle, int count, Records records) {
    g.add(0, "TABLE");
    g.add(2, name);
    g.handle(5, handle);
    g.handle(330, 0);
    g.add(100, "AcDbSymbolTable");
    g.integer(70, count);
    // DXF 2000 expects this second subclass in the dimension style table alone, right after the
    // count.
    if (std::strcmp(name, "DIMSTYLE") == 0) g.add(100, "AcDbDimStyleTable");
    records(g);
    g.add(0, "ENDTAB");
  }

  // The common start of a table record; the caller adds the groups of its kind after it. Block
  // records do not come through here, because their handles are fixed beforehand.
  void record(Groups& g, const char* kind, unsigned owner, const char* subclass, std::string_view name,
              int handle_code = 5) {
    g.add(0, kind);
    g.handle(handle_code, next_++);
    g.handle(330, owner);
    g.add(100, "AcDbSymbolTableRecord");
    g.add(100, subclass);
    g.add(2, name);
    g.integer(70, 0);
  }

  // A solid line type has no runs and gets length 0. For the dashed ones the runs add up to 32
  // pixels, so the length is 32 times pixel_.
  void linetype(Groups& g, std::string_view name, const char* description, const std::vector<int>& runs) {
    record(g, "LTYPE", LTYPE_TABLE, "AcDbLinetypeTableRecord", name);
    g.add(3, description);
    g.integer(72, 65);
    g.integer(73, static_cast<long>(runs.size()));
    double total = 0;
    for (int r : runs) total += std::abs(r) * pixel_;
    g.real(40, total);
    for (int r : runs) {
      // The sign is kept here, since DXF marks a gap by a negative length, while the total above
      // uses absolute lengths.
      g.real(49, r * pixel_);
      g.integer(74, 0);
    }
  }

  void tables(Groups& g) {
    section(g, "TABLES");
    table(g, "VPORT", VPORT_TABLE, 1, [&](Groups& t) {
      record(t, "VPORT", VPORT_TABLE, "AcDbViewportTableRecord", "*Active");
      const double size = drawing_size(extent_box(structure_extent(order_.back())));
      t.real(10, 0);
      t.real(20, 0);
      t.real(11, 1);
      t.real(21, 1);
      // The view looks at the middle of the extents, or at the origin when nothing is drawn.
      t.real(12, found_ ? (double(lower_left_.x) + upper_right_.x) / 2 : 0);
      t.real(22, found_ ? (double(lower_left_.y) + upper_right_.y) / 2 : 0);
      t.real(13, 0);
      t.real(23, 0);
      t.real(14, 1);
      t.real(24, 1);
      t.real(15, 1);
      t.real(25, 1);
      t.real(16, 0);
      t.real(26, 0);
      t.real(36, 1);
      t.real(17, 0);
      t.real(27, 0);
      t.real(37, 0);
      // The view is a tenth higher than the drawing size, which leaves a margin around it.
      t.real(40, size * 1.1);
      t.real(41, 4.0 / 3);
      t.real(42, 50);
      t.real(43, 0);
      t.real(44, 0);
      t.real(50, 0);
      t.real(51, 0);
      for (int code : {71, 72, 73, 74, 75, 76, 77, 78}) t.integer(code, code == 72 ? 100 : code == 73 ? 1 : code == 74 ? 3 : 0);
    });
    // Ten is the three standard line types and the styles 1 to 7. Style 0 has no entry of its own;
    // head leaves the line type out for it.
    table(g, "LTYPE", LTYPE_TABLE, 10, [&](Groups& t) {
      linetype(t, "ByBlock", "", {});
      linetype(t, "ByLayer", "", {});
      linetype(t, "Continuous", "Solid line", {});
      for (int16_t style = 1; style < 8; ++style) {
        const std::string description = "qv line style " + std::to_string(style);
        linetype(t, LINETYPE_PREFIX + std::to_string(style), description.c_str(), dash_runs(style));
      }
    });
    table(g, "LAYER", LAYER_TABLE, 1, [&](Groups& t) {
      record(t, "LAYER", LAYER_TABLE, "AcDbLayerTableRecord", "0");
      t.integer(62, 7);
      t.add(6, "Continuous");
      t.integer(370, -3);
    });
    table(g, "STYLE", STYLE_TABLE, 1, [&](Groups& t) {
      record(t, "STYLE", STYLE_TABLE, "AcDbTextStyleTableRecord", "Standard");
      t.real(40, 0);
      t.real(41, 1);
      t.real(50, 0);
      t.integer(71, 0);
      t.real(42, 2.5);
      t.add(3, "txt");
      t.add(4, "");
    });
    table(g, "VIEW", VIEW_TABLE, 0, [](Groups&) {});
    table(g, "UCS", UCS_TABLE, 0, [](Groups&) {});
    table(g, "APPID", APPID_TABLE, 2, [&](Groups& t) {
      record(t, "APPID", APPID_TABLE, "AcDbRegAppTableRecord", "ACAD");
      // Extended data may be attached only under an application name listed here, so element_data
      // and vertex_markers depend on this record.
      record(t, "APPID", APPID_TABLE, "AcDbRegAppTableRecord", XDATA_APPLICATION);
    });
    table(g, "DIMSTYLE", DIMSTYLE_TABLE, 1, [&](Groups& t) {
      // A dimension style carries its handle under code 105, as code 5 has another meaning in this
      // record.
      record(t, "DIMSTYLE", DIMSTYLE_TABLE, "AcDbDimStyleTableRecord", "Standard", 105);
    });
    // The two added to the count are the model and paper space records, which are not in blocks_.
    table(g, "BLOCK_RECORD", BLOCK_RECORD_TABLE, static_cast<int>(blocks_.size()) + 2, [&](Groups& t) {
      // Model and paper space name their layout, and each layout names its record in return; the
      // two directions must match. Other blocks have no layout and get 0.
      auto block_record = [&](const Block& b, unsigned layout) {
        t.add(0, "BLOCK_RECORD");
        t.handle(5, b.record);
        t.handle(330, BLOCK_RECORD_TABLE);
        t.add(100, "AcDbSymbolTableRecord");
        t.add(100, "AcDbBlockTableRecord");
        t.add(2, b.name);
        t.handle(340, layout);
      };
      block_record({"*Model_Space", MODEL_RECORD, nullptr}, MODEL_LAYOUT);
      block_record({"*Paper_Space", PAPER_RECORD, nullptr}, PAPER_LAYOUT);
      for (const Block& b : blocks_) block_record(b, 0);
    });
    g.add(0, "ENDSEC");
  }

  // The callback writes the entities between BLOCK and ENDBLK. Both ends take fresh handles but
  // are owned by the block's record, whose handle was given out in the constructor.
  template <class Content>
  bool block(Groups& g, const Block& b, Content content) {
    const bool paper = b.record == PAPER_RECORD;
    g.add(0, "BLOCK");
    g.handle(5, next_++);
    g.handle(330, b.record);
    g.add(100, "AcDbEntity");
    // Group 67 marks an entity as belonging to paper space; without it a reader takes it for model
    // space.
    if (paper) g.integer(67, 1);
    g.add(8, "0");
    g.add(100, "AcDbBlockBegin");
    g.add(2, b.name);
    g.integer(70, 0);
    g.point(10, {0, 0});
    g.add(3, b.name);
    g.add(1, "");
    if (!content(g)) return false;
    g.add(0, "ENDBLK");
    g.handle(5, next_++);
    g.handle(330, b.record);
    g.add(100, "AcDbEntity");
    if (paper) g.integer(67, 1);
    g.add(8, "0");
    g.add(100, "AcDbBlockEnd");
    return true;
  }

  // A layout has two parts, plot settings and the layout proper, and the same code can mean
  // different things in each, so the groups must stay under their own subclass line.
  void layout(Groups& g, unsigned handle, const char* name, int tab, unsigned record) {
    g.add(0, "LAYOUT");
    g.handle(5, handle);
    g.handle(330, LAYOUT_DICTIONARY);
    g.add(100, "AcDbPlotSettings");
    g.add(1, "");
    g.add(2, "none_device");
    g.add(4, "");
    g.add(6, "");
    for (int code = 40; code <= 49; ++code) g.real(code, 0);
    g.real(140, 0);
    g.real(141, 0);
    g.real(142, 1);
    g.real(143, 1);
    g.integer(70, 688);
    g.integer(72, 0);
    g.integer(73, 0);
    g.integer(74, 5);
    g.add(7, "");
    g.integer(75, 16);
    g.real(147, 1);
    g.real(148, 0);
    g.real(149, 0);
    g.add(100, "AcDbLayout");
    g.add(1, name);
    g.integer(70, 1);
    g.integer(71, tab);
    g.real(10, 0);
    g.real(20, 0);
    g.real(11, 420);
    g.real(21, 297);
    g.point(12, {0, 0});
    g.point(14, lower_left_);
    g.point(15, upper_right_);
    g.real(146, 0);
    g.point(13, {0, 0});
    g.point(16, {1, 0});
    g.point(17, {0, 1});
    g.integer(76, 0);
    // This second 330 is not the owner, which was written above, but the link to the block record
    // that holds the layout's content.
    g.handle(330, record);
  }

  // Writes names with the handles they lead to. An owner of 0 makes it the root, which has to be
  // the first object in the section.
  void dictionary(Groups& g, unsigned handle, unsigned owner,
                  std::initializer_list<std::pair<const char*, unsigned>> entries) {
    g.add(0, "DICTIONARY");
    g.handle(5, handle);
    g.handle(330, owner);
    g.add(100, "AcDbDictionary");
    g.integer(281, 1);
    for (const auto& [key, value] : entries) {
      g.add(3, key);
      g.handle(350, value);
    }
  }

  void objects(Groups& g) {
    section(g, "OBJECTS");
    dictionary(g, ROOT_DICTIONARY, 0, {{"ACAD_GROUP", GROUP_DICTIONARY}, {"ACAD_LAYOUT", LAYOUT_DICTIONARY}});
    dictionary(g, GROUP_DICTIONARY, ROOT_DICTIONARY, {});
    dictionary(g, LAYOUT_DICTIONARY, ROOT_DICTIONARY, {{"Layout1", PAPER_LAYOUT}, {"Model", MODEL_LAYOUT}});
    layout(g, MODEL_LAYOUT, "Model", 0, MODEL_RECORD);
    layout(g, PAPER_LAYOUT, "Layout1", 1, PAPER_RECORD);
    g.add(0, "ENDSEC");
  }

  // The groups every entity starts with; lines take the element's style and width.
  void head(Groups& g, const char* kind, unsigned owner, const ElementBody& e) {
    g.add(0, kind);
    g.handle(5, next_++);
    g.handle(330, owner);
    g.add(100, "AcDbEntity");
    g.add(8, "0");
    // Brings any style into 0 to 7, negative ones too: -1 gives -1, then 7, and 9 gives 1. The
    // result therefore has an entry in the line type table.
    const int16_t style = static_cast<int16_t>(((e.style % 8) + 8) % 8);
    // Without this group the entity takes the line type of layer 0, which is Continuous.
    if (style != 0) g.add(6, LINETYPE_PREFIX + std::to_string(style));
    g.integer(62, aci_of(e.color));
    g.integer(370, lineweight_of(e.width));
  }

  // The element the entity was written from, for qv to read back, and the check of the
  // entity's groups from `start` on.
  static void element_data(Groups& g, const ElementBody& e, size_t start) {
    std::string line = element_line(e);
    const bool long_line = line.size() > XDATA_LIMIT;
    if (long_line) {
      // Points of a polyline or B-spline can be read back from the entity itself, so the long line
      // is made again without them. Other elements with so long a line go without data.
      if (e.type != POLYLINE && e.type != BSPLINE) return;
      ElementBody without_points = e;
      (e.type == POLYLINE ? without_points.polyline.count : without_points.curve.count) = 0;
      line = element_line(without_points);
    }
    if (line.empty()) return;
    GroupCheck check;
    // Walks the entity's groups as pairs of lines and feeds code and value to the check. The data
    // below is added afterwards and so is not part of the check.
    for (size_t at = start; at < g.text.size();) {
      const size_t code_end = g.text.find('\n', at);
      const size_t value_end = g.text.find('\n', code_end + 1);
      check.add(std::stoi(g.text.substr(at, code_end - at)),
                std::string_view(g.text).substr(code_end + 1, value_end - code_end - 1));
      at = value_end + 1;
    }
    char check_text[32];
    std::snprintf(check_text, sizeof check_text, "%016llX", static_cast<unsigned long long>(check.value()));
    g.add(1001, XDATA_APPLICATION);
    g.add(1000, std::string(CHECK_PREFIX) + check_text);
    if (long_line) g.add(1000, POINTS_OF_ENTITY_TAG);
    // Cut between two characters that are not blanks, so no reader can lose a blank at an end.
    for (size_t at = 0; at < line.size();) {
      // The cut moves back while a blank lies on either side of it. It stops at one character, so
      // each round makes progress even in a long row of blanks. The last piece needs no such care.
      size_t n = std::min<size_t>(XDATA_CHUNK, line.size() - at);
      while (at + n < line.size() && n > 1 && (line[at + n - 1] == ' ' || line[at + n] == ' ')) --n;
      g.add(1000, line.substr(at, n));
      at += n;
    }
  }

  // A bulge belongs to the side that starts at its point. The list may be empty or shorter than
  // the points; sides without a bulge, or with 0, are straight.
  void lwpolyline(Groups& g, unsigned owner, const ElementBody& e, const std::vector<Point>& points,
                  const std::vector<double>& bulges, bool closed) {
    head(g, "LWPOLYLINE", owner, e);
    g.add(100, "AcDbPolyline");
    g.integer(90, static_cast<long>(points.size()));
    g.integer(70, closed ? 1 : 0);
    g.real(43, 0);
    for (size_t i = 0; i < points.size(); ++i) {
      g.real(10, points[i].x);
      g.real(20, points[i].y);
      if (i < bulges.size() && bulges[i] != 0) g.real(42, bulges[i]);
    }
  }

  // The one scale is used for x, y and z, and the angle is in degrees.
  void insert(Groups& g, unsigned owner, const ElementBody& e, const std::string& name, const Point& at,
              double scale, double angle) {
    head(g, "INSERT", owner, e);
    g.add(100, "AcDbBlockReference");
    g.add(2, name);
    g.point(10, at);
    g.real(41, scale);
    g.real(42, scale);
    g.real(43, scale);
    g.real(50, angle);
  }

  void point_entity(Groups& g, unsigned owner, const ElementBody& e, const Point& at) {
    head(g, "POINT", owner, e);
    g.add(100, "AcDbPoint");
    g.point(10, at);
  }

  void circle(Groups& g, unsigned owner, const ElementBody& e, const Point& centre, double radius) {
    head(g, "CIRCLE", owner, e);
    g.add(100, "AcDbCircle");
    g.point(10, centre);
    g.real(40, radius);
  }

  // A marker of kinds 0..4 is its block placed at its half size; MARKER_NONE draws nothing
  // and is kept as a point.
  void marker(Groups& g, unsigned owner, const ElementBody& e, int16_t kind, const Point& at) {
    // The test also keeps the index within MARKER_BLOCKS. The blocks have half size 1, so
    // marker_half_ serves directly as the scale.
    if (kind < MARKER_PLUS || kind > MARKER_DISC) return point_entity(g, owner, e, at);
    insert(g, owner, e, MARKER_BLOCKS[kind], at, marker_half_, 0);
  }

  // The rectangle's outline as the screen draws it: from the lower right corner counter-
  // clockwise, each rounded corner a quarter arc.
  void rectangle(Groups& g, unsigned owner, const ElementBody& e) {
    const RectData& r = e.rect;
    double hx = r.length / 2, hy = r.rect_width / 2;
    const double rc = r.corner_radius;
    // From here on hx and hy reach to the centres of the corner arcs. A rectangle 10 by 6 with
    // radius 1 gets 4 and 2, and its outline starts at (5, -2), (5, 2), (4, 3) before turning.
    hx -= rc;
    hy -= rc;
    const qv::CosSin turn = cos_sin(r.angle);
    const double co = turn.cos, si = turn.sin;
    auto place = [&](double x, double y) { return Point{r.x + (x * co - y * si), r.y + (x * si + y * co)}; };
    std::vector<Point> points;
    std::vector<double> bulges;
    if (rc == 0) {
      points = {place(hx, -hy), place(hx, hy), place(-hx, hy), place(-hx, -hy)};
    } else {
      // A bulge is the tangent of a quarter of the arc's angle: 90 degrees give tan(22.5), about
      // 0.414. Positive values turn counterclockwise, matching the order of the points.
      const double quarter = std::tan(std::numbers::pi / 8);  // the bulge of a quarter turn
      points = {place(hx + rc, -hy), place(hx + rc, hy), place(hx, hy + rc),   place(-hx, hy + rc),
                place(-hx - rc, hy), place(-hx - rc, -hy), place(-hx, -hy - rc), place(hx, -hy - rc)};
      // Straight sides and corners alternate; the last bulge belongs to the side that closes the
      // outline back to the first point.
      bulges = {0, quarter, 0, quarter, 0, quarter, 0, quarter};
    }
    lwpolyline(g, owner, e, points, bulges, true);
  }

  void ellipse(Groups& g, unsigned owner, const ElementBody& e) {
    const EllipseData& l = e.ellipse;
    // The major axis is the longer one, the ratio at most 1.
    const bool x_major = l.x_radius >= l.y_radius;
    const double major = x_major ? l.x_radius : l.y_radius;
    // When the y radius is longer, the axis is turned a further 90 degrees. Radii 2 and 5 at 30
    // degrees give a major axis of 5 at 120 degrees and a ratio of 0.4.
    const qv::CosSin a = cos_sin(l.angle + (x_major ? 0 : 90));
    head(g, "ELLIPSE", owner, e);
    g.add(100, "AcDbEllipse");
    g.point(10, {l.x, l.y});
    // The end of the major axis is given relative to the centre, not as a point in the drawing.
    g.point(11, {major * a.cos, major * a.sin});
    g.real(210, 0);
    g.real(220, 0);
    g.real(230, 1);
    g.real(40, (x_major ? l.y_radius : l.x_radius) / major);
    g.real(41, 0);
    g.add(42, FULL_TURN);
  }

  void arc(Groups& g, unsigned owner, const ElementBody& e) {
    const ArcData& a = e.arc;
    double start = a.start_angle, sweep = a.sweep_angle;
    normalize_arc(start, sweep);
    const Point centre{a.x, a.y};
    // A full turn would start and end at the same angle, which an ARC cannot tell from no turn, so
    // it becomes a CIRCLE.
    if (sweep >= 360) return circle(g, owner, e, centre, a.radius);
    // An arc without sweep is kept as a point at its start, for the same reason.
    if (sweep == 0) {
      const qv::CosSin s = cos_sin(start);
      return point_entity(g, owner, e, {a.x + a.radius * s.cos, a.y + a.radius * s.sin});
    }
    // Brings an angle into 0 up to 360: -30 becomes 330. An arc from 350 with sweep 20 ends at 10;
    // an end below the start is fine, as ARC runs counterclockwise.
    auto turn = [](double degrees) { return std::fmod(std::fmod(degrees, 360) + 360, 360); };
    head(g, "ARC", owner, e);
    g.add(100, "AcDbCircle");
    g.point(10, centre);
    g.real(40, a.radius);
    g.add(100, "AcDbArc");
    g.real(50, turn(start));
    g.real(51, turn(double(start) + sweep));
  }

  // Degree 3; a Bezier's knots clamp it to its ends, a B-spline's are evenly spaced.
  void spline(Groups& g, unsigned owner, const ElementBody& e) {
    const CurveData& c = e.curve;
    const bool bezier = e.type == BEZIER;
    head(g, "SPLINE", owner, e);
    g.add(100, "AcDbSpline");
    g.real(210, 0);
    g.real(220, 0);
    g.real(230, 1);
    g.integer(70, 8);
    g.integer(71, 3);
    // A spline of degree 3 needs four more knots than control points, and the loop below must
    // write exactly this many.
    g.integer(72, c.count + 4);
    g.integer(73, c.count);
    g.integer(74, 0);
    g.real(42, 1e-10);
    g.real(43, 1e-10);
    // Four Bezier points get the knots 0 0 0 0 1 1 1 1, so the curve meets its first and last
    // point. A B-spline gets 0, 1, 2 and so on, and in general does not touch its ends.
    for (int k = 0; k < c.count + 4; ++k) g.real(40, bezier ? (k < 4 ? 0 : 1) : k);
    for (int i = 0; i < c.count; ++i) g.point(10, c.points[i]);
  }

  // Capitals `height` high and an advance of `advance`; a standard font's advance is about
  // three quarters of its height.
  void text(Groups& g, unsigned owner, const ElementBody& e) {
    const TextData& t = e.text;
    // Returning before head leaves the text unchanged, so entity sees that nothing was written and
    // adds no data.
    if (t.text[0] == '\0') return;
    const bool bitmap = t.text_mode == 0;
    const double height = bitmap ? 10 * pixel_ : t.text_height;
    const double advance = bitmap ? 8 * pixel_ : t.text_width;
    // Written this way round so that a height that is not a number is refused as well.
    if (!(height > 0)) return;
    head(g, "TEXT", owner, e);
    g.add(100, "AcDbText");
    g.point(10, {t.x, t.y});
    g.real(40, height);
    g.add(1, dxf_text(t.text));
    g.real(50, t.angle);
    // The width factor stretches the font to the wanted advance. Bitmap text is 8 pixels wide and
    // 10 high, so the factor is 8 / 7.5, about 1.07.
    g.real(41, advance > 0 ? advance / (0.75 * height) : 1);
    g.add(7, "Standard");
    g.add(100, "AcDbText");
  }

  // A reference to a structure written before the one that holds it; one that closes a
  // cycle is left out, as the screen does not follow it.
  void reference(Groups& g, unsigned owner, const ElementBody& e, const Structure& holder) {
    const Structure* target = find_structure(e.ref.ref_name);
    const Block* b = nullptr;
    // Stops at the holder, so only blocks written earlier can be found; a structure that refers to
    // itself finds none. The exported structure has no block, so for it the whole list is
    // searched.
    for (const Block& each : blocks_) {
      if (each.structure == &holder) break;
      // The test for target matters: marker blocks have a null structure and would otherwise match
      // a reference whose structure does not exist.
      if (target && each.structure == target) b = &each;
    }
    if (!b) return;
    const Transform& m = e.ref.transform;
    // Scale and turn are both read from the first row of the matrix: m00 = 0 and m01 = 2 give
    // scale 2 and an angle of 90 degrees.
    const double scale = std::hypot(double(m.m00), double(m.m01));
    if (!(scale > 0)) return;
    insert(g, owner, e, b->name, {m.m20, m.m21}, scale, std::atan2(double(m.m01), double(m.m00)) * (180 / std::numbers::pi));
  }

  void entity(Groups& g, unsigned owner, const ElementBody& e, const Structure& holder) {
    // Remembers where this element's groups begin, both to notice that nothing was written and to
    // tell element_data what its check covers.
    const size_t start = g.text.size();
    switch (e.type) {
      case MARKER: marker(g, owner, e, e.marker.marker, {e.marker.x, e.marker.y}); break;
      case LINE:
        head(g, "LINE", owner, e);
        g.add(100, "AcDbLine");
        g.point(10, {e.line.x1, e.line.y1});
        g.point(11, {e.line.x2, e.line.y2});
        break;
      case CIRCLE: circle(g, owner, e, {e.circle.x, e.circle.y}, e.circle.radius); break;
      case ARC: arc(g, owner, e); break;
      case RECT: rectangle(g, owner, e); break;
      case ELLIPSE: ellipse(g, owner, e); break;
      case ARROW: {
        const Point tip{e.arrow.x, e.arrow.y};
        // The tip is the first corner; arrow_base fills in the other two, and the outline is
        // closed.
        std::vector<Point> corners{tip, {}, {}};
        arrow_base(tip, e.arrow.arrow_height, e.arrow.arrow_width, e.arrow.angle, corners[1], corners[2]);
        lwpolyline(g, owner, e, corners, {}, true);
        break;
      }
      case POLYLINE: {
        const PolylineData& l = e.polyline;
        lwpolyline(g, owner, e, std::vector<Point>(l.points, l.points + l.count), {}, l.closed != 0);
        break;
      }
      case BEZIER:
      case BSPLINE: spline(g, owner, e); break;
      case TEXT: text(g, owner, e); break;
      case REF: reference(g, owner, e, holder); break;
    }
    // Empty texts and references that cannot be followed write nothing. Data added then would
    // attach itself to the entity before.
    if (g.text.size() == start) return;
    element_data(g, e, start);
    // Comes after element_data, because the extended data must directly follow the polyline it
    // describes.
    if (e.type == POLYLINE && e.polyline.marker != MARKER_NONE) vertex_markers(g, owner, e);
  }

  // Drawn solid and thin, as the screen draws them; qv reads them back with the polyline.
  void vertex_markers(Groups& g, unsigned owner, ElementBody e) {
    // The element is taken by value, so the changes of style and width below do not reach the
    // caller's polyline.
    const PolylineData l = e.polyline;
    e.style = 0;
    e.width = 1;
    for (int i = 0; i < l.count; ++i) {
      marker(g, owner, e, l.marker, l.points[i]);
      // These entities carry the tag in place of element data, so that a reader can tell them from
      // markers that are elements of their own.
      g.add(1001, XDATA_APPLICATION);
      g.add(1000, VERTEX_MARKER_TAG);
    }
  }

  bool structure_entities(Groups& g, const Structure& s, unsigned owner) {
    bool written = true;
    for_each_element(s, [&](const ElementBody& e) {
      // The walk itself is not stopped, so after a failure the remaining elements are passed over
      // here.
      if (!written) return;
      entity(g, owner, e, s);
      // Passed on between elements only, when no position in the gathered text is still in use.
      written = g.pass_on();
    });
    return written;
  }

  // A marker of half size 1 at the origin, in the colour of its INSERT.
  void marker_entities(Groups& g, int16_t kind, unsigned owner) {
    // Colour 0 and line weight -2 mean "by block": both come from the INSERT, so one block serves
    // markers of all colours and widths.
    auto by_block = [&](const char* type) {
      g.add(0, type);
      g.handle(5, next_++);
      g.handle(330, owner);
      g.add(100, "AcDbEntity");
      g.add(8, "0");
      g.integer(62, 0);
      g.integer(370, -2);
    };
    auto stroke = [&](Point a, Point b) {
      by_block("LINE");
      g.add(100, "AcDbLine");
      g.point(10, a);
      g.point(11, b);
    };
    const double d = 0.75;
    // The upright cross is shared by the kinds other than box and disc; the star and the circled
    // plus add their own strokes to it.
    if (kind != MARKER_BOX && kind != MARKER_DISC) {
      stroke({0, -1}, {0, 1});
      stroke({-1, 0}, {1, 0});
    }
    if (kind == MARKER_STAR) {
      stroke({-d, -d}, {d, d});
      stroke({-d, d}, {d, -d});
    } else if (kind == MARKER_CIRCLE_PLUS) {
      by_block("CIRCLE");
      g.add(100, "AcDbCircle");
      g.point(10, {0, 0});
      g.real(40, d);
    } else if (kind == MARKER_BOX) {
      // A filled box half as wide as a plus, 1.25 times as high as wide.
      by_block("SOLID");
      g.add(100, "AcDbTrace");
      g.point(10, {-0.5, -0.625});
      // SOLID takes its corners in zigzag order, the third above the first. Listed around the
      // outline they would give a bow tie.
      g.point(11, {0.5, -0.625});
      g.point(12, {-0.5, 0.625});
      g.point(13, {0.5, 0.625});
    } else if (kind == MARKER_DISC) {
      // A filled disc: a closed polyline of two half circles as wide as its radius.
      by_block("LWPOLYLINE");
      g.add(100, "AcDbPolyline");
      g.integer(90, 2);
      g.integer(70, 1);
      g.real(43, d);
      for (double x : {-d / 2, d / 2}) {
        g.real(10, x);
        g.real(20, 0);
        g.real(42, 1);
      }
    }
  }

  // A reference, not a copy: the caller's list must live as long as the writer.
  const std::vector<const Structure*>& order_;
  std::vector<Block> blocks_;
  // The next free handle. Whoever writes one must take it from here and move it on, as handles
  // have to be unique in the file.
  unsigned next_ = FIRST_FREE_HANDLE;
  bool found_ = false;
  Point lower_left_{}, upper_right_{};
  // The world size of one screen pixel, set from the drawing size.
  double pixel_ = 1;
  double marker_half_ = 1;
  // Byte position of the seed in the file, set by header and used at the end of write.
  long handseed_at_ = 0;
};

}  // namespace

// The name, the structure and those it reaches are checked before the file is touched; a failure
// at any step returns false.
bool export_structure_dxf(const char* structure, const char* path) {
  const Call call("EXPORT STRUCTURE DXF");
  if (call.refused()) return false;
  if (!structure || !path) {
    report_error("Name in EXPORT STRUCTURE DXF is missing", "");
    return false;
  }
  Structure* s = find_structure(structure);
  if (!s) {
    report_error("Structure in EXPORT STRUCTURE DXF does not exist", structure);
    return false;
  }
  std::vector<const Structure*> order;
  if (!structures_reached(s, OPERATION, order)) return false;
  // Refers to order, which is declared above it and therefore outlives it.
  Writer writer(order);
  return replace_file(path, [&](std::FILE* out) { return writer.write(out); }, OPERATION);
}

}  // namespace pictor
