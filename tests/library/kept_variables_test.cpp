// The variables elements keep from their exInit runs are bounded together, not only per run.
#include <fstream>
#include <sstream>

#include "scene/db.h"
#include "scripting_fixture.h"

namespace oxa {
namespace {

// Half a megabyte in S (2^19 bytes).
constexpr const char* kHalfMegabyte = "S := 'x'; I := 0; FOR I := 1 TO 19 DO S := S + S;\n";

class KeptVariables : public testing::ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    // Room for two elements' half megabytes, not for three.
    UseScripting(root_);
    scripting_->Pool().KeptVariables()->budget = (1u << 20) + (1u << 19) / 2;
    root_.id = "ROOT";
    screen_ = root_.CreateChild("TOxaScreen");
    screen_->id = "MAIN";
  }
  TOxaElement* Image(const std::string& id, const std::string& init) {
    TOxaElement* image = screen_->CreateChild("TOxaImage");
    image->id = id;
    image->key = ++keys_;
    image->SetProp("exInit", PropValue::Str(init));
    return image;
  }
  // The length of the text the element keeps in `name`.
  std::string Kept(TOxaElement* e, const std::string& name) {
    const Value* v = e->variables ? e->variables->FindValue(name) : nullptr;
    return v ? std::to_string(ToText(*v).size()) : "<none>";
  }
  std::string Log() {
    std::ifstream in(folder_ / "oxa.err");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TOxaDB root_;
  TOxaElement* screen_ = nullptr;
  int keys_ = 0;
};

TEST_F(KeptVariables, AnElementPastTheBudgetKeepsNoneAndRunsThatGrowThemEnd) {
  TOxaElement* first = Image("A", kHalfMegabyte);
  TOxaElement* second = Image("B", kHalfMegabyte);
  TOxaElement* third = Image("C", kHalfMegabyte);
  for (TOxaElement* e : {first, second, third}) e->Init();
  EXPECT_EQ(Kept(first, "S"), "524288");
  EXPECT_EQ(Kept(second, "S"), "524288");
  EXPECT_EQ(Kept(third, "S"), "<none>");
  EXPECT_NE(Log().find("Variables too large (in C <TOxaImage #3> Init"), std::string::npos)
      << Log();

  // A run writing into kept variables ends once they go past the budget together.
  TOxaElement* grower = Image("D", "OXADB.MAIN.A.S := OXADB.MAIN.A.S + OXADB.MAIN.A.S; DONE := 1;\n");
  grower->Init();
  EXPECT_EQ(scripting_->Pool().Instance(2).ErrorMessage(), "Variables too large");
  EXPECT_EQ(Kept(grower, "DONE"), "<none>");

  // Re-running an element's exInit replaces what it kept: the account goes down again.
  first->SetProp("exInit", PropValue::Str("S := 'small';\n"));
  first->Init();
  EXPECT_EQ(Kept(first, "S"), "5");
  third->Init();
  EXPECT_EQ(Kept(third, "S"), "524288") << Log();
}

// Runs of different elements' exInit hooks in turn share one interpreter: each element keeps
// exactly the names and values of its own last run, lists long enough for a name index
// included (read by name many times between runs), and a re-run with fewer names keeps none
// of the earlier ones.
TEST_F(KeptVariables, EachElementKeepsItsOwnLastRun) {
  auto names = [](const std::string& prefix, int count, int base) {
    std::string text;
    for (int i = 0; i < count; ++i)
      text += prefix + std::to_string(i) + " := " + std::to_string(base + i) + "; ";
    return text;
  };
  TOxaElement* a = Image("A", names("P", 24, 100));
  TOxaElement* b = Image("B", names("Q", 20, 500) + names("P", 3, 900));
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    a->Init();
    b->Init();
    for (int look = 0; look < 50; ++look) {
      for (int i = 0; i < 24; ++i) {
        const Value* p = a->variables->FindValue("P" + std::to_string(i));
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(ToText(*p), std::to_string(100 + i));
      }
    }
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(ToText(*b->variables->FindValue("Q" + std::to_string(i))), std::to_string(500 + i));
    EXPECT_EQ(ToText(*b->variables->FindValue("P2")), "902");
    EXPECT_EQ(b->variables->FindValue("P3"), nullptr);
    EXPECT_EQ(a->variables->FindValue("Q0"), nullptr);
  }
  a->SetProp("exInit", PropValue::Str("Z := 1;\n"));
  a->Init();
  EXPECT_EQ(a->variables->Count(), 1);
  EXPECT_EQ(a->variables->FindValue("P0"), nullptr);
  b->Init();
  EXPECT_EQ(b->variables->Count(), 23);
}

}  // namespace
}  // namespace oxa
