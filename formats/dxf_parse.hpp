// A DXF file as its groups, its layers, its blocks and its entities: read whole, every group
// with its line, or refused at the first fault.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "qv/pictor_types.hpp"

namespace pictor {

struct DxfGroup {
  int code;
  std::string value;  // as written, without the line's end
  int line;           // of the group's code
  double number = 0;  // of a group whose code holds a number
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

struct DxfBlock {
  std::string name;
  Point base{};
  int flags = 0;
  int line = 0;
  std::vector<DxfEntity> entities;
};

struct DxfDrawing {
  std::map<std::string, DxfLayer> layers;  // by the name in capitals
  std::vector<DxfBlock> blocks;
  std::vector<DxfEntity> entities;
  // The writers' quirks read past ("no EOF", ...), each once.
  std::vector<std::string> recovered;
};

struct DxfFault {
  const char* message = nullptr;  // nullptr: no fault
  int line = 0;
};

// The whole number of the entity's group (otherwise when it has none) brought into [low, high],
// so that a hostile colour, count or flag never overflows the int it becomes; one out of range
// is noted in recovered with its entity and line.
int read_integer(const DxfEntity& e, int code, int otherwise, int low, int high, std::vector<std::string>& recovered);
// Adds what a reader read past to the list, once.
void note_recovered(std::vector<std::string>& recovered, const std::string& quirk);

// Names of layers, linetypes and blocks are the same in any case.
std::string dxf_key(const std::string& name);

DxfFault parse_dxf(const std::string& text, DxfDrawing& drawing);

}  // namespace pictor
