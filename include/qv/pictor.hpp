/// @file
/// Pictor: a retained-mode 2D graphics library. Named structures of elements are posted to
/// views, and every change shows on the screen at once.
#pragma once
#include <cstdint>
#include <string>

#include "qv/pictor_types.hpp"

/// Pictor's operations. Coordinates are world units except where NDC is named (x 0..1 from the
/// left, y 0..DeviceInfo::ndc_height from the bottom of the screen); angles are degrees,
/// counter-clockwise. Names of structures and views are NUL-terminated and compared whole; a
/// new structure or view whose name is longer than 19 characters is refused ("Name in
/// OPERATION is longer than 19 characters"), as is a new structure named "" ("Name in
/// OPERATION is empty"), since "" means every structure where a name is asked for. An operation that is misused
/// changes nothing and refuses: it reports the message quoted here and its detail through
/// report_error(), so that last_error() gives them, the program's error handler hears them and
/// the error log keeps them. Every operation but report_error(), copy_name(), order_corners(),
/// wait_seconds(), the name-set operations, ring_bell(), set_element_id(), inquire_attributes(),
/// open_graphics(), close_graphics(), the error-model and the instance operations, the transform
/// makers (translation() and its neighbours) and set_change_handler() refuses
/// "Graphics not open in OPERATION" (OPERATION in capitals, as its other messages name it)
/// before open_graphics() and after close_graphics(). Everything Pictor holds is released by
/// close_graphics(). All of it belongs to the calling thread's current instance (see
/// create_instance()). A name given as nullptr where a structure or view is looked up is
/// the empty one; nullptr for points, a text, a reference name, a path or the room for an
/// answer is refused ("... in OPERATION is missing" / "are missing").
///
/// How a call says it refused: a call that gives `bool` gives false, one that gives `int16_t`
/// (the inquiries and walks, kept as they were) 0, one that gives a count 0; a `void` call
/// refuses through last_error() alone. New calls whose refusal a program should not ignore
/// (world_to_pixel(), inquire_pixel_color(), blink_element()) are `[[nodiscard]]`. Names come out into NAME_SIZE rooms
/// of `char`, or into a `std::string` through the overloads beside them. open_view() and zoom() put their corners in
/// order in the caller's variables; open_view_at() and zoom_to() take them as values (braced ones too). Enumerations
/// are the `int16_t` constants of pictor_types.hpp, kept as the values stored elements and files hold; new kinds of
/// value are `enum class`.
namespace pictor {

/// Reports a refusal: the message and detail become last_error(), the error handler (if the
/// program installed one) is called with them, and "MESSAGE DETAIL" is appended as one line to
/// the error log ("qv.err" in the current directory unless set_error_log() chose another or
/// none), which the first report starts afresh; each line is written and closed at once. Only
/// a regular file is a log, never opened through a symbolic link nor waited on; when the log
/// cannot be opened, "Cannot open Pictor error file PATH: REASON" goes to standard output.
void report_error(const char* message, const char* detail);
/// The message and detail of the last refusal of the current instance; both "" when the last
/// operation called (but this one) succeeded, since every operation that succeeds clears them.
/// A report that does not end its operation, such as "String truncated -", is kept as well.
ErrorReport last_error();
/// Calls handler (nullptr: none) with every report of the current instance, its message, its
/// detail and `context`, as it is made and before the log is written. A report the handler
/// causes is not handed to it again; the texts are valid only during the call.
void set_error_handler(ErrorHandler handler, void* context = nullptr);
/// Where the current instance's reports and dumps are written: the file `path` (relative to the
/// current directory), started afresh by its first report; nullptr or "" for no log. Reports
/// still reach last_error() and the handler. The default is "qv.err".
void set_error_log(const char* path);

/// Makes the named structure the open one, where DRAW operations add their elements; a
/// structure that does not exist is made (empty, visible, pickable, highlighted). Opening a
/// structure leaves the one open before; only one is open at a time.
void open_structure(const char* name);
/// Opens the structure as open_structure() does; from then on, what is drawn into it shows
/// on the screen but is not kept.
void open_structure_immediate(const char* name);
/// Leaves the structure, so no structure is open. Refuses "Structure in CLOSE STRUCTURE does
/// not exist" and "Structure in CLOSE STRUCTURE is not open".
void close_structure(const char* name);
/// Unposts the structure from every view, erases and releases its elements and forgets it;
/// references to it stay and draw nothing. Refuses "Structure in DELETE STRUCTURE does not
/// exist".
void delete_structure(const char* name);
/// delete_structure() for every structure.
void delete_all_structures();
/// Erases the structure's elements from the screen and releases them; it stays posted and
/// open if it was. Refuses "Structure in EMPTY STRUCTURE does not exist".
void empty_structure(const char* name);
/// Renames a structure, and every REF element that named it names it anew. Refuses "Structure
/// in CHANGE STRUCTURE NAME already exists" (new_name) and "... does not exist" (old_name).
void change_structure_name(const char* old_name, const char* new_name);
/// Whether picks find the structure's elements (ON or OFF). Refuses "Structure in STRUCTURE
/// PICKABILITY does not exist" and "STRUCTURE PICKABILITY must be ON or OFF".
void structure_pickability(const char* name, int16_t on_off);
/// Whether a picked element of the structure blinks (off for a second, or the time
/// set_pick_echo_time() set, then on). Refuses "Structure in STRUCTURE HIGHLIGHT does not exist"
/// and "STRUCTURE HIGHLIGHT must be ON or OFF".
void structure_highlight(const char* name, int16_t on_off);
/// How long a picked element of a highlighted structure stays off, in seconds (0 to 60; 1 at
/// first, which waits as wait_seconds(1) does). Refuses "The time specified in SET PICK ECHO
/// TIME is out of range".
void set_pick_echo_time(double seconds);
/// Shows (ON) or hides (OFF) the structure, wherever it is posted or referenced. Refuses
/// "Structure in STRUCTURE VISIBILITY does not exist" and "STRUCTURE VISIBILITY must be ON or
/// OFF".
void structure_visibility(const char* name, int16_t on_off);
/// Copies at most size - 1 characters of source and a NUL into destination (nothing when
/// size < 1); a longer source is cut, and "String truncated -" is logged with the copy.
void copy_name(char* destination, const char* source, int size);
/// Swaps coordinates between a and b so that a is the lower-left corner and b the upper right.
void order_corners(Point& a, Point& b);
/// Waits on the machine's clock until more than `seconds` whole seconds have passed, sleeping
/// between its reads.
void wait_seconds(int16_t seconds);

/// Starts Pictor: releases whatever an earlier open left, finds the display adapter and puts
/// it in its graphics mode (logging "Video adapter not supported" for one it cannot drive),
/// and resets the attributes (but the element id) and the prompt (NDC (0, 0), colours 1 and 0).
void open_graphics();
/// Releases every structure, view and pick record and gives the screen back in the text mode
/// it had before open_graphics().
void close_graphics();

/// An independent Pictor: its own structures, views, pick list, prompt, error-log state and
/// virtual PC. Every operation acts on the calling thread's current instance, which is the
/// process's default instance (drawing on the machine qv::platform chose) until the thread
/// makes another current. An instance may be used by one thread at a time; two threads that
/// draw at once each need an instance of their own. A call made while another thread is inside
/// one of the instance's operations is refused at once, changing nothing: "Instance in
/// OPERATION is in use by another thread" (or "Instance is in use by another thread"), which the
/// calling thread's last_error() and the log get but not the error handler. The instance
/// operations change nothing of last_error() but with their own refusals, logged in the calling
/// thread's current instance.
struct Instance;
/// A new instance, not yet current, on a fresh virtual PC of the default machine (a headless
/// VGA with a mouse and the virtual clock); open_graphics() starts it as it starts any other.
Instance* create_instance();
/// Makes the instance current for the calling thread; nullptr makes the default instance
/// current again. The instance's machine becomes the thread's qv::platform machine, and the
/// created instance the thread had is free for other threads (as it is when the thread ends).
/// Refuses "Instance in MAKE CURRENT does not exist" for one destroyed and "Instance in MAKE
/// CURRENT is current in another thread": a created instance is current in one thread at a time.
void make_current(Instance* instance);
/// The calling thread's current instance.
Instance* current_instance();
/// Releases everything the instance holds (as close_graphics() does) and the instance itself.
/// The calling thread, when it was its current instance, is back on the default instance.
/// nullptr is ignored. Refuses "Instance in DESTROY INSTANCE does not exist" for one destroyed,
/// "Instance in DESTROY INSTANCE is current in another thread" and "The default instance cannot
/// be destroyed in DESTROY INSTANCE".
void destroy_instance(Instance* instance);
/// The colour index of the elements drawn next (texts excepted). The index is stored as given
/// (inquiries and picked elements give it back so); the screen shows index modulo 16 (-1 as
/// 15, 17 as 1), from 0 black, 1 white, 2 red, 3 green, 4 blue, 5 yellow, 6 cyan, 7 magenta, 8 dark grey, 9 light
/// grey, 10 light red, 11 light green, 12 light blue, 13 brown, 14 light cyan, 15 light magenta
/// (as a sixteen-colour screen shows them).
void set_color(int16_t index);
/// The colour index (see set_color()) of the texts drawn next.
void set_text_color(int16_t index);
/// The line style of the lines drawn next: 0 solid, 1..7 dash patterns. Refuses "Style used in
/// SET LINE STYLE not supported".
void set_line_style(int16_t style);
/// The line width of the lines drawn next: 2·|width / 2| + 1 pixels thick.
void set_line_width(int16_t width);
/// Whether the circles, rectangles, ellipses, arrows and closed polylines drawn next are filled
/// (0) or hollow (1). Refuses "Style used in SET INTERIOR STYLE not supported".
void set_interior_style(int16_t style);
/// The id the elements drawn next take; elements are edited and deleted by id.
void set_element_id(int32_t id);
/// Adds a marker of a MarkerKind at p to the open structure and draws it, as every DRAW
/// operation does in each view that shows the structure. Every DRAW operation refuses "Attempt
/// to add a primitive with no open structure"; this one also "Marker specified in DRAW MARKER
/// not supported".
void draw_marker(int16_t kind, const Point& p);
/// Adds the segment p1-p2. Refuses "Zero length line not valid in DRAW LINE".
void draw_line(const Point& p1, const Point& p2);
/// Adds a circle. Refuses "Invalid radius specified in DRAW CIRCLE" for a radius that is not
/// greater than 0.
void draw_circle(const Point& centre, double radius);
/// Adds an arc from start_angle through sweep_angle (negative: clockwise). Refuses "Invalid
/// radius specified in DRAW ARC".
void draw_arc(const Point& centre, double radius, double start_angle, double sweep_angle);
/// Adds a rectangle of length (along its own x axis) by width about its centre, turned by
/// angle, with rounded corners of corner_radius (0: square). Refuses "Invalid length, width or
/// corner radius in DRAW RECTANGLE" unless length > 0, width > 0 and corner_radius >= 0.
void draw_rectangle(const Point& centre, double length, double width, double corner_radius, double angle);
/// Adds an ellipse with its x_radius along the direction angle. Refuses "Invalid x or y radius
/// specified in DRAW ELLIPSE" unless both radii are greater than 0.
void draw_ellipse(const Point& centre, double x_radius, double y_radius, double angle);
/// Adds a triangular arrow head with its tip at `tip`, pointing in the direction angle, height
/// long and width wide at its base. Refuses "Invalid height or width specified in DRAW ARROW".
void draw_arrow(const Point& tip, double height, double width, double angle);
/// Adds a polyline through `count` points (copied; the caller keeps its array), with a marker
/// of a MarkerKind at each (MARKER_NONE for none), closed when `closed` is nonzero. Refuses "At
/// least 2 points must be specified for a POLYLINE", "More than 32767 points specified for a
/// POLYLINE" (see MAX_POINT_COUNT) and "Marker specified in DRAW POLYLINE not supported".
void draw_polyline(int16_t marker, int16_t closed, int32_t count, const Point* points);
/// Adds the Bezier curve of the four control points (copied).
void draw_bezier(const Point* points);
/// Adds the B-spline curve of `count` control points (copied). Refuses "At least 4 points must
/// be specified for a BSPLINE curve" and "More than 32767 points specified for a BSPLINE curve".
void draw_bspline(int32_t count, const Point* points);
/// Adds a text (cut to 79 characters) starting at the left end of its baseline. Mode 0 draws it
/// in the screen's bitmap font, which neither scales nor turns; otherwise in the stroke font,
/// `height` high and `width` per character (0: 0.75·height), turned by angle in mode 1 only.
/// Refuses "Invalid height or width specified in DRAW TEXT" for a negative height or width and
/// for mode 1 with height 0.
void draw_text(int16_t text_mode, const Point& position, const char* text, double height, double width, double angle);
/// Adds a reference: the structure `name` (which may be made later) drawn with its point (0, 0)
/// at position, turned by angle and scaled by scale. A structure never draws itself again
/// through its own references.
void draw_reference(const char* name, const Point& position, double angle, double scale);
/// Adds a copy of an element as it is, header included (type, id, colour, style, width,
/// interior), whatever the current attributes: the way to store again an element read back
/// with inquire_elements(). Its point array, if any, is copied. Refuses "Invalid element
/// specified in DRAW ELEMENT" for an unknown type, a count its type does not allow, values
/// that are not finite or a name or text without its NUL, and "No structure open in DRAW
/// ELEMENT".
void draw_element(const ElementBody& element);

/// Opens a view: the viewport with corners corner1 and corner2 (NDC), cleared to the colour
/// `background` and framed when `border` is 1, showing what is posted to it. The corners are
/// put in order in the caller's variables (see order_corners()). A new view's window is 100
/// wide, centred on the world origin and as high as the viewport's shape makes it; a view that
/// exists (closed, say) keeps its window, refitted to the new viewport. Refuses "The corners
/// specified in OPEN VIEW are out of range" for corners off the screen or a viewport without
/// width or height.
void open_view(const char* name, Point& corner1, Point& corner2, int16_t background, int16_t border);
/// open_view() of corners given as values, which stay as they are; true when the view opened.
bool open_view_at(const char* name, const Point& corner1, const Point& corner2, int16_t background, int16_t border);
/// Clears the view's viewport to the screen's background and stops drawing it; it keeps its
/// postings and window until open_view() shows it again. Refuses "View in CLOSE VIEW does not
/// exist".
void close_view(const char* name);
/// Clears the view, unposts everything from it and forgets it. Refuses "View in DELETE VIEW
/// does not exist".
void delete_view(const char* name);
/// delete_view() for every view.
void delete_all_views();
/// Sets the view's window to width by height world units centred on the origin (whatever its
/// centre was), grown in one direction to the viewport's shape, and redraws. Refuses "View in
/// SET WINDOW does not exist", "The values for SET WINDOW must be greater than zero" and "The
/// values for SET WINDOW are out of range" (a window the numbers cannot hold).
void set_window(const char* name, double width, double height);
/// Moves the view's window, keeping its size, so that `centre` is in its middle, and redraws.
/// Refuses "View in PAN does not exist" and "The centre specified in PAN is out of range" (not
/// finite, or so far out that the window's sides would meet in its numbers).
void pan(const char* name, const Point& centre);
/// Sets the view's window to the rectangle with corners corner1 and corner2 (world), grown in
/// one direction to the viewport's shape about the same centre, and redraws. The corners are
/// put in order in the caller's variables. Refuses "View in ZOOM does not exist" and "The
/// corners specified in ZOOM are the same point" (corners that share an x or a y), and "The
/// corners specified in ZOOM are out of range" (not finite, or a window the numbers cannot hold).
void zoom(const char* name, Point& corner1, Point& corner2);
/// zoom() to corners given as values, which stay as they are; true when the window changed.
bool zoom_to(const char* name, const Point& corner1, const Point& corner2);
/// Posts the structure to the view (once) and draws it there. Refuses "Structure in POST
/// STRUCTURE TO VIEW does not exist" and "View in POST STRUCTURE TO VIEW does not exist".
void post_structure_to_view(const char* structure, const char* view);
/// Posts every structure to the view. Refuses "View in POST ALL TO VIEW does not exist".
void post_all_to_view(const char* view);
/// Posts the structure to every view. Refuses "Structure in POST TO ALL VIEWS does not exist".
void post_to_all_views(const char* structure);
/// Unposts the structure from the view and erases it there. Refuses "Structure in UNPOST
/// STRUCTURE FROM VIEW does not exist" and "View in UNPOST STRUCTURE FROM VIEW does not exist".
void unpost_structure_from_view(const char* structure, const char* view);
/// Unposts everything from the view and clears it. Refuses "View in UNPOST FROM ALL VIEW does
/// not exist".
void unpost_all_from_view(const char* view);
/// Unposts the structure from every view. Refuses "Structure in UNPOST FROM ALL VIEWS does not
/// exist".
void unpost_from_all_views(const char* structure);
/// Shows (ON) or hides (OFF) one ElementClass in the view. Refuses "View in SET CLASS
/// VISIBILITY does not exist", "Invalid class specified in SET CLASS VISIBILITY" and "CLASS
/// VISIBILITY must be ON or OFF".
void set_class_visibility(const char* view, int16_t element_class, int16_t on_off);
/// Whether p (NDC) lies on the screen: 0 <= x <= 1 and 0 <= y <= ndc_height.
bool point_in_ndc(const Point& p);

/// Adds a value (0..11) to the set. Every name-set operation refuses "Value out of range in
/// name set" for a value outside 0..11.
void name_set_add(NameSet& set, int16_t value);
/// Adds the value to the set if it is not in it, or takes it out.
void name_set_toggle(NameSet& set, int16_t value);
/// Makes the set hold every value.
void name_set_fill(NameSet& set);
/// Whether the set holds the value (false for a value out of range).
bool name_set_contains(NameSet set, int16_t value);

/// Waits for one answer of the InputClass values in `classes` and fills `response`. The
/// prompt shows at the prompt position while it waits. With STRING, typed characters edit a
/// line (up to 255 characters) that Enter answers and Escape cancels (CANCEL, no text); it
/// stands after the prompt's last line, and a line longer than the screen's width from there
/// shows its end after "...", the last cell kept for the next character (the prompt scrolls
/// away too when the text would keep fewer than 8 cells of its own). A
/// prompt of several lines, apart by '\n', stands on the prompt position with its last line.
/// A click (or, without a mouse, Space after the arrow keys) in a view
/// answers PICK when `classes` holds it and an element of a type in `filter` lies within 0.008
/// NDC in a visible, pickable structure posted there (it blinks when its structure is
/// highlighted, see structure_highlight()), else LOCATOR with the world point when asked for; outside every view
/// it answers SCREEN_POINT (NDC) when asked for. Any other click rings the bell and the wait
/// goes on. With WHEEL, a turn of the mouse wheel over a view, while nothing is typed, answers
/// WHEEL with the world point under the cursor and the steps; other turns are no answer. With
/// KEY, a key answers at once with its code: any key when STRING is not asked for, else Ctrl
/// with a letter (codes 1 to 26 but those of Backspace, Tab and Enter) or a function key (F1 to
/// F10 give 315 to 324, F11 and F12 389 and 390); without a mouse the
/// keys that move the cursor keep doing so, but for Space and Escape once a text is begun (a
/// blank then, and the text cancelled). Refuses "No class set specified in REQUEST INPUT"
/// and, with PICK, "No response set for a PICK class specified in REQUEST INPUT" for an empty
/// filter. When no input can ever answer (no mouse and no keyboard input attached to the
/// machine, or its input used up, and nothing queued that answers) it stops waiting and
/// refuses "No input source can answer REQUEST INPUT". Refused, `response` holds no answer:
/// its type is NO_ANSWER and the rest is cleared.
void request_input(NameSet classes, NameSet filter, const char* prompt, InputResponse& response);
/// request_input() with a limit: waits at most `milliseconds` on the machine's clock for an
/// answer (0: looks once at what is there and comes back at once). Gives true with `response`
/// filled as request_input() fills it, or false when nothing came in time: no refusal then,
/// last_error() stays empty, the prompt is erased and a line typed but not ended with Enter is
/// dropped. Refuses, giving false, as request_input() does (with "REQUEST INPUT FOR" in the
/// messages, as in "No input source can answer REQUEST INPUT FOR"), and "The time specified in
/// REQUEST INPUT FOR is out of range" for a negative time. `response` holds no answer when it
/// gives false (type NO_ANSWER).
bool request_input_for(NameSet classes, NameSet filter, const char* prompt, InputResponse& response,
                       int32_t milliseconds);
/// While a request for a point waits and the cursor lies in the view, shows the cursor's world
/// coordinates there as "x, y" (as many decimals as tell its pixels apart) in the prompt's
/// colours, ending at `end` (NDC, the right end of the baseline), unless it would reach the
/// prompt or the typed text. "" turns it off (the first state). Refuses "The position specified
/// in SET CURSOR READOUT is out of range" for an end that is not finite.
void set_cursor_readout(const char* view, const Point& end);
/// The pick a click at `point` (world units of the view) runs, at once and without any input:
/// the first element of a type in `filter` within 0.008 NDC of it, in a visible, pickable
/// structure posted to the view, in the order the view draws them. On a hit it gives true and
/// fills `response` as request_input() answers a PICK (the view's name, the structure, the
/// element's class and a copy of it, the point) and the pick list (see inquire_pick_list());
/// the element blinks only when `blink` is true and its structure is highlighted. It gives
/// false, `response` unchanged and the pick list empty when nothing is hit and for a point
/// outside the view's window, where nothing shows. Refuses "View in PICK AT does not exist",
/// "View in PICK AT is closed", "No response set specified in PICK AT" for a filter that holds
/// no type and "The point specified in PICK AT is not finite", giving false.
bool pick_at(const char* view, const Point& point, NameSet filter, InputResponse& response, bool blink = false);
/// The elements of a type in `filter` whose drawn outline passes within `aperture` pixels of
/// `point` (world units of the view; a pixel taken as its longer side), in the visible, pickable
/// structures posted to the view and the classes it shows, nearest first and, at the same
/// distance, the one drawn last first. A marker counts as its point, a text as its box (it is
/// found from inside it), a reference as what it places, every other element as the chords it
/// is drawn with in the view, inside the window. The first `room` of them go to `hits`; gives
/// how many there are in all, so that a caller with too little room can ask again. Large
/// structures are searched through their pick index. Refuses "View in FIND ELEMENTS NEAR does
/// not exist", "View in FIND ELEMENTS NEAR is closed", "The point or aperture specified in FIND
/// ELEMENTS NEAR is not valid" (not finite, or a negative aperture) and "Room in FIND ELEMENTS
/// NEAR is missing" (nullptr with room above 0), giving 0.
int32_t find_elements_near(const char* view, const Point& point, double aperture, NameSet filter, ElementHit* hits,
                           int32_t room);
/// Blinks the element a search found (find_elements_near() or select_elements() gave `hit`)
/// as a pick does (see request_input()): off for the pick echo time (set_pick_echo_time()),
/// then on, and what its erase took from elements around it redrawn. It is the element stored
/// now in hit.structure with the hit's id and type (the first of them in drawing order); a text
/// blinks whole, a reference everything it places. Nothing blinks, and it gives true, when the
/// structure is not highlighted (structure_highlight()) or the element does not show in the
/// view. Refuses "View in BLINK ELEMENT does not exist", "View in BLINK ELEMENT is closed",
/// "Structure in BLINK ELEMENT does not exist", "Structure in BLINK ELEMENT is not posted to the
/// view" and "Element in BLINK ELEMENT does not exist", giving false.
[[nodiscard]] bool blink_element(const char* view, const ElementHit& hit);
/// The elements of a type in `filter` of the view's visible, pickable posted structures (the
/// classes it shows) that lie wholly inside the box with corners corner1 and corner2 (world
/// units of the view), or with `crossing` those whose outline the box touches as well, in the
/// order they are drawn. Inside means that what it draws lies inside (a marker or a bitmap text
/// as the point it stands on, a stroke text as its box, a reference as the box about what it
/// places); touching means that a chord it is drawn with meets the box (a text's box, a
/// marker's point). What lies outside the view's window is not shown there and does not count. The first `room` go to `hits`; gives how many
/// there are in all. Refuses "View in SELECT ELEMENTS does not exist", "View in SELECT ELEMENTS
/// is closed", "The corners specified in SELECT ELEMENTS are not finite" and "Room in SELECT
/// ELEMENTS is missing", giving 0.
int32_t select_elements(const char* view, const Point& corner1, const Point& corner2, bool crossing, NameSet filter,
                        ElementHit* hits, int32_t room);

/// The NDC point where the world point shows in the view (outside the viewport too: nothing is
/// clipped), and true. Refuses "View in WORLD TO NDC does not exist" and "The point specified
/// in WORLD TO NDC is not finite", giving false and leaving `ndc` as it was.
bool world_to_ndc(const char* view, const Point& world, Point& ndc);
/// The world point of the view that the NDC point stands for, as request_input() takes a
/// click there, and true. Refuses "View in NDC TO WORLD does not exist" and "The point
/// specified in NDC TO WORLD is not finite", giving false.
bool ndc_to_world(const char* view, const Point& ndc, Point& world);
/// The pixel of the screen where the NDC point falls, each coordinate truncated toward zero
/// (and held within -32768..32767), and true; (0, 0) is the top-left pixel. A view is drawn
/// from the pixel its viewport's corner falls in, so for a view whose corner lies inside a
/// pixel, world_to_ndc() then ndc_to_pixel() may give the pixel next to the one a world point
/// is drawn on: world_to_pixel() gives that one. Refuses "The point specified in NDC TO PIXEL
/// is not finite", giving false.
bool ndc_to_pixel(const Point& ndc, DevicePoint& pixel);
/// The pixel the view draws the world point on (outside the viewport too: nothing is clipped),
/// as the renderer maps it, and true. Refuses "View in WORLD TO PIXEL does not exist" and "The
/// point specified in WORLD TO PIXEL is not finite", giving false and leaving `pixel` as it was.
[[nodiscard]] bool world_to_pixel(const char* view, const Point& world, DevicePoint& pixel);
/// The colour index (0..15, see set_color()) that shows as the pixel (0, 0 the top left) on the
/// screen, and true: what Pictor drew there, where qv::platform::pixel_value() answers the
/// adapter's own value. The CGA shows four indices alike and the Hercules card two (0 unlit,
/// every other lit); there it gives the lowest index that shows so. The mouse cursor, while it
/// shows, counts as drawn. Refuses "The pixel specified in INQUIRE PIXEL COLOR is off the
/// screen", giving false and leaving `index` as it was.
[[nodiscard]] bool inquire_pixel_color(const DevicePoint& pixel, int16_t& index);
/// The NDC point in the middle of the pixel, which ndc_to_pixel() turns back into it, and true.
/// The middles of the rightmost column and of the bottom row lie just beyond x 1 and below y 0.
/// Refuses "The display in PIXEL TO NDC has no pixels" on an adapter Pictor cannot draw on.
bool pixel_to_ndc(const DevicePoint& pixel, Point& ndc);
/// Where request_input() writes its prompt (NDC; the left end of its baseline), in
/// prompt_color, and the colour that erases it afterwards.
void set_prompt(const Point& position, int16_t prompt_color, int16_t erase_color);
/// The terminal bell, as a request sounds it for a position it cannot take.
void ring_bell();

/// Erases and deletes every element with the id in the structure ("" for every structure; an
/// id of -1 for every id). Refuses "Structure in DELETE ELEMENT or RANGE does not exist".
void delete_element(const char* structure, int32_t id);
/// delete_element() for every id from first_id to last_id.
void delete_element_range(const char* structure, int32_t first_id, int32_t last_id);
/// Makes the REF elements that name old_name (and have the id, or any for -1) in the structure
/// ("" for every structure) name new_name, and redraws them. Refuses "Structure in CHANGE
/// REFERENCE NAME does not exist".
void change_reference_name(const char* structure, int32_t id, const char* old_name, const char* new_name);
/// Places the REF elements that name ref_name (and have the id, or any for -1) in the structure
/// anew, as draw_reference() would with position, angle and scale, and redraws them. Refuses
/// "Structure in CHANGE REFERENCE ABS not exist", and "Invalid number specified in CHANGE
/// REFERENCE ABS" once when a new placement would not be finite (those elements keep theirs).
void change_reference_abs(const char* structure, const char* ref_name, int32_t id, const Point& position,
                          double angle, double scale);
/// Moves the REF elements that name ref_name (and have the id, or any for -1; ref_name "" for
/// every REF element) in the structure ("" for every structure) by offset, turns them by
/// angle_change about their placed origin and multiplies their scale by scale_factor. Refuses
/// "Structure in CHANGE REFERENCE REL not exist", and "Invalid number specified in CHANGE
/// REFERENCE REL" once when a new placement would not be finite (those elements keep theirs).
void change_reference_rel(const char* structure, const char* ref_name, int32_t id, const Point& offset,
                          double angle_change, double scale_factor);

/// Carries every element of the structure whose id is among ids[0..count-1] through the
/// transform, which must move, turn, scale uniformly or mirror, and redraws them; each keeps
/// its id, its kind and its place in the drawing order. Each kind is carried exactly: a mirror
/// flips an arc's sweep and a rectangle's, ellipse's or arrow's angle; a text keeps its letters
/// readable, its box mirrored and its reading direction the one of ±the mirrored baseline
/// nearer to its own; a bitmap text (mode 0) and a marker move with the point they stand on and
/// keep their size on the screen; a stroke text of a mode other than 1 becomes mode 1 once it is
/// turned. Gives how many elements changed. Refuses "Structure in TRANSFORM ELEMENTS does not
/// exist", "Ids in TRANSFORM ELEMENTS are missing", "Transform in TRANSFORM ELEMENTS is not a
/// move, turn, uniform scale or mirror" and "Invalid number specified in TRANSFORM ELEMENTS"
/// (a result that is not finite, or a size that would become 0), changing nothing and giving 0.
int32_t transform_elements(const char* structure, int32_t count, const int32_t* ids, const Transform& transform);
/// Adds copies of the structure's elements whose id is among ids[0..count-1], carried through
/// the transform as transform_elements() carries them (IDENTITY_TRANSFORM copies them in
/// place), at the end of their class lists in the order of the originals; the copies of the
/// elements with ids[k] take the id first_id + k. Gives how many copies were added. Refuses as
/// transform_elements() does ("... in COPY ELEMENTS"), and "Ids in COPY ELEMENTS would pass the
/// largest id" when first_id + count - 1 does not fit.
int32_t copy_elements(const char* structure, int32_t count, const int32_t* ids, const Transform& transform,
                      int32_t first_id);
/// Erases and deletes every element of the structure whose id is among ids[0..count-1], in one
/// pass; gives how many. Refuses "Structure in DELETE ELEMENTS does not exist" and "Ids in
/// DELETE ELEMENTS are missing".
int32_t delete_elements(const char* structure, int32_t count, const int32_t* ids);
/// Replaces, for each of bodies[0..count-1], the first element in the drawing order of the
/// structure that holds its id with it, header and all (as draw_element() stores an element),
/// at the same place in its class list, and redraws them; gives how many. Refuses "Structure in
/// REPLACE ELEMENTS does not exist", "Elements in REPLACE ELEMENTS are missing", "Invalid
/// element specified in REPLACE ELEMENTS" (as draw_element() refuses one), "Element in REPLACE
/// ELEMENTS does not exist" (no element holds an id) and "Element in REPLACE ELEMENTS would
/// change its class", changing nothing and giving 0.
int32_t replace_elements(const char* structure, int32_t count, const ElementBody* bodies);
/// Breaks the structure's elements whose id is among ids[0..count-1] into their parts, which
/// take the ids first_id, first_id + 1, ... in order and go at the end of their class lists: a
/// reference into copies of the elements of the structure it places (references inside it stay
/// references), placed as it showed them; a polyline into its segments as lines (and its
/// markers, if it has any); a rectangle into its sides as lines and its rounded corners as
/// arcs. The parts take the header of what they come from (a reference's parts their own), all
/// hollow. Other elements, and references to structures that do not exist, are left as they
/// are. Gives how many parts were made. Refuses "Structure in EXPLODE ELEMENTS does not exist",
/// "Ids in EXPLODE ELEMENTS are missing", "Reference in EXPLODE ELEMENTS is not placed by a
/// move, turn, uniform scale or mirror" and "Ids in EXPLODE ELEMENTS would pass the largest id",
/// changing nothing and giving 0.
int32_t explode_elements(const char* structure, int32_t count, const int32_t* ids, int32_t first_id);

/// The transform that moves by offset.
Transform translation(const Point& offset);
/// The transform that turns by angle degrees counter-clockwise about centre; a multiple of 90
/// degrees turns exactly.
Transform rotation_about(const Point& centre, double angle);
/// The transform that scales by factor about base.
Transform scaling_about(const Point& base, double factor);
/// The transform that mirrors about the line through p and q; the identity when p and q are
/// the same point.
Transform mirror_about(const Point& p, const Point& q);

/// Calls handler (nullptr: none) with every change of a stored element of the current instance
/// as it is made: each element an operation adds, deletes, empties away or changes, in the order
/// made, the place told as it is at that moment (for a deletion, just before it). Elements
/// released with their structure (delete_structure(), delete_all_structures(),
/// close_graphics()) are not told. The change and its bodies are valid only during the call; a
/// handler must not call Pictor.
void set_change_handler(ChangeHandler handler, void* context = nullptr);
/// Plays changes[0..count-1] back, last first, each undone: what was added is deleted, what was
/// deleted is stored again at its place, what was changed is changed back, each with its id and
/// place as it had them; the screen follows. The store must be as the changes left it (as it is
/// when they are undone in the reverse of the order they were told, and redone in that order).
/// Gives how many were undone; stops at one that does not fit the store, refusing "Element in
/// UNDO ELEMENT CHANGES does not exist" (or "Structure in UNDO ELEMENT CHANGES does not exist").
int32_t undo_element_changes(int32_t count, const ElementChange* changes);
/// Plays changes[0..count-1] again, first first, as they were made, onto the store as their
/// undo left it. Refuses as undo_element_changes() does ("... in REDO ELEMENT CHANGES").
int32_t redo_element_changes(int32_t count, const ElementChange* changes);

/// The screen Pictor draws on (after open_graphics()).
void inquire_display(DeviceInfo& info);
/// The current attributes.
void inquire_attributes(AttributeState& attributes);
/// The prompt's position and colours (see set_prompt()).
void inquire_prompt(Point& position, int16_t& prompt_color, int16_t& erase_color);
/// 1 when the structure exists, else 0 (nothing logged).
int16_t structure_exists(const char* name);
/// 1 when the view exists, else 0 (nothing logged).
int16_t view_exists(const char* name);
/// The open structure's name into `name` (NAME_SIZE characters) and 1, or 0 when none is open.
int16_t inquire_open_structure(char* name);
/// inquire_open_structure() into a std::string.
int16_t inquire_open_structure(std::string& name);
/// The structure's visibility (ON or OFF) and 1, or 0 after "Structure in INQUIRE STRUCTURE
/// VISIBILITY does not exist".
int16_t inquire_structure_visibility(const char* name, int16_t& on_off);
/// The view's background colour and border and 1, or 0 after "View in INQUIRE VIEW
/// ATTRIBUTES does not exist".
int16_t inquire_view_attributes(const char* name, int16_t& background, int16_t& border);
/// Whether the view shows the ElementClass (ON or OFF) and 1, or 0 after "View in INQUIRE
/// CLASS VISIBILITY does not exist" or "Invalid class specified in INQUIRE CLASS VISIBILITY".
int16_t inquire_class_visibility(const char* name, int16_t element_class, int16_t& on_off);
/// The view's viewport (NDC) and window (world) corners, lower left then upper right, and 1, or
/// 0 after "View in INQUIRE VIEW TRANSFORMATION does not exist".
int16_t inquire_view_transformation(const char* name, Point& viewport_min, Point& viewport_max, Point& window_min,
                                    Point& window_max);
/// The box, in the structure's own world units, around everything it draws, the structures it
/// places through references included (markers and bitmap texts count as the points they stand
/// on), lower left then upper right, and 1; 0 when it draws nothing, and 0 after "Structure in
/// INQUIRE STRUCTURE EXTENTS does not exist". Visibility switches are not consulted.
int16_t inquire_structure_extents(const char* name, Point& lower_left, Point& upper_right);
/// Walks the structures, newest first: mode 0 gives the first name, mode 1 the next, into
/// `name` (NAME_SIZE characters), with 1; 0 at the end, and 0 once the list has changed since
/// the walk began. Every walk refuses mode 1 before a mode 0 with "Incorrect use of INQUIRE
/// STRUCTURES" (or the walk's own name).
int16_t inquire_structures(int16_t mode, char* name);
/// inquire_structures() into a std::string.
int16_t inquire_structures(int16_t mode, std::string& name);
/// Walks the views, newest first, as inquire_structures() does.
int16_t inquire_views(int16_t mode, char* name);
/// inquire_views() into a std::string.
int16_t inquire_views(int16_t mode, std::string& name);
/// Walks the structures posted to the view (named in mode 0) as inquire_structures() does;
/// mode 0 refuses "View in INQUIRE STRUCTURES POSTED TO VIEW does not exist".
int16_t inquire_structures_posted_to_view(int16_t mode, const char* view, char* name);
/// inquire_structures_posted_to_view() into a std::string.
int16_t inquire_structures_posted_to_view(int16_t mode, const char* view, std::string& name);
/// Walks the path of the last pick, the hit element first and then the REF elements outwards,
/// as inquire_structures() does. The path lasts until the next request_input().
int16_t inquire_pick_list(int16_t mode, PickEntry& entry);
/// Walks the elements of the structure in the order they are drawn: the geometry class, then
/// the notes, then the references, each in the order of its adding, as inquire_structures()
/// does; the walk also ends once the structure has changed. Each structure has a walk of its
/// own, named in both modes, so walks through two structures go on side by side. `element` is
/// a copy whose point array, if any, is the stored element's: valid until that element is
/// deleted. Refuses "Structure in INQUIRE ELEMENTS does not exist".
int16_t inquire_elements(int16_t mode, const char* structure, ElementBody& element);
/// How many elements each ElementClass of the structure holds, into counts[0..2], and in
/// `removals` a count that grows whenever any stored element of any structure is deleted or
/// emptied away: a caller that sees the same count again knows that elements were only added
/// since. Refuses "Structure in INQUIRE ELEMENT COUNTS does not exist".
int16_t inquire_element_counts(const char* structure, int32_t counts[3], uint32_t& removals);
/// The element at `index` of one class list of the structure: 0 the first, 1 the next, and
/// from the end -1 the last, -2 the one before; reached from that end. 0 when there is no
/// such element; refuses "Structure in INQUIRE ELEMENT does not exist". The copy's point
/// array is the stored element's, as with inquire_elements().
int16_t inquire_element(const char* structure, int16_t element_class, int32_t index, ElementBody& element);

/// Writes a readable listing of every view, with its posted structures, and of every structure
/// with its elements into the error log.
void dump_database();

/// Writes a drawing file of the structure and of every structure it reaches through references,
/// each before its use; true when the file was written. Refuses "Structure in SAVE STRUCTURE
/// does not exist", "Structure referenced in SAVE STRUCTURE does not exist", "Structure in SAVE
/// STRUCTURE is referenced from within itself" (a cycle of references, which no file could be
/// read back with) and "File in SAVE STRUCTURE cannot be written" (with the system's reason,
/// also left in errno); an element that is not finite is left out and logged.
bool save_structure(const char* structure, const char* path);
/// Reads a drawing file: the elements of its last structure are added to the named structure
/// (made when missing), and a reference to the last structure means that one. The file's other
/// structures become new structures; one whose name is taken is the structure of that name when
/// that holds the same elements, and is otherwise read under a new name ("NAME~1"), logged as
/// "Structure in LOAD STRUCTURE already exists and is read as". The element id goes on after
/// the largest read. Only a regular file is read, of any size up to the machine's memory ("File in
/// LOAD STRUCTURE is too large" beyond it, or when the memory left cannot hold the drawing), so
/// every drawing that could be saved opens again; a file that is no drawing is refused at its
/// first line, before the rest is read. Gives 1, or 0 when the file
/// cannot be read whole (a reference that leads back to its own structure among the reasons);
/// then nothing is added and the reason is logged with the file's name and line.
int16_t load_structure(const char* structure, const char* path);
/// Writes what the view shows, in its window, as SVG; true when the file was written. Refuses
/// "View in EXPORT VIEW SVG does not exist", "Window of the view in EXPORT VIEW SVG is not
/// finite", "Drawing in EXPORT VIEW SVG places too much to be written whole" (references that
/// multiply past the redraw's budget; a structure's own elements never count) and "File in
/// EXPORT VIEW SVG cannot be written". Every file written replaces the old
/// one only once it is complete, through symbolic links and keeping the old file's mode; only a
/// regular file is replaced.
bool export_view_svg(const char* view, const char* path);
/// Writes the structure as an ASCII DXF file (version 2000) in world units: its elements in
/// model space and every structure it reaches through references as a block, placed by
/// INSERTs. Lines, circles, arcs and ellipses are themselves, rectangles and arrows closed
/// polylines (rounded corners as arcs), Bezier curves and B-splines splines, texts TEXT and
/// markers blocks of their shape; colours are the colour numbers of the sixteen colours, line
/// styles linetypes and widths lineweights. Fills are not written. Gives true, or false after
/// "Structure in EXPORT STRUCTURE DXF does not exist", "Structure referenced in EXPORT STRUCTURE
/// DXF does not exist" or "File in EXPORT STRUCTURE DXF cannot be written".
bool export_structure_dxf(const char* structure, const char* path);
/// Writes the structure and what it references as SVG: the whole drawing, its viewBox the
/// drawing's extents in world units (a little wider, for markers and line widths), one world
/// unit as long across as up, on a white background or, when transparent, on none. It is drawn
/// as on a colour screen (but white, drawn black as on paper) 640 pixels across the drawing's
/// larger side: widths, dash patterns
/// and bitmap texts in those pixels, markers 0.008 of that side from their centre. Gives true,
/// or false after "Structure in EXPORT STRUCTURE SVG does not exist", "Drawing in EXPORT
/// STRUCTURE SVG places too much to be written whole" (as export_view_svg() says) or "File in
/// EXPORT STRUCTURE SVG cannot be written".
bool export_structure_svg(const char* structure, const char* path, bool transparent);
/// Reads an ASCII DXF file (versions 12 to 2018): the entities of its model space are added to
/// the named structure (made when missing), and each block they place becomes a new structure
/// (named after the block, made unique) placed by references. Lines, circles, arcs, ellipses,
/// points, polylines, splines (uniform cubic ones and Beziers by their control points, others
/// as polylines close to them), texts, multiline texts as plain text, solids and block inserts
/// are read; what cannot be shown (hatches, dimensions, solids in space, images, ...) is left
/// out and counted by kind in one message, "Entities in IMPORT STRUCTURE DXF that cannot be
/// shown are left out:", and in *left_out when given. Gives 1, or 0 when the file cannot be read
/// whole; then nothing is added and the reason is logged with the file's name and line. Only a
/// regular file is read, up to the machine's memory, as load_structure() reads ("File in IMPORT
/// STRUCTURE DXF is not a regular file", "... is too large"). Writers' quirks are read past (a
/// byte-order mark, header variables after the header's ENDSEC, no EOF), as are whole numbers
/// out of their range (brought into it), and a placement of a block inside itself is left out
/// and counted; what was read past is logged last, "File in IMPORT STRUCTURE DXF was read past
/// its faults:" with the list, so that last_error() gives it. A file written by
/// export_structure_dxf() comes back as the elements it was written from, whatever their size,
/// as long as no other program has changed their entities.
int16_t import_structure_dxf(const char* structure, const char* path, int32_t* left_out = nullptr);

}  // namespace pictor
