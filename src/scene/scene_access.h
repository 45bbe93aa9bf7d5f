// Where scene elements find the canvas and the picture registry while they
// draw and load: the root's canvas when the shell gave it one, else the
// published services (tests and tools publish their own).
#pragma once

#include "media/image_manager.h"
#include "platform/canvas.h"
#include "scene/db.h"
#include "scene/services.h"

namespace oxa {

inline Canvas* SceneCanvas(const TOxaElement& element) {
  if (element.Root() != nullptr && element.Root()->canvas != nullptr) return element.Root()->canvas;
  return GlobalServices().canvas;
}

inline ImageManager* SceneImages() {
  return GlobalServices().images;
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
