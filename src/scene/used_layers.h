// The layers a frame draws and a mouse hit test visits. Elements draw themselves only in the
// pass of their own Order, so only the layers some element or star uses need a pass of their
// own; visiting every number of the root's range instead costs seconds per frame once one
// element has a large Order.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace oxa {

class TOxaDB;
class TOxaElement;

// The Order of every element of the tree and the layer of every placed star, kept sorted.
// Rebuilt on demand after an Order was written or a star placed; an element removed since
// leaves its layer behind, which costs one pass that draws nothing.
class UsedLayers {
 public:
  void MarkStale() { stale_ = true; }
  // The lowest used layer above `after` / the highest below `before`; false when none.
  bool Above(const TOxaDB& root, std::int64_t after, std::int32_t& layer);
  bool Below(const TOxaDB& root, std::int64_t before, std::int32_t& layer);
  // Some element of the tree draws in every pass, used layer or not (an image list).
  bool SomeDrawInEveryPass(const TOxaDB& root);

 private:
  void Refresh(const TOxaDB& root);

  std::vector<std::int32_t> layers_;
  bool every_pass_ = false;
  bool stale_ = true;
  std::uint64_t stars_placed_ = 0;  // the star table's count when last refreshed
};

// Calls `pass` for the layers of the root's range from the lowest up, as a frame draws
// them: once for each used layer. A run of unused layers draws only what draws in every
// pass (image lists), the same pictures each time; it is passed through as often as it has
// layers, up to a bound (used_layers.cpp).
void ForEachDrawPass(TOxaDB& root, const std::function<void(std::int32_t)>& pass);

// Hit-tests `element` on the used layers of the root's range from the highest down; the
// first element hit, or null.
TOxaElement* HitTestLayers(TOxaDB& root, TOxaElement& element, int x, int y);

}  // namespace oxa
