// What the DXF writer and reader agree on: the colour numbers of the sixteen colours, the
// linetypes of the line styles, the lineweights of the widths, the marker blocks, and the
// extended data that lets a drawing written by qv come back exactly.
#pragma once
#include <cstdint>

namespace pictor {

// The colour number written for each colour index: the nearest to the colour a colour screen
// shows (white as the colour that is white on a dark screen and black on paper).
constexpr int16_t ACI_OF_COLOR[16] = {250, 7, 12, 92, 172, 51, 132, 212, 251, 253, 11, 91, 171, 32, 131, 211};
// The sixteen colours as a colour screen shows them, by colour index.
constexpr uint32_t COLOR_RGB[16] = {0x000000, 0xFFFFFF, 0xAA0000, 0x00AA00, 0x0000AA, 0xFFFF55, 0x00AAAA, 0xAA00AA,
                                    0x555555, 0xAAAAAA, 0xFF5555, 0x55FF55, 0x5555FF, 0xAA5500, 0x55FFFF, 0xFF55FF};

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

// The application name of qv's extended data. On an entity it holds the element it was
// written from as a drawing file line, cut into strings of at most XDATA_CHUNK characters;
// the reader takes that element when the entity still has the geometry written for it.
constexpr const char* XDATA_APPLICATION = "QV";
constexpr int XDATA_CHUNK = 250;
// Elements whose line is longer than this carry none (their geometry says all of them).
constexpr int XDATA_LIMIT = 4000;
// The extended data of the markers drawn at a polyline's points, which the polyline's own
// element brings back.
constexpr const char* VERTEX_MARKER_TAG = "vertex marker";

// The half size of a marker and one pixel of line patterns and bitmap texts, in world units,
// for a drawing whose larger side is `size`: as the screen shows the drawing across its width.
constexpr double MARKER_SHARE = 0.008;
constexpr double SCREEN_PIXELS = 640;

}  // namespace pictor
