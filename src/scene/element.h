// TOxaElement: what every scene element shares — fields, the virtual
// operations the shell and scripts drive, the tree and its layers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "scene/class_id.h"
#include "scene/element_link.h"
#include "scene/hooks.h"
#include "scene/prop.h"
#include "scene/text_util.h"

namespace oxa {

class TOxaDB;
class TVarList;
struct TOxaClass;

enum TOxaPosHor : int { phLeft = 0, phCenter = 1, phRight = 2 };
enum TOxaPosVert : int { pvTop = 0, pvCenter = 1, pvBottom = 2 };

// Runs hooks for the scene. The game's context names the one its elements
// use (the interpreters, or a test's recorder); without one hooks are stored
// but not run.
class HookRunner {
 public:
  virtual ~HookRunner() = default;
  // event: the event name ("Init", "ms_Down" ...); capture_vars: copy the
  // run's variables into the element's list afterwards (Init and InitPr).
  virtual void RunHook(TOxaElement& element, Hook hook, std::string_view event,
                       bool capture_vars) = 0;
  // Prepares a hook's source into the text that runs.
  virtual std::string PrepareHook(TOxaElement& element, const std::string& source) = 0;
};

class TOxaElement {
 public:
  explicit TOxaElement(TOxaElement* parent);
  virtual ~TOxaElement();
  TOxaElement(const TOxaElement&) = delete;
  TOxaElement& operator=(const TOxaElement&) = delete;

  virtual const TOxaClass& Class() const = 0;
  std::string_view ClassName() const;
  bool Is(ClassId id) const;
  PropTable Props() const;

  // --- virtual operations ---
  virtual void SetVis(bool v) { vis = v; }
  virtual void SetX(int v) { rx = v; }
  virtual void SetY(int v) { ry = v; }
  virtual void SetSizeX(int) {}
  virtual void SetSizeY(int) {}
  virtual int GetSizeX() const { return 0; }
  virtual int GetSizeY() const { return 0; }
  virtual int GetAbsX() const;
  virtual int GetAbsY() const;
  virtual TOxaElement* HitTest(int layer, int x, int y, int margin, std::uint8_t threshold);
  virtual void SetPos(int x, int y) {
    rx = x;
    ry = y;
  }
  // Applies an element record (class name, property values, children).
  // depth counts the record's nesting below the root, to bound recursion.
  virtual void LoadFromRecord(std::span<const std::uint8_t> record, int depth);
  virtual void Render(int layer, Argb colour, double ox, double oy);
  virtual void Process();
  virtual void Show();
  virtual void MouseIn() { RunHook(Hook::kMouseIn, "ms_In"); }
  virtual void MouseOut() { RunHook(Hook::kMouseOut, "ms_Out"); }
  virtual void MouseDown() { RunHook(Hook::kMouseDown, "ms_Down"); }
  virtual void MouseUp() { RunHook(Hook::kMouseUp, "ms_Up"); }
  virtual void MouseMove() { RunHook(Hook::kMouseMove, "ms_Move"); }
  virtual void Update() { RunHook(Hook::kUpdate, "Update"); }
  virtual void Init();
  virtual void InitPr();
  virtual void AfterLoad();
  virtual void LoadResources();
  virtual void ReloadResources();
  // Named values for scripts (names arrive upper case): variables, then
  // published properties, then children by Id, then the reserved names.
  // `memo`: the asking script place's, which may keep the property row of
  // the name for elements of this class.
  virtual bool GetValue(const std::string& name, Value& out, ElementNameMemo* memo = nullptr);
  virtual bool SetValue(const std::string& name, const Value& value,
                        ElementNameMemo* memo = nullptr);

  // --- tree ---
  // Creates a child of the named class when the class table allows it
  // under this element (exact, case-sensitive name); nullptr otherwise.
  TOxaElement* CreateChild(std::string_view class_name);
  TOxaElement* FindByKey(std::int32_t key);
  void MoveToFront();
  // Removes the element from its parent and frees it with its subtree.
  static void Destroy(TOxaElement* element);
  std::span<const std::unique_ptr<TOxaElement>> Children() const { return children_; }
  TOxaElement* Parent() const { return parent_; }
  // 1-based; null outside 1..child count.
  TOxaElement* ChildAt(int one_based) const;
  ElementLink& Link() const { return link_; }
  TOxaDB* Root() const { return root_; }
  // Whatever runs this element's hooks: its root's context's runner, or null.
  HookRunner* Runner() const;
  int Depth() const;

  // Which point of the element X and Y give; images and screen instances
  // choose, everything else is placed by its top-left corner.
  virtual int AnchorHor() const { return phLeft; }
  virtual int AnchorVert() const { return pvTop; }

  // --- properties ---
  int X() const { return static_cast<int>(RoundHalfEven(rx)); }
  int Y() const { return static_cast<int>(RoundHalfEven(ry)); }
  void SetOrder(std::int32_t value);
  void SetHookSource(Hook hook, std::string source);
  const std::string& HookSource(Hook hook) const { return hook_source_[Idx(hook)]; }
  const std::string& HookPrepared(Hook hook) const { return hook_prepared_[Idx(hook)]; }
  // Reads and writes a property through the class table; false if unknown.
  bool GetProp(std::string_view name, PropValue& out) const;
  bool SetProp(std::string_view name, const PropValue& value);
  // Writes the property of row i of the class's table, narrowed to its type.
  void SetPropAt(int i, const PropValue& value);

  // --- fields, in the order every element has them ---
  bool resources_loaded = false;
  bool moused_not_vis = false;
  bool moused_vis = false;
  bool no_ms_oxadb = false;
  std::int32_t order = 0;
  bool ms_keep = false;
  bool not_save = false;
  bool auto_init = true;
  bool load_on_switch = false;
  std::string id;
  std::string tag;
  // The variables the element's exInit left behind; none before its first
  // Init, replaced by each later one.
  std::unique_ptr<TVarList> variables;
  std::int32_t key = 0;
  double rx = 0;
  double ry = 0;
  bool vis = false;

 protected:
  // The root is created without a parent and is its own root.
  struct RootTag {};
  explicit TOxaElement(RootTag);
  // The root refers to itself; set by TOxaDB once it is constructed.
  void SetRoot(TOxaDB* root) { root_ = root; }
  void RunHook(Hook hook, std::string_view event, bool capture_vars = false);
  // The reserved names of GetValue (SELF, PARENT, CHILD[n], MSX ...).
  // `memo`, when given, keeps which reserved name it is, or that it is none.
  bool GetReservedValue(const std::string& name, Value& out, ElementNameMemo* memo = nullptr);
  // The class's property row of `name` (-1: none), taken from `memo` when it holds this
  // class's answer, else looked up and left there.
  int PropRow(const std::string& name, ElementNameMemo* memo) const;
  // Class() remembered on the first script lookup (never during construction, when the
  // virtual call would still answer for a base class): an element's class never changes.
  const TOxaClass& KnownClass() const {
    if (!known_class_) known_class_ = &Class();
    return *known_class_;
  }
  void ForEachChild(void (TOxaElement::*op)());
  // Step 2 of LoadResources: rewrites every picture and font property.
  void RewriteResourceProps();

 private:
  static int Idx(Hook h) { return static_cast<int>(h); }

  mutable ElementLink link_{*this};
  mutable const TOxaClass* known_class_ = nullptr;
  TOxaDB* root_ = nullptr;
  TOxaElement* parent_ = nullptr;
  std::vector<std::unique_ptr<TOxaElement>> children_;
  std::array<std::string, kHookCount> hook_source_;
  std::array<std::string, kHookCount> hook_prepared_;
};

}  // namespace oxa
