/*
 * Resolves an element's background name to a picture through the scene's image manager, and gives
 * back the name ImBack should read.
 */
#include "scene/background.h"

#include "media/image_manager.h"
#include "scene/scene_access.h"

namespace oxa {

void SetBackground(const TOxaElement& owner, const std::string& name, TOxaIm*& background, std::int32_t& size_x,
                   std::int32_t& size_y) {
  ImageManager* images = SceneImages(owner);
  if (images == nullptr) return;
  background = name.empty() ? nullptr : images->RequestImage(name, false);
  // Only a picture that HasPicture accepts overwrites the size; otherwise the element keeps its
  // previous size_x and size_y.
  if (HasPicture(background)) {
    size_x = images->FrameWidth(background);
    size_y = images->FrameHeight(background);
  }
}

std::string BackgroundName(const TOxaIm* background, const std::string& written) {
  return background != nullptr ? background->Name : written;
}

}  // namespace oxa
