/*
 * Implements the behaviour every scene element shares: its place in the tree, its position, hit
 * testing, drawing, hook dispatch and property access. Each element owns its children through
 * unique_ptr in children_, so erasing one from its parent's list frees its whole subtree, while
 * parent_ and root_ are plain back pointers. Tree-wide passes such as Process, Show, Init and
 * resource loading run the element's own hook first and then recurse into the children in list
 * order through ForEachChild. Hooks go to the root context's HookRunner and are skipped when there
 * is no root or no runner.
 */
#include "scene/element.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "scene/class_table.h"
#include "scene/db.h"
#include "script/var_list.h"

namespace oxa {

HookRunner* TOxaElement::Runner() const {
  // An element with no root has no runner, so RunHook does nothing for it.
  return root_ != nullptr ? root_->Context().hook_runner : nullptr;
}

// Takes the parent's root and appends itself to the parent's children, which hands ownership to
// the parent; the parent must not be null.
TOxaElement::TOxaElement(TOxaElement* parent) : root_(parent->root_), parent_(parent) {
  parent->children_.emplace_back(this);
  // Virtual dispatch does not reach derived classes from here; SetVis of a
  // screen instance only matters once the instance is live.
  vis = true;
  moused_vis = true;
}

TOxaElement::TOxaElement(RootTag) {}

TOxaElement::~TOxaElement() = default;

std::string_view TOxaElement::ClassName() const {
  return Class().name;
}

bool TOxaElement::Is(ClassId id) const {
  return Class().id == id;
}

PropTable TOxaElement::Props() const {
  return Class().props;
}

int TOxaElement::Depth() const {
  int d = 0;
  // Counts ancestors, so the root is at depth 0 and its direct children at 1.
  for (const TOxaElement* e = parent_; e != nullptr; e = e->parent_) ++d;
  return d;
}

namespace {
// Own part of the drawing origin for a position anchored left/centre/right.
int Anchored(int pos, int anchor, int size) {
  // With pos 100 and size 40, centre gives 80 and right gives 60.
  if (anchor == phCenter) return pos - size / 2;
  if (anchor == phRight) return pos - size;
  return pos;
}
}  // namespace

int TOxaElement::GetAbsX() const {
  // The size is only asked for when the anchor needs it; adding the parent's absolute X
  // recursively makes the result relative to the root.
  const int own = Anchored(X(), AnchorHor(), AnchorHor() == phLeft ? 0 : GetSizeX());
  return parent_ ? own + parent_->GetAbsX() : own;
}

int TOxaElement::GetAbsY() const {
  const int own = Anchored(Y(), AnchorVert(), AnchorVert() == pvTop ? 0 : GetSizeY());
  return parent_ ? own + parent_->GetAbsY() : own;
}

TOxaElement* TOxaElement::HitTest(int layer, int x, int y, int margin, std::uint8_t threshold) {
  // A hidden element takes the mouse only with moused_not_vis, and a visible one only with
  // moused_vis.
  if ((!vis && !moused_not_vis) || (vis && !moused_vis)) return nullptr;
  // Children are tried last to first, so the one drawn on top wins. The point is shifted into this
  // element's coordinates before each try.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (TOxaElement* hit = (*it)->HitTest(layer, x - X(), y - Y(), margin, threshold)) return hit;
  }
  return nullptr;
}

void TOxaElement::Render(int layer, Argb colour, double ox, double oy) {
  // Resources are loaded lazily on the first draw.
  if (!resources_loaded) LoadResources();
  // Index loop: a hook run while drawing may not add children, but keep
  // the walk safe against the list changing under us.
  for (size_t i = 0; i < children_.size(); ++i) {
    TOxaElement* child = children_[i].get();
    // Children are offset by the unrounded rx and ry; a hidden child skips its whole subtree.
    if (child->vis) child->Render(layer, colour, ox + rx, oy + ry);
  }
}

void TOxaElement::RunHook(Hook hook, std::string_view event, bool capture_vars) {
  if (HookRunner* runner = Runner()) runner->RunHook(*this, hook, event, capture_vars);
}

void TOxaElement::ForEachChild(void (TOxaElement::*op)()) {
  for (size_t i = 0; i < children_.size(); ++i) (children_[i].get()->*op)();
}

void TOxaElement::Process() {
  // A hidden element without moused_not_vis stops processing for its whole subtree.
  if (!vis && !moused_not_vis) return;
  RunHook(Hook::kProcess, "Process");
  ForEachChild(&TOxaElement::Process);
}

void TOxaElement::Show() {
  RunHook(Hook::kShow, "Show");
  ForEachChild(&TOxaElement::Show);
}

void TOxaElement::Init() {
  RunHook(Hook::kInit, "Init", true);
  ForEachChild(&TOxaElement::Init);
}

void TOxaElement::InitPr() {
  RunHook(Hook::kInit, "InitPr", true);
  // Only this element runs the InitPr event; its children get the ordinary Init.
  ForEachChild(&TOxaElement::Init);
}

void TOxaElement::AfterLoad() {
  RunHook(Hook::kAfterLoad, "Load");
  ForEachChild(&TOxaElement::AfterLoad);
}

void TOxaElement::RewriteResourceProps() {
  for (const TOxaProp& p : Props()) {
    // Picture properties (names starting with IM) and FONT, matched case-insensitively, are
    // written back through their setters so that the setters load them.
    if (StartsWithIgnoreCase(p.name, "IM") || EqualsIgnoreCase(p.name, "FONT")) {
      p.set(*this, p.get(*this));
    }
  }
}

void TOxaElement::LoadResources() {
  // Setting the flag before the recursion makes later calls return at once.
  if (resources_loaded) return;
  RewriteResourceProps();
  resources_loaded = true;
  ForEachChild(&TOxaElement::LoadResources);
}

void TOxaElement::ReloadResources() {
  // Only elements that have loaded before rewrite their properties, but every child is still
  // visited.
  if (resources_loaded) RewriteResourceProps();
  ForEachChild(&TOxaElement::ReloadResources);
}

TOxaElement* TOxaElement::CreateChild(std::string_view class_name) {
  const TOxaClass* cls = FindClass(class_name);
  // Returns null for an unknown class, a class without a factory, or one not allowed under this
  // element's class.
  if (cls == nullptr || cls->create == nullptr || !cls->AllowsParent(Class().id)) return nullptr;
  return cls->create(this);
}

TOxaElement* TOxaElement::FindByKey(std::int32_t wanted) {
  // Iterative pre-order walk: trees from files can be deep.
  std::vector<TOxaElement*> stack{this};
  while (!stack.empty()) {
    TOxaElement* e = stack.back();
    stack.pop_back();
    if (e->key == wanted) return e;
    for (auto it = e->children_.rbegin(); it != e->children_.rend(); ++it) {
      stack.push_back(it->get());
    }
  }
  return nullptr;
}

void TOxaElement::MoveToFront() {
  if (!parent_) return;
  auto& list = parent_->children_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  if (it == list.end()) return;
  // The pointer is moved out before erase, so erasing the slot does not destroy the element.
  std::unique_ptr<TOxaElement> self = std::move(*it);
  list.erase(it);
  list.push_back(std::move(self));
}

void TOxaElement::Destroy(TOxaElement* element) {
  if (element == nullptr) return;
  if (TOxaElement* parent = element->parent_) {
    auto& list = parent->children_;
    auto it =
        std::find_if(list.begin(), list.end(), [element](auto& p) { return p.get() == element; });
    if (it != list.end()) {
      list.erase(it);  // frees the element
      return;
    }
  }
  // An element with no parent, or one missing from its parent's list, is deleted directly.
  delete element;
}

void TOxaElement::SetOrder(std::int32_t value) {
  order = value;
  // The root widens its layer range so that this order value is drawn.
  if (root_) root_->WidenLayers(value);
}

void TOxaElement::SetHookSource(Hook hook, std::string source) {
  const int i = Idx(hook);
  hook_source_[i] = std::move(source);
  HookRunner* runner = Runner();
  // Without a runner, the prepared text is the source unchanged.
  hook_prepared_[i] = runner ? runner->PrepareHook(*this, hook_source_[i]) : hook_source_[i];
}

bool TOxaElement::GetProp(std::string_view name, PropValue& out) const {
  const int i = Class().FindProp(name);
  if (i < 0) return false;
  out = Props()[i].get(*this);
  return true;
}

bool TOxaElement::SetProp(std::string_view name, const PropValue& value) {
  const int i = Class().FindProp(name);
  if (i < 0) return false;
  SetPropAt(i, value);
  return true;
}

void TOxaElement::SetPropAt(int i, const PropValue& value) {
  const TOxaProp& p = Props()[i];
  if (IsOrdinalType(p.type)) {
    PropValue narrowed = value;
    // Ordinal values are narrowed to the property's type before the setter sees them.
    narrowed.i = NarrowOrdinal(p.type, value.i);
    p.set(*this, narrowed);
  } else {
    p.set(*this, value);
  }
}

}  // namespace oxa
