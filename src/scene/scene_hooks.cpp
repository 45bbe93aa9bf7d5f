/*
 * Holds one SceneHooks, created on the first call and shared by every caller.
 */
#include "scene/scene_hooks.h"

namespace oxa {

SceneHooks& GlobalSceneHooks() {
  static SceneHooks hooks;
  return hooks;
}

}  // namespace oxa
