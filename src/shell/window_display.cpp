#include <SDL.h>

#include "platform/sdl_canvas.h"
#include "shell/display.h"

namespace oxa {

namespace {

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
    // Full screen is borderless over the whole desktop; the renderer keeps
    // drawing 1024 x 768 and scales it, so the game's coordinates hold.
    SDL_SetWindowFullscreen(window_, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (windowed) {
      SDL_SetWindowSize(window_, kScreenWidth, kScreenHeight);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  void SetTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }
  void Present() override { canvas_->Present(); }

 private:
  SDL_Window* window_;
  std::unique_ptr<SdlCanvas> canvas_;
  bool windowed_ = true;
};

}  // namespace

std::unique_ptr<Display> CreateWindowDisplay(std::string& error) {
  SDL_Window* window = SDL_CreateWindow("FormMain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kScreenWidth, kScreenHeight, SDL_WINDOW_SHOWN);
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
