#include <SDL.h>

#include "platform/letterbox.h"
#include "platform/sdl_canvas.h"
#include "shell/display.h"
#include "shell/window_manager.h"

namespace oxa {

namespace {

constexpr const char* kPlayerName = "oxaplay";  // the title until a game names the window

class WindowDisplay : public Display {
 public:
  WindowDisplay(SDL_Window* window, std::unique_ptr<SdlCanvas> canvas)
      : window_(window), canvas_(std::move(canvas)) {}
  ~WindowDisplay() override {
    canvas_.reset();
    SDL_DestroyWindow(window_);
  }
  Canvas& GetCanvas() override { return *canvas_; }
  bool Windowed() const override { return windowed_; }
  void SetWindowed(bool windowed) override {
    windowed_ = windowed;
    canvas_->ForgetShownFrame();
    if (windowed) {
      ShowWindowed();
    } else {
      ShowFullScreen();
    }
  }
  void SetTitle(const std::string& title) override {
    SDL_SetWindowTitle(window_, title.empty() ? kPlayerName : title.c_str());
  }
  // The window appears with its first frame, when the game has been loaded
  // and has named it; while loading it stays hidden rather than show a
  // blank window under a passing name.
  void Present() override {
    if (!shown_) SDL_ShowWindow(window_);
    shown_ = true;
    canvas_->Present();
  }
  void RecoverLostDevice() override { canvas_->RecreateRenderer(); }
  void ForgetShownFrame() override { canvas_->ForgetShownFrame(); }
  void MapPointer(int& x, int& y) const override {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const PointI p = AreaToPicture(LetterboxRect(w, h, kScreenWidth, kScreenHeight), kScreenWidth,
                                   kScreenHeight, x, y);
    x = p.x;
    y = p.y;
  }

 private:
  // Full screen covers the whole desktop at its own resolution: the display
  // mode never changes, the picture is scaled to fit. A window manager is
  // asked for it (it alone knows when its decorations are gone, so moving the
  // window by hand races it and leaves the picture shifted); without one the
  // window is made a borderless top-most window over the desktop by hand.
  void ShowFullScreen() {
    if (WindowManagerRuns(window_)) {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (index >= 0) SDL_GetDisplayBounds(index, &bounds);
    SDL_SetWindowResizable(window_, SDL_FALSE);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowAlwaysOnTop(window_, SDL_TRUE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
  }
  // A bordered window with caption of the picture's size, centred; the
  // player may resize it, the picture follows letterboxed.
  void ShowWindowed() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowAlwaysOnTop(window_, SDL_FALSE);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, kScreenWidth, kScreenHeight);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  SDL_Window* window_;
  std::unique_ptr<SdlCanvas> canvas_;
  bool windowed_ = true;
  bool shown_ = false;
};

}  // namespace

std::unique_ptr<Display> CreateWindowDisplay(std::string& error) {
  SDL_Window* window =
      SDL_CreateWindow(kPlayerName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                       kScreenHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  auto canvas = CreateWindowCanvas(window, kScreenWidth, kScreenHeight);
  if (!canvas) {
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_ShowCursor(SDL_DISABLE);  // games draw their own cursor element
  return std::make_unique<WindowDisplay>(window, std::move(canvas));
}

}  // namespace oxa
