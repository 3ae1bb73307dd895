// The program's one state record and the steps its files share: menus, view commands, the
// prompt and point steps, the construction commands.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "command_table.hpp"
#include "print/print.hpp"
#include "qv/pictor.hpp"
#include "qv/sextan.hpp"

namespace qv::demo {

using pictor::ElementBody;
using pictor::InputResponse;
using pictor::NameSet;
using pictor::Point;

constexpr const char* MENU_VIEW = "MENU VIEW";
constexpr const char* FIXED_VIEW = "FIXED VIEW";
constexpr const char* COLOR_VIEW = "COLOR VIEW";
constexpr const char* GRAPHIC_VIEW = "GRAPHIC VIEW";
constexpr const char* TITLE_VIEW = "TITLE VIEW";
constexpr const char* MENU = "MENU";
constexpr const char* FIXED_MENU = "FIXED MENU";
constexpr const char* COLOR_MENU = "COLOR MENU";
constexpr const char* DRAWING = "S1";
constexpr const char* TITLE = "S2";
constexpr const char* INFO = "INFO";
constexpr const char* HISTORY_TEXT = "HISTORY";

// The keys of the editing commands, as the keyboard gives Ctrl with a letter.
constexpr int16_t KEY_UNDO = 26;  // Ctrl+Z
constexpr int16_t KEY_REDO = 25;  // Ctrl+Y, and Ctrl+Shift+Z
constexpr int16_t KEY_SAVE = 19;  // Ctrl+S
constexpr int16_t KEY_SNAP = 6;   // Ctrl+F: running snaps on and off
constexpr int16_t KEY_ENTER = 13;
constexpr int16_t KEY_F2 = 316;  // the history
constexpr int16_t KEY_ORTHO = 322;  // F8

// Exit statuses of a run that did not keep what it was asked to.
constexpr int DRAWING_NOT_SAVED = 4;   // no file took the drawing (none given, or not writable)
constexpr int EXPORT_NOT_WRITTEN = 5;  // the drawing was kept, the --export file was not written
constexpr int IMPORT_REFUSED = 6;      // headless, the DXF given could not be read: nothing written

struct Window {
  Point min;
  Point max;
};

struct Demo {
  Window current_window{};  // the drawing area's window as read after start-up, ZOOM and PAN
  Window saved_window{};    // kept by SVIEW
  Point get_point_click{};  // the GET POINT click that the point step replays
  int32_t next_id = 0;
  InputResponse response{};  // every request of the program fills it
  Point pt1{}, pt2{}, pt3{};  // the running command's points; kept between commands
  Menu return_menu = MAIN_MENU;

  // Menus.
  Menu current_menu = NO_MENU;
  int16_t selected_item = -1;
  int16_t fixed_command = -1;
  bool return_chosen = false;
  bool response_pending = false;
  Point menu_origin{};
  Point fixed_origin{};
  Point color_origin{};
  bool highlight_shown = false;
  int16_t highlight_item = 0;
  Point highlight_position{};

  // The drawing's file and the SVG written at the end ("": none).
  std::string drawing_file;
  std::string svg_file;
  std::string view_svg_file;  // the drawing area as the screen shows it
  pictor::Paper paper{210, 297};     // what Print and a PDF export print on: A4 upright
  pictor::PrintScale print_scale{};  // fit
  int dpi = 96;                      // a PNG export's resolution
  bool drawing_refused = false;      // the file is open in another qv, so it is not saved over
  bool headless = false;         // run from a script without a window
  int opening_refused = 0;       // the status the run ends with: the drawing given could not be read
  std::string dxf_file;          // the DXF the drawing was read from: never written over
  bool name_proposed = false;    // drawing_file is the free name beside that DXF, not yet claimed
  bool read_only = false;        // open in another qv: never saved over, Save as only
  int drawing_lock = -1;         // the file whose advisory lock this run holds (-1: none)
  int64_t unsaved_since = -1;    // the machine's clock when changes not saved began (-1: none)
  bool changed = false;          // drawn into or deleted from since it was opened or saved

  // Typed entry and the answers that say why (point_step.cpp, view_commands.cpp).
  Point last_point{};        // the last point a point step gave: where @dx,dy and @d<a start
  std::string notice;        // why the last step was refused, said before the next prompt
  std::deque<std::string> transcript;  // the texts the message line said, the last one last
  bool about_shown = false;            // the About text stands in the drawing area, not the drawing
  bool point_asked = false;  // a point step's method is asking: a typed point answers it
  bool point_typed = false;  // and one was typed: typed_point is the step's point
  bool enter_ends = false;   // an empty answer at a point step's question is its "Return"
  Point typed_point{};
  bool cancelled = false;    // the question was cancelled (Escape)
  int16_t next_button = -1;  // a button pressed during a view command's question: run next
  bool in_view_command = false;

  bool marking = false;  // a command's temporary marks are on the drawing

  // The drafting aids of the mouse (drafting_aids.cpp), all off at start.
  double grid_spacing = 0;  // the drawing area's grid (0: none)
  bool grid_snap = false;   // a clicked point takes the nearest grid point
  bool ortho = false;       // a clicked point is held level or plumb from the base point
  bool base_point = false;  // last_point was given for the element the command asks for now

  int16_t swatch_chosen = -1;   // the colour of the swatch the last click hit, -1 for none
  bool swatch_answers = false;  // a swatch click answers the question asked

  // Running snaps (snaps.cpp): on or off, their kinds (a Sextan SnapSet), whether the question
  // asked takes a free click, and whether a point step has given a last point yet.
  bool snaps_on = false;
  uint16_t snap_kinds = 0xFF;
  bool free_click = false;
  bool last_point_given = false;
  bool snap_offered = false;  // the last cursor position asked about, a click's, took a snap point
  std::string arguments;  // what follows a command's name on the command line, for it to read
};
extern Demo demo;

// What a picked line or circle gives.
inline Point first_of(const pictor::LineData& l) { return {l.x1, l.y1}; }
inline Point second_of(const pictor::LineData& l) { return {l.x2, l.y2}; }
inline Point centre_of(const pictor::CircleData& c) { return {c.x, c.y}; }
// The set of one input class or element type.
NameSet set_of(int16_t value);

// The window of a view, as inquire_view_transformation reads it, and where a world point of
// the view lies in NDC (program.cpp).
Window window_of(const char* view);
Point ndc_of(const char* view, const Point& world);

// Menus (menus.cpp).
// The label as the screen shows it.
const char* shown_label(const MenuItem& item);
void draw_menu(Menu menu);
void draw_fixed_menu();
void draw_color_menu();
int16_t select_menu_item();
bool check_menu_hit();
// The centre of the box of the k-th item of the menu on screen, in the menu area's window.
Point menu_item_centre(int k);
// A click at that point of the menu area, as the response.
void click_in_menu_area(const Point& at);
// A key that names an item of the menu on screen (its number 1 to 9, 0 for the tenth, or the
// first letter of its label, Enter for "Return") becomes a click on that item in the
// response; false for others.
bool key_to_menu_click(int16_t key);
// A key answer that edits or saves the drawing is carried out; false for any other answer.
bool editing_key();
// Where a script clicks for what the user sees under that name, in NDC: an item of the menu on
// screen or a button by its label (long or short, in any case, without padding), or "swatch N"
// for the swatch that shows colour N as this screen shows it. False for any other name.
bool menu_place(const std::string& name, Point& ndc);
// The same for every place of the screen: also "drawing X Y", the drawing area's world point.
bool screen_place(const std::string& name, double& ndc_x, double& ndc_y);

// View commands (view_commands.cpp).
void view_command();
// A turn of the wheel over the drawing area zooms it about the cursor, in for turns away
// from the user, out for turns towards.
void wheel_zoom(const InputResponse& turn);
// The drawing area's window grown about its centre by one zoom-out step.
void zoom_out();
// The drawing area's window around everything drawn, with a margin.
void fit_drawing();

// Requests and points (point_step.cpp). Each returns false when the user left the command.
bool prompt_step(NameSet classes, NameSet types, const char* prompt);
// A point located on the screen is asked for with `prompt`.
bool point_step(bool last, Point& out, const char* prompt = "Locate point");
bool construct_point(Point& out, const char* prompt);
bool pick_line(const char* prompt, pictor::LineData& line, Point* at = nullptr);
bool pick_circle(const char* prompt, pictor::CircleData& circle, Point* at = nullptr);
bool pick_any(const char* prompt, pictor::ElementBody& element, Point& at);
// With `word`, a typed text that is no point is handed back there, in lower case and without
// blanks about it, for the caller to take or refuse; otherwise it is refused.
bool locate(const char* prompt, Point& p, std::string* word = nullptr);
bool enter_number(const char* prompt, double& value);
bool enter_text(const char* prompt);
// A typed radius, more than 0.
bool enter_radius(double& radius);
// The message line (message_line.cpp).
// A refused or impossible step: the bell now, the reason on the prompt line before the next
// question.
void refuse(const std::string& reason);
// The prompt with the reason of the last refusal before it, once.
std::string with_notice(const char* prompt);
// The text broken into lines at blanks where the prompt line cannot hold it.
std::string fitted_to_prompt_line(const std::string& text);
// "history": the last texts of the message line in the drawing area until a key or a click.
void history_command();

// Selection (selection.cpp): the elements a command works on, shown dashed in the
// selection's colour while it lives.
class Selection {
 public:
  Selection() = default;
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection();
  // The question: false when the command is left, or (unless an empty selection is allowed)
  // nothing was taken, which is said.
  bool ask(bool empty_allowed = false, const char* prompt = "Select elements (Enter ends)");
  const std::vector<int32_t>& ids() const { return ids_; }
  int32_t count() const { return static_cast<int32_t>(ids_.size()); }

 private:
  bool answered(const char* prompt);
  bool has(int32_t id) const;
  void take(const ElementBody& element);
  void give_back(int32_t id);
  void take_click(const Point& at);
  void take_box(bool crossing);
  std::vector<int32_t> ids_;
};
// The element of a type in `types` whose outline passes nearest the point, within 5 pixels
// (the one drawn last of equals), blinked: how every pick of the program finds its element.
bool nearest_element(const Point& at, NameSet types, pictor::ElementHit& hit);
// Whether an element of that kind is drawn with lines, which take a style and a width.
bool has_lines(int16_t type);

// The drafting aids (drafting_aids.cpp): "grid" asks for a spacing (Enter: none) and shows
// it; "gridsnap" and "ortho" (also F8) turn those on and off; each says its new state.
void grid_command();
void grid_snap_command();
void ortho_command();
// A point clicked for a point step, as the aids that are on make it.
Point aided_point(const Point& clicked);

// The editing commands' elements as Sextan's edges (edge_commands.cpp).
// A line, circle or arc as its edge; false for another kind.
bool edge_of(const ElementBody& e, sextan::Edge& edge);
// The element an edge is, with the header (colour, style, width, id) of `like`.
ElementBody element_of(const sextan::Edge& edge, const ElementBody& like);
// Trim's cutters when none were chosen: the edges of every other element of the drawing that
// can meet the element's.
std::vector<sextan::Edge> cutters_near(const ElementBody& element);
// The edges an element is drawn with, as far as the editing calls take them: a line's, circle's
// or arc's, a polyline's segments.
void add_edges_of(const ElementBody& e, std::vector<sextan::Edge>& edges);

// Running snaps (snaps.cpp). Set up once the prompt is: off until `snap` turns them on.
void start_running_snaps();
void snap_command();
// While one lives, the question asked takes a free click, which running snaps act on.
class FreeClick {
 public:
  FreeClick();
  ~FreeClick();
  FreeClick(const FreeClick&) = delete;
  FreeClick& operator=(const FreeClick&) = delete;

 private:
  bool outer_;
};

// While one lives, an empty answer at a point step's point or pick question ends the step as
// GET POINT's "Return" does (point_step.cpp), for the questions that say "(Enter: ...)".
class EnterEnds {
 public:
  EnterEnds();
  ~EnterEnds();
  EnterEnds(const EnterEnds&) = delete;
  EnterEnds& operator=(const EnterEnds&) = delete;

 private:
  bool outer_;
};

// Typed answers (typed_entry.cpp): false, with a short reason, for text that is not one.
// An answer that fills its buffer may have been cut: it is refused, never taken.
bool fills_answer(const std::string& text);
// The text in lower case, as words typed in any case are compared.
std::string lower(std::string text);
// A decimal number that a double holds.
bool typed_number(const char* text, double& value, std::string& reason);
// x,y or x y; @dx,dy or @dx dy from `last`; d<a, distance d at a degrees from the origin, and
// @d<a from `last`.
bool typed_point(const char* text, const Point& last, Point& out, std::string& reason);
// At the X prompt: a lone number is x (whole false), anything else a whole point.
bool typed_x_or_point(const char* text, const Point& last, Point& out, bool& whole, std::string& reason);

// Construction commands (commands.cpp, line_commands.cpp, circle_commands.cpp).
// False when the code names no command.
bool run_command(int16_t code);
// The next element takes the next id; false, refused on the prompt line, when none is left.
bool new_element();
// After a library call that changes `changed` elements: the drawing has changed, or (none
// changed) the call's refusal is said, with the bell.
void note_change(int32_t changed);
// A constructed segment; a degenerate or infinite one adds nothing and takes no id.
void add_segment(const Point& from, const Point& to);
// A constructed circle; one not finite adds nothing and takes no id.
void add_circle(const Point& centre, double radius);
// The points of a command that needs more than one are marked with plus markers of the
// temporary id until its element is drawn; they are one change for undo with that element.
constexpr int32_t TEMPORARY_ID = 9999;
bool marked_point(bool last, Point& p);
void remove_marks();
void place_points();
void delete_elements();
void line_two_points();
void line_at_angle(double angle);
void parallel_lines();
void perpendicular_lines();
void line_tangent_to_circle();
void line_tangent_to_two_circles();
void circle_three_points();
void circle_tangent_line_through_point();
void circle_tangent_line_through_two_points();
void circle_tangent_two_lines_with_radius();
void circle_tangent_two_lines_through_point();
void circle_tangent_three_lines();
void circle_tangent_two_circles();
void circle_tangent_circle_and_line();

// The commands of the DRAW menu (draw_commands.cpp).
void circle_centre_radius();
void arc_centre_start_end();
void rectangle_two_corners();
void polyline_points();
void text_at_point();

// Undo and redo (history.cpp). The history starts from the drawing as it is and records every
// change Pictor tells of the drawing's elements; every request first ends what changed since
// the last one as one step.
void start_history();
// Nothing is recorded any more and the history is forgotten, as before another drawing is put in
// place of this one (start_history then starts the new one's).
void stop_history();
// A command that asks more than once and is one step all the same: the changes between
// begin_step and end_step (which nest) are one step, whatever is asked meanwhile.
void begin_step();
void end_step();
void checkpoint();
// What every request of the program does first: the step recorded, the title brought up to date.
void before_request();
bool undo();
bool redo();
void mark_saved();
// Whether the drawing differs from the one last saved or read, as of the last checkpoint.
bool drawing_modified();
// The commands behind the items and keys: undo or redo one step, or ring the bell and say so.
void undo_command();
void redo_command();

// The commands on a selection (modify_commands.cpp).
void move_command();
void copy_command();
void rotate_command();
void scale_command();
void mirror_command();
void erase_command();
void explode_command();
void properties_command();

// The commands on lines, arcs and circles (edge_commands.cpp).
void offset_command();
void trim_command();
void extend_command();
void fillet_command();
void chamfer_command();
void break_command();

// The measures (measure_commands.cpp): they change nothing and say what they found on the
// message line.
void distance_command();
void angle_command();
void area_command();
void list_command();

// Another drawing in place of this one (file_commands.cpp), after asking whether to save
// the changes not saved; its history starts afresh.
void open_command();
void new_command();

// Saving from inside (save_commands.cpp): to the drawing's file, asking for one when there is
// none; "Save as" always asks.
void save_command();
void save_as_command();
// The title line: the drawing's name and whether it has unsaved changes.
void show_drawing_state();

// The About screen (about.cpp).
void show_about();
// Lines of text in the drawing area, as the About screen shows them above the prompt: how many
// lines it holds and how long, a text filled at blanks into such lines, and the lines written
// into a structure posted there (emptied first).
struct TextArea {
  size_t rows;
  size_t columns;
};
TextArea text_area();
std::vector<std::string> filled_lines(const std::string& text, size_t columns);
void write_in_drawing_area(const char* structure, const std::vector<std::string>& lines);

// Start-up and main loop (program.cpp): the exit status.
int run_program();

// The drawing's file (drawing_file.cpp): read into the drawing area at start, saved and
// exported at the end, however the run ends.
void open_drawing();
enum class Keeping { saved, discarded, cancelled };
// Saves the drawing into its file. When it has none, or the file cannot be written, says why
// on the prompt line (and standard error) and asks there for a path to save to, until the
// drawing is saved. Choosing the menu item of discard_code (0: none) there discards the
// drawing; any other menu choice cancels and is left pending for the main loop.
Keeping save_drawing_or_ask_for_path(int16_t discard_code);
// "Exit": the drawing saved, or a path asked for, then the export written; false when the user
// chose to go on. status: 0, DRAWING_NOT_SAVED or EXPORT_NOT_WRITTEN.
bool leave_with_drawing_kept(int& status);
// Why path cannot be the --export file (the --export-view file when view) beside that drawing
// file, or "" when it can.
std::string export_refusal(const std::string& path, const std::string& drawing_file, bool view);
// The run ends without asking (script used up, window closed): saved and exported if it can
// be, said on standard error if not; gives the status to end with.
int keep_drawing_at_end();
// Why the last write of Pictor to path failed: the system's reason, or the refusal itself.
std::string write_refusal(const std::string& path);
// The first name beside a DXF, NAME.qvd, NAME-2.qvd, ..., that nothing has yet (saving.cpp).
std::string free_name_beside(const std::string& dxf);
// Saves the drawing into its file, claiming the proposed name beside a DXF first (or the next
// free one, said on the prompt line); false with the reason.
bool keep_drawing(std::string& why);
// Writes the drawing to a name the user typed: DXF for .dxf, the drawing file for .qvd or no
// extension (then the drawing's file from now on), never over the DXF it was read from, and
// over a file of another kind only when the user says so (y/n). nothing: with the reason, or
// none when the user declined.
enum class Written { nothing, drawing, dxf };
Written write_to_typed_name(const std::string& path, std::string& why);
// The element ids go on after the largest read (drawing_file.cpp).
void continue_ids_after_read();
// At start, the drawing's file is locked for this run; when another qv holds it, the user is
// asked whether to open it read-only. Then a recovery file left beside it is offered. False
// when the user declined: the run ends.
bool take_drawing();

// The advisory lock on the drawing's file (drawing_lock.cpp): taken, moving from the file held
// before; false when another qv holds it.
bool lock_drawing(const std::string& path);
void release_drawing_lock();

// The recovery file (autosave.cpp), beside the drawing or, untitled, in the user's state
// folder: written when five minutes of unsaved changes have passed (every request checks), or
// now when a change of more than that many elements is about to be made (before_large_change:
// all the drawing's); removed when the drawing is saved or discarded; offered at start.
void autosave_when_due();
void autosave_before_changing(int64_t elements);
void autosave_before_large_change();
void remove_recovery();
void offer_recovery();

// Whether the file's extension is that one (".dxf"), in any case.
bool has_extension(const std::string& file, const char* extension);
// Writes the drawing to the file in the format of its extension: DXF, PDF, PNG, or else SVG.
bool export_drawing(const std::string& file);

// Printing (print_commands.cpp). The highest resolution --dpi takes.
constexpr int MAX_DPI = 2400;
// Takes --paper, --print-scale and --dpi into the state; why one is refused, or "".
std::string take_print_options(const std::map<std::string, std::string>& options);
// The drawing as a PDF page on the options' paper at their scale; false with the reason logged.
// Long work says how far it is, and in a window Escape cancels it. `told`: when printed, why
// the page does not hold the whole drawing ("" when it does); when not, why not.
bool print_drawing(const std::string& path, std::string& told);
// The drawing as a PNG image at the options' resolution, told and cancelled alike.
bool write_drawing_png(const std::string& path);
// "Print": a file name asked on the prompt line, the drawing printed there.
void print_command();

}  // namespace qv::demo
