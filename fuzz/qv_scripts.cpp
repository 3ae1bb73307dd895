// qv driven in-process by scripts: the bytes as a script's text, or well-formed commands made
// from them (clicks anywhere or on named places, moves and wheel turns anywhere, keys, typed
// texts of any bytes, dumps), on any machine profile.
// Nothing may crash or hang; a run ends when its script is used up or its input goes unread.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "demo.hpp"
#include "fuzz/fuzz_bytes.hpp"
#include "platform/script.hpp"
#include "platform/virtual_pc.hpp"
#include "qv/machine.hpp"
#include "qv/pictor.hpp"

using namespace qv::platform;

namespace {

struct Ended {};

constexpr size_t MOST_COMMANDS = 300;
const Profile PROFILES[] = {Profile::vga, Profile::ega, Profile::cga, Profile::hercules, Profile::mono};
const char* KEY_NAMES[] = {"Enter", "Backspace", "Escape", "Space", "Up", "Down", "Left", "Right"};
// Names of places on qv's screen, and some that are none.
const char* PLACE_NAMES[] = {"Lines", "Circles", "Points",   "Return",   "Coordinate", "Screen",  "Element",
                             "ZOOM",  "PAN",     "CLEAR",    "Tan2Arcs", "swatch 4",   "swatch 99", "nothing",
                             "Draw",  "Save",    "Save as",  "Exit",     "Text"};
// Answers to the questions for a file name, and to the ones that follow them.
const char* TYPED_NAMES[] = {"d.qvd", "d.dxf", "d", "x.svg", "d.QVD", ".", "y", "n", "d.qvd.autosave"};

// Mostly on the screen, sometimes just off it (a bad line that stops the run).
std::string coordinate(FuzzBytes& in, int size) {
  return std::to_string(static_cast<int>(in.below(static_cast<uint32_t>(size) + 2)) - 1);
}

std::string command(FuzzBytes& in, int width, int height) {
  switch (in.below(13)) {
    case 0:
    case 1:
    case 2: return "click " + coordinate(in, width) + " " + coordinate(in, height);
    case 3: return "click-ndc " + std::to_string(in.below(1001) / 1000.0) + " " + std::to_string(in.below(801) / 1000.0);
    case 4: return std::string("key ") + KEY_NAMES[in.below(8)];
    case 5: return "key " + std::to_string(1 + in.below(511));
    case 6: {
      std::string text = "type ";
      for (uint32_t n = 1 + in.below(12); n > 0; --n) {
        const char c = static_cast<char>(in.byte());
        if (c != '\n' && c != '\r' && c != '\0') text += c;
      }
      return text;
    }
    case 7:
      if (in.chance(128))
        return "click-on drawing " + std::to_string(static_cast<int>(in.below(141)) - 70) + " " +
               std::to_string(static_cast<int>(in.below(141)) - 70);
      return std::string("click-on ") + PLACE_NAMES[in.below(std::size(PLACE_NAMES))];
    case 8: return "move " + coordinate(in, width) + " " + coordinate(in, height);
    case 9:
      return std::string("wheel ") + (in.chance(128) ? "up " : "down ") + coordinate(in, width) + " " +
             coordinate(in, height);
    case 10:
      if (in.chance(16)) return "type " + std::string(255 + in.below(3), 'n');
      return std::string("type ") + TYPED_NAMES[in.below(std::size(TYPED_NAMES))];
    case 11: return "idle " + std::to_string(in.below(601));
    default: return in.chance(16) ? "dump" : "key Enter";
  }
}

std::vector<ScriptCommand> script_of(FuzzBytes& in, const uint8_t* data, size_t size, int width, int height) {
  std::string text;
  if (in.chance(64)) {
    text.assign(reinterpret_cast<const char*>(data) + 2, size > 2 ? size - 2 : 0);
  } else {
    while (!in.used_up()) text += command(in, width, height) + "\n";
  }
  std::vector<ScriptCommand> commands;
  ScriptError error;
  if (!parse_script(text, commands, error)) return {};
  // Screenshots would only fill the disk.
  std::erase_if(commands, [](const ScriptCommand& c) { return c.kind == ScriptCommand::screenshot; });
  // Typed names stay in the working directory: no path may reach the files of the machine.
  for (ScriptCommand& c : commands) std::erase(c.codes, '/');
  if (commands.size() > MOST_COMMANDS) commands.resize(MOST_COMMANDS);
  return commands;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes in(data, size);
  const uint8_t machine_byte = in.byte();
  MachineOptions options;
  options.profile = PROFILES[machine_byte % std::size(PROFILES)];
  options.mouse = (machine_byte & 0x80) == 0;
  const bool hercules = options.profile == Profile::hercules, cga = options.profile == Profile::cga;
  const int width = hercules ? 720 : cga ? 320 : 640;
  const int height = hercules ? 348 : cga ? 200 : options.profile == Profile::ega ? 350 : 480;
  std::vector<ScriptCommand> commands = script_of(in, data, size, width, height);
  if (commands.empty()) return 0;

  reset_machine(options);
  ScriptFeed::Settings settings;
  settings.name = "fuzz";
  settings.end = [](int, const std::string&) { throw Ended{}; };
  settings.dump = [] {
    pictor::dump_database();
    return true;
  };
  settings.place = qv::demo::screen_place;
  ScriptFeed feed(std::move(commands), std::move(settings));
  machine().set_feed(&feed);
  // The lock a run took on its drawing file goes with it, as a process ending lets it go.
  qv::demo::release_drawing_lock();
  qv::demo::demo = {};
  try {
    qv::demo::run_program();
  } catch (const Ended&) {
    pictor::close_graphics();
  }
  machine().set_feed(nullptr);
  return 0;
}
