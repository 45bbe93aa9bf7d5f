#include "scene/screen_change.h"

#include <vector>

#include "media/image_manager.h"
#include "media/sound_system.h"
#include "scene/db.h"
#include "scene/scene_access.h"
#include "scene/scene_frame.h"
#include "scene/screen.h"

namespace oxa {

namespace {

bool IsScreen(const TOxaElement* e) {
  return e != nullptr && e->Is(ClassId::kScreen);
}

void ForEachInTree(TOxaElement& top, void (*visit)(TOxaElement&)) {
  // Iterative: trees from files can be deep.
  std::vector<TOxaElement*> stack{&top};
  while (!stack.empty()) {
    TOxaElement* e = stack.back();
    stack.pop_back();
    visit(*e);
    for (const auto& child : e->Children()) stack.push_back(child.get());
  }
}

void ClearResourcesLoaded(TOxaDB& root) {
  ForEachInTree(root, [](TOxaElement& e) { e.resources_loaded = false; });
}

void FreeStars(TOxaDB& root) {
  root.stars.Clear();
}

}  // namespace

TOxaElement* TargetScreen(const TOxaDB& root) {
  // Only trusted while it is still one of the root's screens.
  TOxaElement* target = root.Context().screen_change.target;
  if (target == nullptr) return nullptr;
  for (const auto& child : root.Children()) {
    if (child.get() == target) return target;
  }
  return nullptr;
}

void BeginScreenChange(TOxaDB& root, TOxaElement* target, std::span<TOxaElement* const> also_load) {
  if (!IsScreen(target)) return;
  GameContext& context = root.Context();
  ImageManager* images = context.images;
  FreeStars(root);
  root.globals.focused_text = nullptr;
  if (images != nullptr) {
    images->SetImForLoadCount(0);
    images->SetImForLoadPos(0);
    // Pictures loaded from here on redraw the loading screen.
    images->SetLoadProgress([&root] { LoadProgress(root); });
  }
  root.globals.loading_mode = true;
  if (images != nullptr) images->ResetUseCounts();
  ClearResourcesLoaded(root);
  for (const auto& child : root.Children()) {
    if (!IsScreen(child.get())) continue;
    auto* screen = static_cast<TOxaScreen*>(child.get());
    screen->load_on_switch = screen->allways_load;
    if (screen->allways_load) screen->LoadResources();
  }
  // The coming screens' pictures are only registered and counted now.
  if (images != nullptr) images->SetImmediateLoading(false);
  context.screen_change.target = target;
  target->load_on_switch = true;
  target->LoadResources();
  if (TOxaElement* loading = root.FindByKey(root.loading_screen)) loading->Init();
  for (TOxaElement* screen : also_load) {
    if (screen == nullptr) continue;
    screen->load_on_switch = true;
    screen->LoadResources();
  }
  if (images != nullptr) images->SetImmediateLoading(true);
  context.hooks.ResetTimer();
}

void TOxaDB::FinishScreenChange() {
  // A frame of the state before the change, drawn but not shown.
  if (Canvas* canvas = SceneCanvas(*this)) {
    canvas->Clear(0);
    DrawSceneFrame(*this);
  }
  if (!globals.loading_mode) return;
  if (TOxaElement* hovered = globals.hovered) hovered->MouseOut();
  globals.hovered = nullptr;
  globals.mouse_down = false;

  GameContext& context = Context();
  ImageManager* images = context.images;
  if (images != nullptr) images->ResetUseCounts();
  ClearResourcesLoaded(*this);
  if (images != nullptr) {
    TOxaIm* particles = images->RequestImage("particles.bmp", false);
    if (auto& give = context.hooks.set_particle_texture) give(particles);
    // One more step than pictures, so the bar never looks full too early.
    images->SetImForLoadCount(images->ImForLoadCount() + 1);
    images->SetImForLoadPos(0);
  }
  globals.current_screen = nullptr;
  // By index: a progress hook may run scripts while pictures load.
  for (size_t i = 0; i < Children().size(); ++i) {
    TOxaElement* child = Children()[i].get();
    if (child->load_on_switch) child->LoadResources();
  }
  globals.current_screen = TargetScreen(*this);
  if (SoundSystem* sound = context.sound) sound->StopMusic();
  if (globals.current_screen != nullptr) globals.current_screen->Show();
  if (images != nullptr) images->UnloadUnreferenced();
  context.hooks.ResetTimer();
}

void FastScreenChange(TOxaDB& root, TOxaElement* target, std::span<TOxaElement* const> also_load) {
  if (!IsScreen(target)) return;
  root.globals.current_screen = target;
  FreeStars(root);
  target->LoadResources();
  for (TOxaElement* screen : also_load) {
    if (screen != nullptr) screen->LoadResources();
  }
  target->Show();
  root.Context().hooks.ResetTimer();
}

void LoadProgress(TOxaDB& root) {
  // A picture loaded while a progress frame draws would nest frames
  // inside frames; the outer frame shows the progress anyway.
  bool& drawing = root.Context().screen_change.drawing_progress;
  if (drawing) return;
  drawing = true;
  if (HookRunner* runner = root.Runner()) {
    runner->RunHook(root, Hook::kLoadImProcess, "LIProcess", false);
  }
  if (Canvas* canvas = SceneCanvas(root)) {
    canvas->Clear(0);
    DrawSceneFrame(root);
    canvas->Present();
  }
  drawing = false;
}

}  // namespace oxa
