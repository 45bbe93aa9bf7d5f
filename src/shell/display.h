// Where frames go: a real window with a GPU renderer, or an offscreen frame
// for --headless runs. Both hand out the same canvas implementation.
#pragma once

#include <memory>
#include <string>

#include "platform/canvas.h"

namespace oxa {

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

class Display {
 public:
  virtual ~Display() = default;
  virtual Canvas& GetCanvas() = 0;
  virtual bool Windowed() const = 0;
  // Switches the display mode; textures are rebuilt by the caller.
  virtual void SetWindowed(bool windowed) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void Present() = 0;
  // Turns a pointer position in the window into game pixels (the picture
  // may be scaled and letterboxed). Offscreen frames are game pixels already.
  virtual void MapPointer(int& x, int& y) const {
    (void)x;
    (void)y;
  }
  // After the graphics device was lost: every texture is made again.
  virtual void RecoverLostDevice() {}
  // The window lost or changed what it shows (exposed, resized): the next
  // frame is shown even if it is the same as the last one.
  virtual void ForgetShownFrame() {}
};

// Offscreen 1024 x 768 frame; needs no display server.
std::unique_ptr<Display> CreateHeadlessDisplay();
// A centred 1024 x 768 window (full screen: the desktop, the picture scaled
// to fit); nullptr (with the reason) when none can be made.
std::unique_ptr<Display> CreateWindowDisplay(std::string& error);

}  // namespace oxa
