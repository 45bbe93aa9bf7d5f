// TXParticleManager: what all particle systems of a game share, the canvas
// and the particle texture "particles.bmp". The root database owns one.
#pragma once

#include <memory>

#include "media/image_manager.h"
#include "platform/canvas.h"

namespace oxa {

class ImageManager;

inline constexpr const char* kParticleTextureName = "particles.bmp";

class TXParticleManager {
 public:
  explicit TXParticleManager(Canvas& canvas) : canvas_(canvas) {}

  // Takes the picture of "particles.bmp" from the image manager (kept
  // loaded when `keep`); none when it cannot be found.
  void RequestTexture(ImageManager& images, bool keep);

  Canvas& GetCanvas() const { return canvas_; }
  // The picture of the texture record as it is now: records outlive the
  // pictures they hold (a window-mode switch reloads every picture).
  ImageId Texture() const { return record_ != nullptr ? record_->Picture : texture_; }
  void SetTextureRecord(const TOxaIm* record) { record_ = record; }
  void SetTexture(ImageId texture) {
    record_ = nullptr;
    texture_ = texture;
  }

 private:
  Canvas& canvas_;
  const TOxaIm* record_ = nullptr;
  ImageId texture_ = kNoImage;
};

// A manager for `canvas` with "particles.bmp" requested as persistent
// (when there is an image manager).
std::unique_ptr<TXParticleManager> CreateParticleManager(Canvas& canvas, ImageManager* images);

}  // namespace oxa
