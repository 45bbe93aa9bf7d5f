// TOxaExAnim: shows the frames of an animation hanging directly under the
// root, at its own position and with its own play position.
#include <algorithm>
#include <cstdint>

#include "scene/anim.h"
#include "scene/db.h"

namespace oxa {

TOxaAnim* TOxaExAnim::Referenced() const {
  if (anim_ != nullptr || Root() == nullptr) return anim_;
  for (const auto& child : Root()->Children()) {
    if (child->key == ob_anim && child->Is(ClassId::kAnim)) {
      anim_ = static_cast<TOxaAnim*>(child.get());
      break;
    }
  }
  return anim_;
}

void TOxaExAnim::SetObAnim(std::int32_t key_value) {
  ob_anim = key_value;
  anim_ = nullptr;
}

void TOxaExAnim::SetFramePos(std::int64_t v) {
  const TOxaAnim* anim = Referenced();
  if (anim != nullptr && v >= anim->FrameCount()) {
    pos = rep ? 0 : anim->FrameCount() - 1;
  } else {
    pos = static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  }
}

int TOxaExAnim::GetSizeX() const {
  const TOxaAnim* anim = Referenced();
  return anim ? anim->GetSizeX() : 0;
}

int TOxaExAnim::GetSizeY() const {
  const TOxaAnim* anim = Referenced();
  return anim ? anim->GetSizeY() : 0;
}

// Plays on also while hidden; without Rep it rests on the last frame and
// stays active.
void TOxaExAnim::Process() {
  Referenced();
  if (active && pos >= 0) SetFramePos(std::int64_t{pos} + 1);
  TOxaElement::Process();
}

// The referenced animation loads its pictures and builds its frames itself,
// as a child of the root.
void TOxaExAnim::LoadResources() {
  if (resources_loaded) return;
  TOxaElement::LoadResources();
  Referenced();
}

void TOxaExAnim::ReloadResources() {
  TOxaElement::ReloadResources();
  Referenced();
}

}  // namespace oxa
