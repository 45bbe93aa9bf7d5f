#include "scene/used_layers.h"

#include <algorithm>

#include "scene/class_table.h"
#include "scene/db.h"

namespace oxa {

namespace {
// Passes through one run of unused layers at most (keeping the parity, for blends that
// alternate). Each pass of the same pictures moves an 8-bit channel at least one step
// towards where the blend settles, or not at all once it is there: after 255 passes more
// change nothing. A few hundred sprites a frame are nothing to a graphics card.
constexpr std::int64_t kMaxIdlePasses = 256;
}  // namespace

void UsedLayers::Refresh(const TOxaDB& root) {
  layers_.clear();
  every_pass_ = false;
  // Iterative: a game file may nest deeply.
  std::vector<const TOxaElement*> todo{&root};
  while (!todo.empty()) {
    const TOxaElement* e = todo.back();
    todo.pop_back();
    layers_.push_back(e->order);
    every_pass_ = every_pass_ || e->Class().draws_in_every_pass;
    for (const auto& child : e->Children()) todo.push_back(child.get());
  }
  for (int i = 0; i < StarTable::kSlotCount; ++i) {
    const Star& star = root.stars.Slot(i);
    if (star.active) layers_.push_back(star.layer);
  }
  std::sort(layers_.begin(), layers_.end());
  layers_.erase(std::unique(layers_.begin(), layers_.end()), layers_.end());
  stale_ = false;
  stars_placed_ = root.stars.PlacedCount();
}

bool UsedLayers::Above(const TOxaDB& root, std::int64_t after, std::int32_t& layer) {
  if (stale_ || stars_placed_ != root.stars.PlacedCount()) Refresh(root);
  auto it = std::upper_bound(layers_.begin(), layers_.end(), after);
  if (it == layers_.end()) return false;
  layer = *it;
  return true;
}

bool UsedLayers::Below(const TOxaDB& root, std::int64_t before, std::int32_t& layer) {
  if (stale_ || stars_placed_ != root.stars.PlacedCount()) Refresh(root);
  auto it = std::lower_bound(layers_.begin(), layers_.end(), before);
  if (it == layers_.begin()) return false;
  layer = *--it;
  return true;
}

bool UsedLayers::SomeDrawInEveryPass(const TOxaDB& root) {
  if (stale_) Refresh(root);
  return every_pass_;
}

void ForEachDrawPass(TOxaDB& root, const std::function<void(std::int32_t)>& pass) {
  // The range is read afresh at each step: a hook run while drawing may widen it.
  std::int64_t done = std::int64_t{root.LayerMin()} - 1;
  while (true) {
    std::int32_t next = 0;
    const bool used = root.used_layers.Above(root, done, next) && next <= root.LayerMax();
    const std::int64_t end = used ? next : std::int64_t{root.LayerMax()} + 1;
    const std::int64_t idle = end - done - 1;
    if (idle > 0 && root.used_layers.SomeDrawInEveryPass(root)) {
      const std::int64_t passes = idle <= kMaxIdlePasses ? idle : kMaxIdlePasses + idle % 2;
      // Any layer of the run will do: nothing there has a pass of its own.
      for (std::int64_t i = 0; i < passes; ++i) pass(static_cast<std::int32_t>(end - 1));
    }
    if (!used) return;
    pass(next);
    done = next;
  }
}

TOxaElement* HitTestLayers(TOxaDB& root, TOxaElement& element, int x, int y) {
  std::int64_t done = std::int64_t{root.LayerMax()} + 1;
  std::int32_t layer = 0;
  while (root.used_layers.Below(root, done, layer) && layer >= root.LayerMin()) {
    if (TOxaElement* hit = element.HitTest(layer, x, y, 0, 0)) return hit;
    done = layer;
  }
  return nullptr;
}

}  // namespace oxa
