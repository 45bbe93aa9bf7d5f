// The author's documents stay true to the player: docs/reference.md is what `oxftool reference`
// writes from the tables today, and every example in docs/script-language.md runs as it says.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "library/author_reference.h"
#include "library/function_groups.h"
#include "scripting_fixture.h"
#include "library/scene_functions.h"
#include "platform/ascii_case.h"
#include "scene/class_table.h"
#include "scene/db.h"
#include "scene/scripting.h"
#include "script/path_walk.h"
#include "script/var_list.h"

namespace oxa {
namespace {

std::string ReadDoc(const std::string& name) {
  std::ifstream in(std::string(OXA_SOURCE_DIR) + "/docs/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AuthorReference, IsCurrent) {
  const std::string written = ReadDoc("reference.md");
  const std::string now = AuthorReference();
  if (written == now) return;
  std::istringstream a(written), b(now);
  std::string la, lb;
  int line = 1;
  while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++line;
  ADD_FAILURE() << "docs/reference.md is stale from line " << line
                << "; regenerate it: build/oxftool reference > docs/reference.md\n  file: " << la
                << "\n  now:  " << lb;
}

// Every function an interpreter knows is described once, and every row says something.
TEST(AuthorReference, DescribesEveryFunctionAndProperty) {
  TPasCalc calc;
  for (FunctionRegistrar r : AllFunctionGroups()) r(calc);
  std::set<std::string> registered, documented;
  for (int i = 0; i < calc.Functions().Count(); ++i) registered.insert(calc.Functions().At(i).name);
  for (const FunctionGroup& g : DocumentedFunctionGroups()) {
    for (const FunctionEntry& f : g.entries) {
      EXPECT_TRUE(documented.insert(ToUpperAscii(f.name)).second) << f.name << " listed twice";
      EXPECT_NE(std::string(f.meaning), "") << f.name;
    }
  }
  EXPECT_EQ(documented, registered);
  for (const TOxaClass& cls : ClassTable()) {
    EXPECT_FALSE(cls.meaning.empty()) << cls.name;
    for (const TOxaProp& p : cls.props)
      EXPECT_FALSE(p.meaning.empty()) << cls.name << "." << p.name;
  }
}

struct Example {
  std::string source;
  std::vector<std::pair<std::string, std::string>> checks;  // name, text it reads as
  std::string error;                                        // the error it stops with
};

// The ```oxa blocks of the page, with their "// NAME = text" and "// error: ..." lines.
std::vector<Example> Examples(const std::string& page) {
  std::vector<Example> out;
  const std::regex check(R"(^// ([A-Z0-9_.\[\],]+) =(.*)$)");
  std::istringstream in(page);
  std::string line;
  Example* open = nullptr;
  while (std::getline(in, line)) {
    if (open == nullptr) {
      if (line == "```oxa") open = &out.emplace_back();
      continue;
    }
    if (line == "```") {
      open = nullptr;
      continue;
    }
    std::smatch m;
    if (std::regex_match(line, m, check)) {
      std::string text = m[2].str();
      open->checks.push_back({m[1].str(), text.empty() ? text : text.substr(1)});
    } else if (line.starts_with("// error: ")) {
      open->error = line.substr(10);
    }
    open->source += line + "\n";
  }
  return out;
}

class ScriptLanguageDoc : public testing::ScriptingTest {};

// The game the page's examples run in: an image BTN (key 7, at 10, 20) on a screen MAIN.
TEST_F(ScriptLanguageDoc, ExamplesRunAsTheySay) {
  const std::vector<Example> examples = Examples(ReadDoc("script-language.md"));
  ASSERT_GE(examples.size(), 10u);
  for (const Example& ex : examples) {
    SCOPED_TRACE(ex.source);
    TOxaDB root;
    root.id = "ROOT";
    UseScripting(root);
    TOxaElement* screen = root.CreateChild("TOxaScreen");
    screen->id = "MAIN";
    TOxaElement* btn = screen->CreateChild("TOxaImage");
    btn->id = "BTN";
    btn->key = 7;
    btn->rx = 10;
    btn->ry = 20;
    btn->SetProp("exInit", PropValue::Str(ex.source));
    btn->Init();
    const TPasCalc& calc = scripting_->Pool().Instance(2);
    EXPECT_EQ(calc.ErrorMessage(), ex.error);
    EXPECT_FALSE(ex.checks.empty() && ex.error.empty()) << "an example that states nothing";
    for (const auto& [name, text] : ex.checks) {
      Value v;
      ASSERT_TRUE(ReadPath(root.Context().script.handles, &btn->Link(), name, nullptr, v)) << name;
      EXPECT_EQ(ToText(v), text) << name;
    }
  }
}

}  // namespace
}  // namespace oxa
