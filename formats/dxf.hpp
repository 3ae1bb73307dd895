// What the DXF writer and reader agree on: the colour numbers of the sixteen colours, the
// linetypes of the line styles, the lineweights of the widths, the marker blocks, and the
// extended data that lets a drawing written by qv come back exactly.
#pragma once
#include <cstdint>
#include <string_view>

#include "formats/drawing_look.hpp"

namespace pictor {

// The colour number written for each colour index: the nearest to the colour a colour screen
// shows (white as the colour that is white on a dark screen and black on paper).
constexpr int16_t ACI_OF_COLOR[16] = {250, 7, 12, 92, 172, 51, 132, 212, 251, 253, 11, 91, 171, 32, 131, 211};

// Line style s (1..7) is the linetype "QV_STYLE_s"; style 0 is continuous.
constexpr const char* LINETYPE_PREFIX = "QV_STYLE_";

// One pixel of a line's thickness is this many hundredths of a millimetre.
constexpr int LINEWEIGHT_PER_PIXEL = 25;
// The lineweights a DXF file may hold, in hundredths of a millimetre.
constexpr int16_t LINEWEIGHTS[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                                   53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// Marker kind k (MARKER_PLUS .. MARKER_DISC) is drawn as an INSERT of this block, scaled to
// the marker's half size.
constexpr const char* MARKER_BLOCKS[5] = {"QV_MARKER_PLUS", "QV_MARKER_STAR", "QV_MARKER_CIRCLE_PLUS", "QV_MARKER_BOX",
                                          "QV_MARKER_DISC"};

// The application name of qv's extended data. On an entity it holds CHECK_PREFIX and the
// check of the entity's groups, then the element it was written from as a drawing file line,
// cut into strings of at most XDATA_CHUNK characters: the reader takes that element when the
// entity's groups still have that check, and reads the entity itself when another program
// has changed it.
constexpr const char* XDATA_APPLICATION = "QV";
constexpr std::string_view CHECK_PREFIX = "check ";
constexpr int XDATA_CHUNK = 250;
// An element whose line is longer than this (a polyline or B-spline of many points) carries
// it without its points, after this tag: the entity's own points, which the check keeps as
// they were written, complete it.
constexpr int XDATA_LIMIT = 4000;
constexpr const char* POINTS_OF_ENTITY_TAG = "points of the entity";
// The extended data of the markers drawn at a polyline's points, which the polyline's own
// element brings back.
constexpr const char* VERTEX_MARKER_TAG = "vertex marker";

// A check of an entity's groups (FNV-1a) but those that another program may renumber or
// move without changing the entity: handle, owner, reactors, subclasses, layer.
class GroupCheck {
 public:
  void add(int code, std::string_view value) {
    if (code == 5 || code == 8 || code == 100 || code == 102 || code == 330 || code == 360) return;
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
      value.remove_suffix(1);
    mix(static_cast<uint64_t>(code));
    for (char c : value) mix(static_cast<unsigned char>(c));
    mix(0x100);
  }
  uint64_t value() const { return hash_; }

 private:
  void mix(uint64_t v) {
    hash_ ^= v;
    hash_ *= 0x100000001B3ull;
  }
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace pictor
