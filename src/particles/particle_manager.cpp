/*
 * Requests the shared particle texture from the image manager and builds a manager holding it;
 * without an image manager the texture stays unset.
 */
#include "particles/particle_manager.h"

#include "media/image_manager.h"

namespace oxa {

void TXParticleManager::RequestTexture(ImageManager& images, bool keep) {
  record_ = images.RequestImage(kParticleTextureName, keep);
}

std::unique_ptr<TXParticleManager> CreateParticleManager(Canvas& canvas, ImageManager* images) {
  auto manager = std::make_unique<TXParticleManager>(canvas);
  if (images != nullptr) manager->RequestTexture(*images, true);
  return manager;
}

}  // namespace oxa
