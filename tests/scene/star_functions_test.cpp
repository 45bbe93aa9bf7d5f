// AddStar as scripts call it: how many arguments it takes, what the optional
// ones default to, and a pool that is already full.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "library/scene_functions.h"
#include "script/pas_calc.h"
#include "visible_fixture.h"

namespace oxa::testing {
namespace {

class AddStarTest : public VisibleTest {
 protected:
  void SetUp() override {
    VisibleTest::SetUp();
    calc.emplace(root->Context().script);
    RegisterStarFunctions(*calc);
    calc->State().current_element = &screen->Link();
    // Refused calls are logged; the log belongs in the game folder.
    calc->State().game_folder = folder.string() + "/";
  }
  std::string ErrorLog() const {
    std::ifstream in(folder / "oxa.err", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Runs the statement; false when the run ended in an error.
  bool Run(const std::string& source) {
    const std::string prepared = calc->Prepare(source);
    return calc->ErrorCode() == 0 && calc->Run(prepared) && calc->ErrorCode() == 0;
  }
  const Star& Slot(int i) const { return root->stars.Slot(i); }

  std::optional<TPasCalc> calc;  // made for the root's game
};

TEST_F(AddStarTest, ArgumentCountsAndDefaults) {
  const struct {
    const char* call;
    bool valid;
    int pattern, layer;
    DrawFx fx;
  } cases[] = {
      {"AddStar(0, 100, 100, 1, 0, -0.25, 0, 0)", true, 0, 1000, 260},
      // The ninth is the pattern; the colour is still a random one.
      {"AddStar(0, 100, 100, 1, 0, -0.25, 0, 0, 3)", true, 3, 1000, 260},
      {"AddStar(0, 100, 100, 1, 0, -0.25, 0, 0, 3, '', 7, 1)", true, 3, 7, 1},
      {"AddStar(0, 100, 100, 1, 0, -0.25, 0, 0, 3, '', 7, 1, 0)", false, 0, 0, 0},
      {"AddStar(0, 100, 100, 1, 0, -0.25, 0)", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    root->stars.Clear();
    RandomGenerator& random = root->Context().script.random;
    random.SetSeed(77);
    const Argb colour = random.Below(16777215);
    random.SetSeed(77);
    EXPECT_EQ(Run(c.call), c.valid);
    if (!c.valid) {
      EXPECT_EQ(root->stars.ActiveCount(), 0);
      EXPECT_NE(ErrorLog().find("Invalid parameters, function ADDSTAR"), std::string::npos);
      std::filesystem::remove(folder / "oxa.err");
      continue;
    }
    ASSERT_EQ(root->stars.ActiveCount(), 1);
    EXPECT_EQ(Slot(0).pattern, c.pattern);
    EXPECT_EQ(Slot(0).layer, c.layer);
    EXPECT_EQ(Slot(0).draw_fx, c.fx);
    EXPECT_EQ(Slot(0).colour, colour);
    EXPECT_DOUBLE_EQ(Slot(0).x, 100);
    // Scale 1 shrinking by 0.25: gone after the fourth update.
    for (int tick = 1; tick <= 4; ++tick) {
      EXPECT_TRUE(Slot(0).active) << tick;
      root->stars.Update();
    }
    EXPECT_FALSE(Slot(0).active);
  }
}

TEST_F(AddStarTest, FullPoolAnswersTrueAndPlacesNothing) {
  StarSpec still;
  still.scale = 1;
  while (root->stars.ActiveCount() < StarTable::kSlotCount) root->stars.Place(still, "1", root->Context().script.random);
  ASSERT_TRUE(Run("R := AddStar(0, 5, 5, 9, 0, 0, 0, 0, 2, '255')"));
  TVar r;
  ASSERT_TRUE(calc->Variables().FetchLocal("R", r));
  EXPECT_EQ(ToText(r.value), "0");
  EXPECT_EQ(root->stars.ActiveCount(), StarTable::kSlotCount);
  for (int i = 0; i < StarTable::kSlotCount; ++i) {
    ASSERT_DOUBLE_EQ(Slot(i).scale, 1) << i;
    ASSERT_EQ(Slot(i).colour, 1u) << i;
  }
}

}  // namespace
}  // namespace oxa::testing
