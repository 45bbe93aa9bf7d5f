// A small scene for the progress and puzzle routines: a root with one
// initialised screen, helpers to hang images and shapes under it, and a
// hook runner that records which hooks ran instead of running scripts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/puzzle_access.h"
#include "library/puzzle_functions.h"
#include "scene/db.h"
#include "scene/image.h"
#include "scene/screen.h"
#include "scene/shape.h"
#include "script/var_list.h"

namespace oxa::testing {

// Stands in for the script hook runner: each hook an element runs is appended to runs as its id, a
// colon and the hook's name, so a test can compare the whole list, e.g. {"PRAN:exStart"}.
class HookLog : public HookRunner {
 public:
  std::vector<std::string> runs;  // "Id:exHook"
  void RunHook(TOxaElement& e, Hook hook, std::string_view, bool) override {
    runs.push_back(e.id + ":" + HookName(hook));
  }
  // Hands the source back unchanged; nothing is compiled.
  std::string PrepareHook(TOxaElement&, const std::string& source) override { return source; }

 private:
  // Only the start and mouse-move hooks get their own names; every other hook is logged as
  // "other", so tests cannot tell those apart.
  static std::string HookName(Hook hook) {
    switch (hook) {
      case Hook::kStart:
        return "exStart";
      case Hook::kMouseMove:
        return "exMouseMove";
      default:
        return "other";
    }
  }
};

class PuzzleTest : public ::testing::Test {
 protected:
  // The context's hook runner is set before any screen exists; LEVEL then becomes root's first
  // child, and screens added later follow it in order.
  void SetUp() override {
    root = std::make_unique<TOxaDB>();
    root->Context().hook_runner = &hooks;
    screen = AddScreen("LEVEL");
  }
  void TearDown() override {
    root.reset();
  }

  // Each screen starts visible with an empty variable list, which the progress routines take as an
  // initialised screen.
  TOxaScreen* AddScreen(const std::string& id) {
    auto* s = static_cast<TOxaScreen*>(root->CreateChild("TOxaScreen"));
    s->id = id;
    s->vis = true;
    s->variables = std::make_unique<TVarList>();
    return s;
  }
  TOxaImage* Image(TOxaElement* parent, const std::string& id = "", int x = 0, int y = 0) {
    auto* e = static_cast<TOxaImage*>(parent->CreateChild("TOxaImage"));
    e->id = id;
    e->vis = true;
    e->SetPos(x, y);
    return e;
  }
  TOxaShape* Shape(TOxaElement* parent, const std::string& id, int x, int y, int w, int h) {
    auto* e = static_cast<TOxaShape*>(parent->CreateChild("TOxaShape"));
    e->id = id;
    e->vis = true;
    e->SetPos(x, y);
    e->SetSizeX(w);
    e->SetSizeY(h);
    return e;
  }
  // Creates or overwrites a script variable of the element.
  static void Var(TOxaElement* e, const std::string& name, const Value& v) {
    // The list is made on first use; StoreExisting fails for an unknown name, and only then is the
    // name added, so it never appears twice.
    if (!e->variables) e->variables = std::make_unique<TVarList>();
    if (!e->variables->StoreExisting(name, v)) e->variables->Add({name, v});
  }
  static void Ref(TOxaElement* e, const std::string& name, const TOxaElement* target) {
    Var(e, name, RefOf(target));
  }
  static int Int(TOxaElement* e, const std::string& name) { return NamedInt(*e, name); }
  static std::string Text(TOxaElement* e, const std::string& name) {
    return ToText(NamedValue(*e, name));
  }

  HookLog hooks;
  std::unique_ptr<TOxaDB> root;
  TOxaScreen* screen = nullptr;
};

}  // namespace oxa::testing
