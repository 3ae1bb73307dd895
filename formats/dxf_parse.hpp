// A DXF file as its groups, streamed from its text: one pass checks every group and finds the
// layers, the blocks and where entities stand; later passes hand over the entities of a block
// or of model space one at a time. No group is copied out of the text.
#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "qv/pictor_types.hpp"

namespace pictor {

struct DxfGroup {
  int code = 0;
  std::string_view value;  // as written, without the line's end
  int line = 0;            // of the group's code
  double number = 0;       // of a group whose code holds a number
};

struct DxfEntity {
  std::string type;
  int line = 0;
  std::vector<DxfGroup> groups;  // after its type, up to its extended data
  std::vector<DxfGroup> xdata;   // from the first application name (1001) on
  // A POLYLINE's VERTEX entities, an INSERT's ATTRIB entities; their SEQEND is dropped.
  std::vector<DxfEntity> parts;

  const DxfGroup* find(int code) const;
  double number(int code, double otherwise = 0) const;
  std::string text(int code) const;
};

struct DxfLayer {
  int16_t color = 7;
  std::string linetype = "CONTINUOUS";
  int16_t lineweight = -3;
};

// Where a run of entities starts in the text: they go on to the ENDBLK or ENDSEC after it.
struct DxfPlace {
  size_t offset = 0;
  int line = 1;
};

struct DxfBlock {
  std::string name;
  Point base{};
  int flags = 0;
  int line = 0;
  DxfPlace entities;
};

struct DxfDrawing {
  std::string_view text;
  std::map<std::string, DxfLayer> layers;  // by the name in capitals
  std::vector<DxfBlock> blocks;
  std::vector<DxfPlace> model;  // each ENTITIES section
  // The writers' quirks read past ("no EOF", ...), each once.
  std::vector<std::string> recovered;
};

struct DxfFault {
  const char* message = nullptr;  // nullptr: no fault
  int line = 0;
};

// Names of layers, linetypes and blocks are the same in any case.
std::string dxf_key(std::string_view name);

// The whole number of the entity's group (otherwise when it has none) brought into [low, high],
// so that a hostile colour, count or flag never overflows the int it becomes; one out of range
// is noted in recovered with its entity and line.
int read_integer(const DxfEntity& e, int code, int otherwise, int low, int high, std::vector<std::string>& recovered);
// Adds what a reader read past to the list, once.
void note_recovered(std::vector<std::string>& recovered, const std::string& quirk);

// Checks the whole text and fills in the drawing's layers, blocks and places of entities; the
// text must outlive the drawing. Refused at the first fault.
DxfFault index_dxf(std::string_view text, DxfDrawing& drawing);

// Each entity from that place of an indexed drawing, in order, until `visit` gives a fault.
DxfFault each_dxf_entity(const DxfDrawing& drawing, const DxfPlace& place,
                         const std::function<DxfFault(const DxfEntity&)>& visit);

}  // namespace pictor
