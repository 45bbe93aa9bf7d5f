// Where scene elements find the canvas and the picture registry while they
// draw and load: their root's game context. An element outside any tree has
// neither.
#pragma once

#include "media/image_manager.h"
#include "platform/canvas.h"
#include "scene/db.h"

namespace oxa {

inline GameContext* ContextOf(const TOxaElement& element) {
  return element.Root() != nullptr ? &element.Root()->Context() : nullptr;
}

inline Canvas* SceneCanvas(const TOxaElement& element) {
  GameContext* context = ContextOf(element);
  return context != nullptr ? context->canvas : nullptr;
}

inline ImageManager* SceneImages(const TOxaElement& element) {
  GameContext* context = ContextOf(element);
  return context != nullptr ? context->images : nullptr;
}

// True when the record holds a loaded picture.
inline bool HasPicture(const TOxaIm* record) {
  return record != nullptr && record->Picture != kNoImage;
}

// The hit-test gate every element shares: hidden elements take part only
// with MousedNotVis, visible ones only with MousedVis.
inline bool PassesMouseGate(const TOxaElement& e) {
  return (e.vis || e.moused_not_vis) && !(e.vis && !e.moused_vis);
}

}  // namespace oxa
