// Playing animations: the Pos rule, ticks with their hooks, the occasions
// that rebuild frames, the values scripts read, and instances.
#include "anim_test_fixture.h"
#include "script/value.h"

namespace oxa::testing {
namespace {

class AnimPlaybackTest : public AnimTest {
 protected:
  // An animation of `frames` frames, one sprite in each.
  void Frames(int frames) {
    TOxaAnKey* key = AddKey(frames - 1);
    AddSprite(key, "", "red.png", 0, 0);
    // Frames are built only when asked for, so the rebuild must come before FrameCount is read.
    anim->RebuildFrames();
    ASSERT_EQ(anim->FrameCount(), frames);
  }
};

TEST_F(AnimPlaybackTest, PosRuleKeepsTheIndexWithinTheFrames) {
  // Each row gives the frame count, Rep, the Pos written and the Pos read back. Without Rep, a
  // value past the end reads as the last frame (7 with 3 frames reads 2), negatives are kept, and
  // no frames gives -1. With Rep, the value wraps (3 with 3 frames reads 0), and no frames gives
  // 0.
  const struct {
    int frames;
    bool rep;
    int written, read;
  } cases[] = {
      {0, false, 5, -1}, {0, true, 5, 0},    {0, false, 0, -1}, {3, false, 7, 2},
      {3, true, 3, 0},   {3, false, -4, -4}, {3, false, 1, 1},
  };
  for (const auto& c : cases) {
    while (!anim->Children().empty()) TOxaElement::Destroy(anim->Children().back().get());
    // Rep is set before the rebuild and the Pos write, because both the rule and the frame count
    // it uses must already hold when SetProp applies it.
    anim->rep = c.rep;
    if (c.frames > 0) {
      Frames(c.frames);
    } else {
      // Zero frames: the rebuild leaves an empty frame list, so the Pos rule sees no frames at
      // all.
      anim->RebuildFrames();
    }
    ASSERT_TRUE(anim->SetProp("Pos", PropValue::Int(c.written)));
    EXPECT_EQ(anim->pos, c.read) << c.frames << " frames, Rep " << c.rep << ", Pos " << c.written;
  }
}

TEST_F(AnimPlaybackTest, OneShotStopsOnTheTickAfterItsLastFrame) {
  Frames(3);
  anim->Start("ms_Down");
  EXPECT_EQ(hooks.Trace(), std::vector<std::string>{"ANIM:ms_Down"}) << "exStart, caller's event";
  hooks.runs.clear();
  std::vector<int> seen;
  // With 3 frames, ticks one and two step to frames 1 and 2 and each fires anAnim. Tick three
  // finds the last frame, fires anStop once and clears `active`. Tick four changes nothing, but
  // the base Process hook still runs.
  for (int tick = 0; tick < 4; ++tick) {
    anim->Process();
    seen.push_back(anim->pos);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 2}));
  EXPECT_FALSE(anim->active);
  EXPECT_EQ(hooks.Count("ANIM", "anAnim"), 2);
  EXPECT_EQ(hooks.Count("ANIM", "anStop"), 1);
  EXPECT_EQ(hooks.Count("ANIM", "Process"), 4) << "the base Process follows every tick";

  // Hidden: no step, no hook at all.
  hooks.runs.clear();
  anim->Start("x");
  anim->vis = false;
  anim->Process();
  EXPECT_EQ(anim->pos, 0);
  EXPECT_EQ(hooks.runs.size(), 1u);
}

TEST_F(AnimPlaybackTest, LoopingAnimationNeverStops) {
  Frames(3);
  anim->rep = true;
  // `active` is set directly rather than through Start, so no start hook lands in the trace.
  anim->active = true;
  std::vector<int> seen;
  for (int tick = 0; tick < 7; ++tick) {
    anim->Process();
    seen.push_back(anim->pos);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2, 0, 1}));
  EXPECT_TRUE(anim->active);
  EXPECT_EQ(hooks.Count("ANIM", "anAnim"), 7);
  EXPECT_EQ(hooks.Count("ANIM", "anStop"), 0);

  // A script may put Pos at the largest integer; the step past it wraps.
  anim->pos = INT32_MAX;
  // The step past INT32_MAX wraps to frame 0 instead of overflowing.
  anim->Process();
  EXPECT_EQ(anim->pos, 0);
}

TEST_F(AnimPlaybackTest, PlayResumesAndRewindsOnlyFromTheLastFrame) {
  Frames(4);
  // With 4 frames, Play keeps any position except the last one (3), which it rewinds to 0. A
  // position of -1 stays -1.
  const struct { int pos, after; } cases[] = {{1, 1}, {-1, -1}, {2, 2}, {3, 0}};
  for (const auto& c : cases) {
    anim->pos = c.pos;
    anim->active = false;
    anim->vis = false;
    anim->Play();
    EXPECT_EQ(anim->pos, c.after) << c.pos;
    EXPECT_TRUE(anim->active);
    EXPECT_TRUE(anim->vis);
  }
  EXPECT_TRUE(hooks.runs.empty());
}

TEST_F(AnimPlaybackTest, RebuildOccasions) {
  // A key of count 1 gives 2 frames.
  TOxaAnKey* key = AddKey(1);
  TOxaImage* image = AddSprite(key, "", "red.png", 0, 0);
  // Init rebuilds before its hook runs, Update after.
  int frames_in_hook = -1;
  hooks.on_run = [&](TOxaElement& e, std::string_view) {
    if (&e == anim) frames_in_hook = anim->FrameCount();
  };
  anim->Init();
  // The hook already sees 2 frames, so Init rebuilt before running it.
  EXPECT_EQ(frames_in_hook, 2);
  key->count = 4;  // a plain field write: no rebuild until asked
  image->SetPos(30, 0);
  anim->Update();
  // The hook still saw the old 2 frames; the rebuild to 5 (count 4 + 1) happened after it.
  EXPECT_EQ(frames_in_hook, 2);
  EXPECT_EQ(anim->FrameCount(), 5);
  // 35 is the image's new x of 30 plus half of red.png's 10-pixel width.
  EXPECT_DOUBLE_EQ(SpriteAt(0).x, 35);
  hooks.on_run = nullptr;

  // Setting Count on a key, or Morph on the animation, rebuilds at once.
  key->SetProp("Count", PropValue::Int(2));
  // Count 2 gives 3 frames as soon as the property is set.
  EXPECT_EQ(anim->FrameCount(), 3);
  key->count = 6;
  anim->SetProp("Morph", PropValue::Int(1));
  EXPECT_EQ(anim->FrameCount(), 7);

  // Loading resources rebuilds once per load; the rebuild re-applies Pos.
  key->count = 0;
  anim->pos = 5;
  anim->resources_loaded = true;
  anim->LoadResources();
  EXPECT_EQ(anim->FrameCount(), 7) << "already loaded: nothing";
  anim->ReloadResources();
  EXPECT_EQ(anim->FrameCount(), 1);
  // The count is now 0, so there is 1 frame. The re-applied Pos of 5, without Rep, is clamped to
  // the last frame, 0.
  EXPECT_EQ(anim->pos, 0);
}

TEST_F(AnimPlaybackTest, ScriptValuesDescribeTheCurrentFrame) {
  anim->SetPos(100, 50);
  TOxaAnKey* key = AddKey(1);
  TOxaImage* first = AddSprite(key, "", "red.png", 10, 20);
  first->SetProp("Scale", PropValue::Float(2));
  first->SetProp("Angle", PropValue::Float(12.5));
  first->SetProp("Anim", PropValue::Int(0));
  AddSprite(key, "", "blue.png", 0, 0);
  anim->RebuildFrames();
  // The key of count 1 gives 2 frames; position 1 is the second one. The anim sits at (100, 50).
  anim->pos = 1;

  const struct {
    const char* name;
    ValueKind kind;
    double value;
  } cases[] = {
      {"KEYX", ValueKind::kFloat, 100 + 10 + 10}, {"KEYY", ValueKind::kFloat, 50 + 20 + 10},
      {"KEYANG", ValueKind::kFloat, 12.5},        {"KEYSCALE", ValueKind::kFloat, 2},
      {"KEYAN", ValueKind::kInteger, 0},          {"KEYX[2]", ValueKind::kFloat, 100 + 10},
      {"KEYY[2]", ValueKind::kFloat, 50 + 5},     {"KEYX[1]", ValueKind::kFloat, 120},
      {"KEYX[0]", ValueKind::kByte, 0},           {"KEYY[99]", ValueKind::kByte, 0},
      {"KEYX[-1]", ValueKind::kByte, 0},          {"COUNT", ValueKind::kInteger, 2},
  };
  for (const auto& c : cases) {
    Value v;
    ASSERT_TRUE(anim->GetValue(c.name, v)) << c.name;
    EXPECT_EQ(v.kind, c.kind) << c.name;
    // Float values are compared through `f`; Integer and Byte values through `i`.
    EXPECT_DOUBLE_EQ(c.kind == ValueKind::kFloat ? v.f : static_cast<double>(v.i), c.value)
        << c.name;
  }
  // Each of these names is malformed or unknown, so GetValue returns false instead of a value.
  for (const char* unknown : {"KEYX[A]", "KEYX[]", "KEYY[1", "KEYZ", "KEYX[1]]"}) {
    Value v;
    EXPECT_FALSE(anim->GetValue(unknown, v)) << unknown;
  }
  // Outside the frames every sprite value is the Byte 0; COUNT still counts.
  for (int pos : {-1, 2}) {
    // Both -1 and 2 lie outside the 2 frames.
    anim->pos = pos;
    Value v;
    ASSERT_TRUE(anim->GetValue("KEYSCALE", v));
    EXPECT_EQ(v.kind, ValueKind::kByte);
    ASSERT_TRUE(anim->GetValue("COUNT", v));
    EXPECT_EQ(v.i, 2);
  }
  // Properties and children come first.
  Value v;
  // The loop above left `pos` at 2, and POS reads that property.
  ASSERT_TRUE(anim->GetValue("POS", v));
  EXPECT_EQ(v.i, 2);
}

// Adds a second animation directly under the root, with key 7, size 41×20 and a key of count 3 (4
// frames, positions 0 to 3), plus a TOxaExAnim on the test screen that refers to it.
class AnimInstanceTest : public AnimPlaybackTest {
 protected:
  void SetUp() override {
    AnimPlaybackTest::SetUp();
    global = Add<TOxaAnim>(root.get(), "TOxaAnim");
    global->key = 7;
    global->SetSizeX(41);
    global->SetSizeY(20);
    AddSprite(AddKey(3, false, global), "", "red.png", 0, 0);
    global->RebuildFrames();
    instance = Add<TOxaExAnim>(screen, "TOxaExAnim");
  }
  TOxaAnim* global = nullptr;
  TOxaExAnim* instance = nullptr;
};

TEST_F(AnimInstanceTest, ResolvesOnlyAnimationsDirectlyUnderTheRoot) {
  anim->key = 7;  // under a screen: not a candidate
  auto* other = Add<TOxaScreen>(root.get(), "TOxaScreen");
  other->key = 7;  // right place, wrong class
  // This moves `global` behind the screen `other`, so that both key-7 elements of the wrong kind
  // or in the wrong place come before it in the child order.
  global->MoveToFront();
  instance->SetProp("obAnim", PropValue::Int(8));
  EXPECT_EQ(instance->Referenced(), nullptr);
  EXPECT_EQ(instance->GetSizeX(), 0);
  auto* late = Add<TOxaAnim>(root.get(), "TOxaAnim");
  late->key = 8;
  // A failed lookup is not remembered: an animation with the key added later is found on the next
  // call.
  EXPECT_EQ(instance->Referenced(), late) << "looked for again while unresolved";
  instance->SetProp("obAnim", PropValue::Int(7));
  EXPECT_EQ(instance->Referenced(), global);
  EXPECT_EQ(instance->GetSizeX(), 41);
  EXPECT_EQ(instance->GetSizeY(), 20);
}

TEST_F(AnimInstanceTest, AnchorUsesTheAnimationSize) {
  instance->SetProp("obAnim", PropValue::Int(7));
  screen->SetX(5);
  instance->SetPos(100, 100);
  const struct {
    int hor, vert, abs_x, abs_y;
  } cases[] = {{phLeft, pvTop, 105, 100},
               {phCenter, pvCenter, 105 - 20, 90},
               {phRight, pvBottom, 105 - 41, 80}};
  for (const auto& c : cases) {
    instance->pos_hor = c.hor;
    instance->pos_vert = c.vert;
    EXPECT_EQ(instance->GetAbsX(), c.abs_x) << c.hor;
    EXPECT_EQ(instance->GetAbsY(), c.abs_y) << c.vert;
  }
}

TEST_F(AnimInstanceTest, PlaysOnItsOwnPositionAndRestsOnTheLastFrame) {
  instance->SetProp("obAnim", PropValue::Int(7));
  instance->SetProp("Pos", PropValue::Int(9));
  // Pos 9 without Rep clamps to 3, the last of the referenced animation's 4 frames.
  EXPECT_EQ(instance->pos, 3);
  instance->SetProp("Rep", PropValue::Int(1));
  instance->SetProp("Pos", PropValue::Int(4));
  // With Rep, 4 wraps to 0.
  EXPECT_EQ(instance->pos, 0);
  instance->rep = false;

  instance->active = true;
  instance->vis = false;  // plays on while hidden
  std::vector<int> seen;
  for (int tick = 0; tick < 5; ++tick) {
    instance->Process();
    seen.push_back(instance->pos);
  }
  // The instance stops stepping at frame 3 but stays active. It runs no hooks, unlike TOxaAnim,
  // which stops and fires anStop.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3, 3}));
  EXPECT_TRUE(instance->active);
  EXPECT_EQ(global->pos, 0) << "the animation's own Pos plays no part";
  EXPECT_TRUE(hooks.runs.empty());

  instance->pos = -1;  // below 0 the instance waits
  instance->Process();
  EXPECT_EQ(instance->pos, -1);

  // Unresolved, Pos is kept as written and counts on.
  instance->SetProp("obAnim", PropValue::Int(99));
  instance->SetProp("Pos", PropValue::Int(50));
  instance->Process();
  EXPECT_EQ(instance->pos, 51);
  instance->pos = INT32_MAX;
  instance->Process();
  // Unresolved, the instance's Pos stops at INT32_MAX instead of wrapping.
  EXPECT_EQ(instance->pos, INT32_MAX);
}

}  // namespace
}  // namespace oxa::testing
