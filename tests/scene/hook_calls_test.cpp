// Script procedures and functions called from a game's hooks: what their parameters, RESULT
// and the names their bodies store do when an element is current.
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "library/scripting_fixture.h"
#include "scene/db.h"

namespace oxa {
namespace {

class HookCalls : public testing::ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    UseScripting(root_);
    screen_ = root_.CreateChild("TOxaScreen");
    screen_->id = "MAIN";
    image_ = screen_->CreateChild("TOxaImage");
    image_->id = "IMG";
    image_->key = 7;
  }
  // What the image answers for a name: a kept variable or a property; "<none>" when neither.
  std::string Named(const std::string& name) {
    Value v;
    return image_->GetValue(name, v) ? ToText(v) : "<none>";
  }
  TPasCalc& HookInterpreter() { return scripting_->Pool().Instance(2); }
  std::string Log() {
    std::ifstream in(folder_ / "oxa.err", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TOxaDB root_;
  TOxaElement* screen_ = nullptr;
  TOxaElement* image_ = nullptr;
};

struct CallRule {
  const char* rule;
  const char* init;  // the image's exInit; its variables are kept, so they can be read after
  std::vector<std::pair<const char*, const char*>> named;
};

TEST_F(HookCalls, ParametersResultAndStoredNamesFollowTheElement) {
  const CallRule rules[] = {
      {"a parameter named like a property writes the property, and the write stays",
       "PROCEDURE MOVE(X); Y := X + 1; MOVE(40); W := X",
       {{"X", "40"}, {"Y", "41"}, {"W", "40"}}},
      {"a property written as an argument is passed by value",
       "PROCEDURE INC(A); A := A + 1; X := 5; INC(X)", {{"X", "5"}, {"A", "<none>"}}},
      {"a VAR argument takes a property parameter's final value, read through the element",
       "PROCEDURE P(X); X := X + 1; K := 5; P(K)", {{"K", "6"}, {"X", "6"}}},
      {"RESULT is not offered to a property the element lacks: it is the call's own",
       "FUNCTION F(A); RESULT := A * 2; W := F(4)", {{"W", "8"}, {"RESULT", "<none>"}}},
      {"RESULT read before it is set, or never set, is Empty while an element is current",
       "FUNCTION F(); RESULT := RESULT + 'x'; FUNCTION G(); N := 1; W := F() + '/' + G() + '/'",
       {{"W", "x//"}, {"N", "<none>"}}},
      {"a new name stored in a body goes with the call; a property stored there stays",
       "PROCEDURE P(); BEGIN NEWV := 1; Y := 9 END; P; W := NEWV",
       {{"W", ""}, {"NEWV", "<none>"}, {"Y", "9"}}},
      {"a body may change its caller's variables; the caller gets its own values back",
       "PROCEDURE P(); C := 9; C := 1; P; W := C", {{"W", "1"}}},
      {"a parameter shadows the caller's variable of its name for the call only",
       "FUNCTION F(C); RESULT := C * 2; C := 1; W := F(7) + C", {{"W", "15"}, {"C", "1"}}},
      {"a callee sees its caller's parameters and variables (names resolve at run time)",
       "FUNCTION INNER(); RESULT := B * 10 + C; FUNCTION OUTER(B); RESULT := INNER(); "
       "C := 2; W := OUTER(4)",
       {{"W", "42"}, {"B", "<none>"}}},
      {"each argument is evaluated after the parameters before it are stored, and a VAR "
       "argument takes its parameter's final value",
       "FUNCTION F(A, B); RESULT := B; A := 1; W := F(5, A)", {{"W", "5"}, {"A", "5"}}},
      {"recursion", "FUNCTION FACT(N); IF N <= 1 THEN RESULT := 1 ELSE RESULT := N * FACT(N - 1); "
                    "W := FACT(6)",
       {{"W", "720"}, {"N", "<none>"}}},
      {"EXIT ends the body, not the caller",
       "FUNCTION F(); BEGIN RESULT := 1; EXIT; RESULT := 2 END; W := F(); Z := 3",
       {{"W", "1"}, {"Z", "3"}}},
      {"VAR arguments are written back, nested calls included",
       "PROCEDURE INC(A); A := A + 1; PROCEDURE TWICE(B); BEGIN INC(B); INC(B) END; "
       "K := 1; TWICE(K); INC(K)",
       {{"K", "4"}}},
  };
  for (const CallRule& r : rules) {
    SCOPED_TRACE(r.rule);
    image_->SetProp("X", PropValue::Int(0));
    image_->SetProp("Y", PropValue::Int(0));
    image_->SetProp("exInit", PropValue::Str(r.init));
    image_->Init();
    EXPECT_EQ(HookInterpreter().ErrorMessage(), "");
    for (const auto& [name, text] : r.named) EXPECT_EQ(Named(name), text) << name;
  }
}

// A variable the element kept from its exInit takes a store of its name from any later hook,
// RESULT included; such a store is the element's and stays after the call.
TEST_F(HookCalls, AKeptVariableTakesStoresOfItsNameFromCalls) {
  image_->SetProp("exInit", PropValue::Str("RESULT := 0; A := 0"));
  image_->Init();
  image_->SetProp("exMouseDown",
                  PropValue::Str("FUNCTION F(A); RESULT := A + 1; Tag := IntToStr(F(6))"));
  image_->MouseDown();
  EXPECT_EQ(HookInterpreter().ErrorMessage(), "");
  EXPECT_EQ(Named("Tag"), "7");
  EXPECT_EQ(Named("RESULT"), "7");
  EXPECT_EQ(Named("A"), "6");
}

// Where a parameter or RESULT goes is asked per kind of element and per element: the same
// hook run on an element of another kind, or on one keeping variables of those names, puts
// them where an assignment there would.
TEST_F(HookCalls, ParametersAndResultFollowEachElementsKindAndVariables) {
  const char* hook =
      "FUNCTION P(TEXT); RESULT := TEXT; FUNCTION F(); RESULT := 'r'; W := P('set'); Z := F()";
  TOxaElement* text = screen_->CreateChild("TOxaText");
  text->id = "TXT";
  image_->SetProp("exInit", PropValue::Str(hook));
  image_->Init();
  EXPECT_EQ(Named("TEXT"), "<none>");  // an image has no such property: the call's own
  EXPECT_EQ(Named("W"), "set");
  text->SetProp("exInit", PropValue::Str(hook));
  text->Init();
  EXPECT_EQ(HookInterpreter().ErrorMessage(), "");
  Value v;
  ASSERT_TRUE(text->GetValue("TEXT", v));
  EXPECT_EQ(ToText(v), "set");
  ASSERT_TRUE(text->GetValue("Z", v));
  EXPECT_EQ(ToText(v), "r");
  image_->SetProp("exInit", PropValue::Str("TEXT := 0; RESULT := 0"));
  image_->Init();
  image_->SetProp("exMouseDown", PropValue::Str(hook));
  image_->MouseDown();
  EXPECT_EQ(HookInterpreter().ErrorMessage(), "");
  EXPECT_EQ(Named("TEXT"), "set");
  EXPECT_EQ(Named("RESULT"), "r");
}

// A function that fails ends the run with RESULT as the failure found it: none when the
// function had not set it (whether or not its caller had one), else the value it set, even
// an Empty one.
TEST_F(HookCalls, AFailedFunctionLeavesResultAsItFoundIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"FUNCTION F(); RESULT := 1 / ; W := F()", "<none>"},
      {"FUNCTION F(); RESULT := 1 / ; FUNCTION G(); BEGIN RESULT := 2; RESULT := F() END; "
       "W := G()",
       "<none>"},
      {"FUNCTION F(); BEGIN RESULT := 5; X := 1 / END; W := F()", "5"},
      {"FUNCTION F(); BEGIN RESULT := NOSUCH; X := 1 / END; W := F()", ""},
  };
  for (const auto& [init, kept] : cases) {
    SCOPED_TRACE(init);
    image_->SetProp("exInit", PropValue::Str(init));
    image_->Init();
    EXPECT_NE(HookInterpreter().ErrorCode(), 0);
    EXPECT_EQ(Named("RESULT"), kept);
  }
}

// One hook text run by elements of different classes: each place that reads or writes a name
// remembers what the element's class makes of it, so a name that is a property of one class
// and not of the other must still go to the property, or become a variable, by the element.
TEST_F(HookCalls, ANameFollowsTheClassOfEachElementThatRunsTheText) {
  const char* init = "ANGLE := 90; W := ANGLE; ANGLE := ANGLE + 1";
  image_->SetProp("exInit", PropValue::Str(init));
  screen_->SetProp("exInit", PropValue::Str(init));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    image_->Init();
    EXPECT_EQ(HookInterpreter().ErrorMessage(), "");
    screen_->Init();
    EXPECT_EQ(HookInterpreter().ErrorMessage(), "");
    // The image has an Angle property: the stores went there, W read it back.
    ASSERT_TRUE(image_->variables);
    EXPECT_EQ(image_->variables->FindValue("ANGLE"), nullptr);
    EXPECT_EQ(Named("ANGLE"), "91");
    EXPECT_EQ(ToText(*image_->variables->FindValue("W")), "90");
    // The screen has none: ANGLE is a variable it keeps.
    ASSERT_TRUE(screen_->variables);
    ASSERT_NE(screen_->variables->FindValue("ANGLE"), nullptr);
    EXPECT_EQ(ToText(*screen_->variables->FindValue("ANGLE")), "91");
    EXPECT_EQ(ToText(*screen_->variables->FindValue("W")), "90");
  }
}

struct CallError {
  const char* init;
  const char* message;
  const char* fragment;
  int code;
  std::pair<const char*, const char*> kept;  // an effect made before the error
};

// An error inside a call ends the hook with the message, fragment and code of where it arose;
// what ran before it stays.
TEST_F(HookCalls, ErrorsInsideCallsKeepTheirMessageFragmentAndCode) {
  const CallError errors[] = {
      {"PROCEDURE P(A); BEGIN X := A; Y := A / END; P(3)", "Unknown or invalid operator in expression: ", "A / ",
       1,
       {"X", "3"}},
      {"PROCEDURE P(A); A := 1; K := 1; P(1, 2)", "Wrong parameters amount, procedure P", "P ( 1 , 2 ) ",
       7, {"K", "1"}},
      {"PROCEDURE P(A); A := 1; K := 2; P(NOFN(1))", "Unknown function: NOFN", "NOFN ( 1 ) ", 8,
       {"K", "2"}},
      {"FUNCTION F(); BREAK; K := 3; W := F()", "BREAK outside loop", "F ( ) ", 15, {"K", "3"}},
      {"FUNCTION F(); GOTO L; K := 4; W := F()", "Label L not exist or unreacheble", "F ( ) ", 18,
       {"K", "4"}},
  };
  for (const CallError& e : errors) {
    SCOPED_TRACE(e.init);
    image_->SetProp("X", PropValue::Int(0));
    image_->SetProp("exInit", PropValue::Str(e.init));
    image_->Init();
    EXPECT_EQ(HookInterpreter().ErrorMessage(), e.message);
    EXPECT_EQ(HookInterpreter().ErrorFragment(), e.fragment);
    EXPECT_EQ(HookInterpreter().ErrorCode(), e.code);
    EXPECT_EQ(Named(e.kept.first), e.kept.second);
    EXPECT_NE(Log().find(std::string(e.message) + " (" + e.fragment + " in IMG"), std::string::npos)
        << Log();
  }
}

}  // namespace
}  // namespace oxa
