// The SDL2 window: the decoded screen shown in true proportions (or at 4:3), the host mouse and
// keyboard as the virtual ones, waiting on the event queue while the program polls.
#include "qv/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>

#include "qv/platform.hpp"
#include "platform/shown_screen.hpp"
#include "platform/virtual_pc.hpp"

namespace qv::platform {

namespace {

constexpr Uint32 FRAME_MS = 16;  // at most about 60 presents a second
constexpr Uint32 POLL_WAIT_MS = 10;

class Window final : public InputFeed {
 public:
  Window(int scale, Aspect aspect) : scale_(scale), aspect_(aspect) {}
  ~Window() override;
  bool open();

  void polled(Device device) override;
  void clock_read() override;
  void wait(int64_t milliseconds) override;
  // Shows the screen and notices a close while a script drives the program.
  void refresh();

 private:
  void receive(const SDL_Event& e);
  bool pump(bool take_input);
  void apply(const SDL_Event& e);
  void present(bool force);
  void to_screen(int wx, int wy);

  int scale_;
  Aspect aspect_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_w_ = 0;
  int texture_h_ = 0;
  uint64_t shown_generation_ = ~uint64_t{0};
  Uint32 last_present_ = 0;
  int buttons_ = 0;
  int mouse_x_ = 0;
  int mouse_y_ = 0;
  int pointer_ = -1;  // host pointer: -1 unknown, 0 hidden, 1 shown
  std::string shown_title_ = "QV";
  std::deque<SDL_Event> backlog_;
  bool change_unread_ = false;  // the buttons changed and no mouse read has seen it yet
  int key_tests_since_change_ = 0;
};

Window::~Window() {
  if (machine().feed() == this) machine().set_feed(nullptr);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // The video subsystem stays up until the process ends: shutting it down unloads the X
  // libraries it opened, whose own allocations then look like leaks to the leak checker.
}

bool Window::open() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  // Without a display SDL falls back to windows nobody sees, and the program would wait on one
  // for ever; they serve only when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && driver &&
      (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    SDL_SetError("no display");
    return false;
  }
  const ShownSize size = shown_size(machine().screen(), aspect_, scale_);
  window_ = SDL_CreateWindow("QV", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.width, size.height, 0);
  if (!window_) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) return false;
  SDL_StartTextInput();
  present(true);
  return true;
}

bool is_mouse_event(const SDL_Event& e) {
  return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
         e.type == SDL_MOUSEWHEEL;
}

// A close ends the run at once and a change of the window redraws it; input waits its turn.
void Window::receive(const SDL_Event& e) {
  if (e.type == SDL_QUIT) end_run(0);
  if (e.type == SDL_WINDOWEVENT) {
    present(true);
  } else {
    backlog_.push_back(e);
  }
}

// Input is taken in order, but no mouse event after a change of the buttons until a mouse read
// has seen that change: a quick click reaches the program as a press on one read and a release
// on a later one, even when the poll that took the press in was a key test.
bool Window::pump(bool take_input) {
  for (SDL_Event e; SDL_PollEvent(&e);) receive(e);
  if (!take_input) {
    backlog_.clear();
    return false;
  }
  bool any = false;
  while (!backlog_.empty() && !(change_unread_ && is_mouse_event(backlog_.front()))) {
    apply(backlog_.front());
    backlog_.pop_front();
    any = true;
  }
  return any;
}

void Window::apply(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: to_screen(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 4;
      buttons_ = e.type == SDL_MOUSEBUTTONDOWN ? buttons_ | bit : buttons_ & ~bit;
      to_screen(e.button.x, e.button.y);
      change_unread_ = true;
      key_tests_since_change_ = 0;
      break;
    }
    case SDL_MOUSEWHEEL:
      // At the pointer's last position; up is away from the user whichever way the system turns.
      machine().turn_wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      break;
    case SDL_TEXTINPUT:
      for (const char* c = e.text.text; *c; ++c) {
        if (*c >= 32 && *c < 127) machine().push_key(*c);
      }
      break;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE: machine().push_key(8); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: machine().push_key(13); break;
        case SDLK_ESCAPE: machine().push_key(27); break;
        case SDLK_UP: machine().push_key(328); break;
        case SDLK_LEFT: machine().push_key(331); break;
        case SDLK_RIGHT: machine().push_key(333); break;
        case SDLK_DOWN: machine().push_key(336); break;
        default:
          if (e.key.keysym.sym >= SDLK_F1 && e.key.keysym.sym <= SDLK_F12) {
            machine().push_key(function_key(e.key.keysym.sym - SDLK_F1 + 1));
            break;
          }
          // Ctrl with a letter gives no text; the keyboard gives its control code.
          if ((e.key.keysym.mod & KMOD_CTRL) && e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z)
            machine().push_key(control_key(static_cast<char>(e.key.keysym.sym), e.key.keysym.mod & KMOD_SHIFT));
          break;
      }
      break;
    default: break;
  }
}

// Window pixels to the pixels of the current mode that show there.
void Window::to_screen(int wx, int wy) {
  const Screen s = machine().screen();
  int w = 1, h = 1;
  SDL_GetWindowSize(window_, &w, &h);
  if (s.width > 0 && s.height > 0) {
    mouse_x_ = screen_x(s, {w, h}, wx);
    mouse_y_ = screen_y(s, {w, h}, wy);
  }
  machine().set_mouse(mouse_x_, mouse_y_, buttons_);
}

void Window::polled(Device device) {
  // A program that tests the keyboard twice without reading the mouse does not read it now
  // (a request for a text alone): the click is lost, the input behind it goes on.
  if (device == Device::keyboard && change_unread_ && ++key_tests_since_change_ >= 2) change_unread_ = false;
  if (!pump(true) && backlog_.empty() && !machine().keys_queued()) {
    // Nothing to give the program: sleep on the event queue instead of spinning.
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, POLL_WAIT_MS)) {
      receive(e);
      pump(true);
    }
  }
  present(false);
  // The mouse read this poll answers sees the buttons as they are now.
  if (device == Device::mouse) change_unread_ = false;
}

void Window::clock_read() {
  // A busy wait on the clock: keep the screen live and give the core away between reads.
  pump(true);
  present(false);
  SDL_Delay(1);
}

// The window sleeps on its event queue until the time is up, a frame at a time, so that what
// was drawn before or meanwhile (a blink's erase) shows, and a close or an exposure is answered.
void Window::wait(int64_t milliseconds) {
  const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(milliseconds);
  for (Uint32 now = SDL_GetTicks(); !SDL_TICKS_PASSED(now, end); now = SDL_GetTicks()) {
    present(false);
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(std::min(end - now, FRAME_MS)))) receive(e);
  }
  present(false);
}

void Window::refresh() {
  pump(false);
  present(false);
}

void Window::present(bool force) {
  if (title() != shown_title_) {
    shown_title_ = title();
    SDL_SetWindowTitle(window_, shown_title_.c_str());
  }
  const int pointer = machine().mouse_pointer_shown() ? 1 : 0;
  if (pointer != pointer_) {
    SDL_ShowCursor(pointer ? SDL_ENABLE : SDL_DISABLE);
    pointer_ = pointer;
  }
  const Uint32 now = SDL_GetTicks();
  const bool changed = machine().screen_generation() != shown_generation_;
  if (!force && (!changed || now - last_present_ < FRAME_MS)) return;
  const Screen s = machine().screen();
  const ShownSize size = shown_size(s, aspect_, scale_);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != size.width || h != size.height) SDL_SetWindowSize(window_, size.width, size.height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (s.width > 0 && s.height > 0) {
    // Resampled here rather than by the renderer, so that the window shows what a screenshot
    // "as seen" holds and a pointer maps back to the pixel it is over.
    if (!texture_ || texture_w_ != size.width || texture_h_ != size.height) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, size.width,
                                   size.height);
      texture_w_ = size.width;
      texture_h_ = size.height;
    }
    const std::vector<uint8_t> rgb = shown_image(s, machine().rgb_image(), size);
    if (texture_ && SDL_UpdateTexture(texture_, nullptr, rgb.data(), size.width * 3) == 0) {
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    }
  }
  SDL_RenderPresent(renderer_);
  shown_generation_ = machine().screen_generation();
  last_present_ = now;
}

}  // namespace

int start_front_end(int argc, char** argv) {
  ProgramArguments none;
  return start_front_end(argc, argv, {}, none);
}

int start_front_end(int argc, char** argv, const ProgramSyntax& syntax, ProgramArguments& given) {
  FrontEndOptions options;
  if (const int status = parse_front_end_options(argc, argv, options, syntax); status >= 0) return status;
  given = options.program;
  if (options.headless) return install_front_end(options, nullptr, nullptr);
  auto window = std::make_unique<Window>(options.scale, options.aspect);
  if (!window->open()) {
    std::fprintf(stderr, "cannot open a window: %s (run it headless: --headless --script FILE)\n", SDL_GetError());
    return 1;
  }
  Window* shown = window.get();
  return install_front_end(options, std::move(window), [shown] { shown->refresh(); });
}

}  // namespace qv::platform
