/*
 * Provides the offscreen Display used by --headless runs: frames are drawn on an offscreen canvas
 * and never shown.
 */
#include "platform/sdl_canvas.h"
#include "shell/display.h"

namespace oxa {

namespace {

class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(std::unique_ptr<SdlCanvas> canvas) : canvas_(std::move(canvas)) {}
  Canvas& GetCanvas() override { return *canvas_; }
  bool Windowed() const override { return windowed_; }
  // Only the flag changes, so display-mode requests are remembered while nothing is switched.
  void SetWindowed(bool windowed) override { windowed_ = windowed; }
  void SetTitle(const std::string&) override {}
  void Present() override {}

 private:
  std::unique_ptr<SdlCanvas> canvas_;
  bool windowed_ = true;
};

}  // namespace

std::unique_ptr<Display> CreateHeadlessDisplay() {
  auto canvas = CreateOffscreenCanvas(kScreenWidth, kScreenHeight);
  // Null when the offscreen canvas cannot be made.
  if (!canvas) return nullptr;
  return std::make_unique<HeadlessDisplay>(std::move(canvas));
}

}  // namespace oxa
