/*
 * Tests the effect element that plays a particle effect file. The fixture builds a database root
 * with a screen and one effect child, a particle manager drawing through a recording canvas with a
 * 4 x 4 solid texture, a fresh game folder named after the test, and a hook runner that records
 * calls; helpers write effect files into that folder or pack them into an archive. Tests then
 * drive the element through SetEffectFN, Start, Stop, Break, Process, Advance, position setters,
 * Render and property streaming, counting particles and checking the active flag and what the
 * canvas received.
 */
#include "scene/effect_element.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "effect_bytes.h"
#include "media/archive.h"
#include "media/archive_writer.h"
#include "particles/particle_manager.h"
#include "particles/particle_system.h"
#include "scene/db.h"
#include "platform/random_generator.h"
#include "support/recording_canvas.h"

namespace oxa {
namespace {

using testing::EncodeParams;
using testing::SimpleParams;

// Writes down the hooks that run, with their event names.
class RecordingHooks : public HookRunner {
 public:
  // One recorded hook call: which hook ran and the event name it was given.
  struct Run {
    Hook hook;
    std::string event;
  };
  // Records every hook instead of running a script; the element and the trailing flag are ignored.
  void RunHook(TOxaElement&, Hook hook, std::string_view event, bool) override {
    runs.push_back({hook, std::string(event)});
  }
  // Returns the script source unchanged.
  std::string PrepareHook(TOxaElement&, const std::string& source) override { return source; }
  std::vector<Run> runs;
};

class EffectElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed keeps any random variation in the particles the same from run to run.
    root_.Context().script.random.SetSeed(4242);
    ASSERT_TRUE(canvas_.Ready());
    // One folder per test name, so tests never see each other's files; removing it first clears
    // anything left by an earlier run, and fx is created for WriteEffect.
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("oxa_effects_") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "fx");
    root_.Context().files.SetFolder(MakeGameFolder(folder_.string() + "/"));
    screen_ = root_.CreateChild("TOxaScreen");
    effect_ = static_cast<TOxaEffect*>(screen_->CreateChild("TOxaEffect"));
    ASSERT_NE(effect_, nullptr);
    // The manager must be installed before any SetEffectFN call, since without it no system is
    // created; its texture is what every system reports as Image().
    auto manager = std::make_unique<TXParticleManager>(canvas_);
    texture_ = canvas_.AddSolidImage(4, 4, 1, 0xFFFFFFFF);
    manager->SetTexture(texture_);
    root_.particle_manager = std::move(manager);
    // Hook calls go to hooks_ so tests can check which ones ran and with which event.
    root_.Context().hook_runner = &hooks_;
  }
  void TearDown() override {
    // Drops the manager, then deletes the test's folder with every effect file and the archive.
    root_.particle_manager = nullptr;
    std::filesystem::remove_all(folder_);
  }

  // Writes the encoded parameter block under the test folder; relative uses '/' and its folder
  // must already exist, which SetUp ensures only for fx.
  void WriteEffect(const std::string& relative, const ParticleParams& p) {
    const std::vector<std::uint8_t> bytes = EncodeParams(p);
    std::ofstream((folder_ / relative).string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // Packs entries into res.asdb inside the test folder, opens it and makes it the archive the
  // element falls back to when the game folder lacks a file.
  void UseArchive(const std::vector<ArchiveEntry>& entries) {
    const std::string path = (folder_ / "res.asdb").string();
    ASSERT_TRUE(WriteFileBytes(path, BuildArchive(entries)));
    archive_.SetFileName(path);
    ASSERT_TRUE(archive_.Open());
    root_.Context().archive = &archive_;
  }
  // An effect named "fx\spark.psi" on disk, set on the element.
  void UseEffect(const ParticleParams& p) {
    // On disk the name uses '/', while the element is given the game-style name with a backslash,
    // which resolves to the same file.
    WriteEffect("fx/spark.psi", p);
    effect_->SetEffectFN("fx\\spark.psi");
    ASSERT_NE(effect_->System(), nullptr);
  }
  // One Process call per tick; at DAnim 1 a tick moves effect time by 1/30 unit, so a rate of 30
  // emits one particle a tick.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) effect_->Process();
  }
  int Count() const { return effect_->System()->Count(); }

  testing::RecordingCanvas canvas_;
  ImageId texture_ = kNoImage;
  std::filesystem::path folder_;
  TOxaDB root_;
  TOxaElement* screen_ = nullptr;
  TOxaEffect* effect_ = nullptr;
  TASDb archive_;
  RecordingHooks hooks_;
};

TEST_F(EffectElementTest, EffectFileComesFromTheGameFolderElseTheArchive) {
  ParticleParams disk = SimpleParams(11, 1, 1);
  ParticleParams packed = SimpleParams(22, 1, 1);
  WriteEffect("fx/disk.psi", disk);
  WriteEffect("fx/both.psi", disk);
  // Cut to the first 20 bytes: start and end frame, draw flags and rate survive, while the
  // duration at offset 20 reads as 0.
  std::vector<std::uint8_t> short_block = EncodeParams(packed);
  short_block.resize(20);  // rate and what comes before only
  // The archive entry is stored upper case yet is found as fx\packed.psi, so archive names also
  // ignore case; fx\both.psi exists in both places.
  UseArchive({{"FX\\PACKED.PSI", 0, EncodeParams(packed)},
              {"fx\\both.psi", 0, EncodeParams(packed)},
              {"fx\\short.psi", 0, short_block}});
  const struct {
    const char* name;
    int rate;
    float duration;
  } cases[] = {
      {"fx\\disk.psi", 11, 1},   {"FX\\DISK.PSI", 11, 1},  // game names ignore case
      {"fx\\packed.psi", 22, 1}, {"fx\\both.psi", 11, 1},  // the disk wins
      {"fx\\short.psi", 22, 0},  {"fx\\none.psi", 0, 0},
  };
  // A missing file still yields a system, with rate and duration 0; effect_fn keeps the name
  // exactly as given, case included.
  for (const auto& c : cases) {
    effect_->SetEffectFN(c.name);
    ASSERT_NE(effect_->System(), nullptr) << c.name;
    EXPECT_EQ(effect_->effect_fn, c.name);
    EXPECT_EQ(effect_->System()->params.emission_rate, c.rate) << c.name;
    EXPECT_EQ(effect_->System()->params.emission_duration, c.duration) << c.name;
    EXPECT_EQ(effect_->System()->Image(), texture_);
  }
}

TEST_F(EffectElementTest, NewFileReplacesTheSystemAndItsParticles) {
  // Rate 30 for 10 units with 10-unit lives: after 10 ticks at DAnim 1 there are 10 particles and
  // none has died.
  UseEffect(SimpleParams(30, 10, 10));
  effect_->d_anim = 1;
  effect_->Start();
  Ticks(10);
  EXPECT_EQ(Count(), 10);
  // Setting the same name again rebuilds the system from the file, dropping its particles.
  effect_->SetEffectFN("fx\\spark.psi");
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(effect_->System()->Emitting());  // still Active: starts again
}

TEST_F(EffectElementTest, RunsFromStartThroughDrainingToIdle) {
  // One particle a tick while the clock is below 0.49 (ticks 1 to 14); each
  // lives 15 ticks.
  UseEffect(SimpleParams(30, 0.49f, 0.49f));
  effect_->d_anim = 1;
  EXPECT_FALSE(effect_->active);
  effect_->Start();
  EXPECT_TRUE(effect_->active);
  Ticks(15);
  EXPECT_FALSE(effect_->System()->Emitting());
  EXPECT_EQ(Count(), 14);
  EXPECT_TRUE(effect_->active);  // draining
  // Particles die in birth order; after 13 more ticks only the one born on tick 14 remains.
  Ticks(13);
  EXPECT_EQ(Count(), 1);
  EXPECT_TRUE(effect_->active);
  Ticks(1);
  EXPECT_EQ(Count(), 0);
  EXPECT_FALSE(effect_->active);  // the first Process that finds nothing left
}

TEST_F(EffectElementTest, StopLetsParticlesLiveAndBreakDropsThem) {
  UseEffect(SimpleParams(30, 10, 10));
  effect_->d_anim = 1;
  effect_->Start();
  Ticks(10);
  effect_->Stop();
  EXPECT_FALSE(effect_->active);
  EXPECT_FALSE(effect_->System()->Emitting());
  // Stopped: no new particles are born, and the 10-unit lives keep all 10 alive.
  Ticks(5);
  EXPECT_EQ(Count(), 10);

  // Starting again resumes emission, and Break then drops every particle along with ending
  // emission and clearing active.
  effect_->Start();
  Ticks(5);
  effect_->Break();
  EXPECT_FALSE(effect_->active);
  EXPECT_FALSE(effect_->System()->Emitting());
  EXPECT_EQ(Count(), 0);
}

TEST_F(EffectElementTest, MissingFileNeverEmitsAndEndsAtOnce) {
  effect_->SetEffectFN("fx\\nowhere.psi");
  ASSERT_NE(effect_->System(), nullptr);
  effect_->d_anim = 1;
  effect_->Start();
  EXPECT_TRUE(effect_->active);
  // With nothing loaded there is nothing to emit or drain, so the first Process already ends the
  // run.
  Ticks(1);
  EXPECT_FALSE(effect_->active);
  EXPECT_EQ(Count(), 0);
}

TEST_F(EffectElementTest, DAnimSetsTheSpeedOfEffectTime) {
  const struct {
    double d_anim;
    int count_after_15;
  } cases[] = {
      {0, 0},   // never advances
      {1, 15},  // 30 a unit: one a tick
      {2, 30},  // twice as fast
  };
  for (const auto& c : cases) {
    ParticleParams p = SimpleParams(30, 10, 10);
    // Speed 3 turns elapsed effect time into distance. At DAnim 2: age 14 / 30 x 2 ≈ 0.933 units
    // and y = 3 x 0.933 = 2.8.
    p.speed_a = p.speed_b = 3;
    // Each case reloads the file, which clears the previous case's particles; Break at the end of
    // the loop also stops it.
    UseEffect(p);
    effect_->d_anim = c.d_anim;
    effect_->Start();
    Ticks(15);
    EXPECT_EQ(Count(), c.count_after_15) << c.d_anim;
    EXPECT_TRUE(effect_->active) << c.d_anim;  // DAnim 0: Active with nothing
    if (Count() > 0) {
      // Born in the first tick, moved in the 14 after it.
      const Particle& first = effect_->System()->Particles()[0];
      EXPECT_NEAR(first.age, 14 / 30.0 * c.d_anim, 1e-5) << c.d_anim;
      EXPECT_NEAR(first.position.y, 3 * 14 / 30.0 * c.d_anim, 1e-4) << c.d_anim;
    }
    effect_->Break();
  }
}

TEST_F(EffectElementTest, AdvanceUpdatesOnceWithoutEndingActive) {
  // Advance moves effect time by n ticks times DAnim in one update rather than n updates; here
  // rate 30 per unit, emission 0.5 units, lives 0.1 units.
  UseEffect(SimpleParams(30, 0.5f, 0.1f));
  effect_->d_anim = 2;
  effect_->Start();
  effect_->Advance(3);  // 3 / 30 x 2 = 0.2 units: 6 particles
  EXPECT_EQ(Count(), 6);
  effect_->Advance(12);  // 0.8 units: emission over, all particles dead
  EXPECT_EQ(Count(), 0);
  EXPECT_FALSE(effect_->System()->Emitting());
  EXPECT_TRUE(effect_->active);  // only Process ends Active
}

TEST_F(EffectElementTest, OriginFollowsTheElementPosition) {
  // A position set before the file is loaded is handed to the new system.
  effect_->SetPos(40, 50);
  UseEffect(SimpleParams(30, 10, 10));
  EXPECT_EQ(effect_->System()->x, 40);
  EXPECT_EQ(effect_->System()->y, 50);
  // SetX, SetY and the X property each move both the element (rx, ry) and the system origin.
  effect_->SetX(7);
  effect_->SetY(9);
  EXPECT_EQ(effect_->System()->x, 7);
  EXPECT_EQ(effect_->System()->y, 9);
  EXPECT_EQ(effect_->rx, 7);
  EXPECT_TRUE(effect_->SetProp("X", PropValue::Int(70)));
  EXPECT_EQ(effect_->System()->x, 70);
  effect_->SetPos(100, 200);  // idle: only moves
  EXPECT_EQ(effect_->System()->x, 100);
  EXPECT_EQ(effect_->System()->y, 200);
  EXPECT_EQ(effect_->ry, 200);
  EXPECT_FALSE(effect_->System()->Emitting());
}

TEST_F(EffectElementTest, SetPosOnARunningEffectRestartsItsEmission) {
  UseEffect(SimpleParams(30, 0.2f, 10));
  effect_->d_anim = 1;
  effect_->Start();
  // Moving a running effect every tick keeps restarting emission: 30 ticks give 30 particles,
  // where 0.2 units at 30 a unit would allow only 6.
  for (int i = 0; i < 30; ++i) {
    effect_->SetPos(10 + i, 10);
    effect_->Process();
  }
  EXPECT_TRUE(effect_->System()->Emitting());
  EXPECT_EQ(Count(), 30);  // a whole second of emission from a 0.2 s effect
  // Once it stops moving, 0.2 units is 6 ticks, after which emission ends.
  Ticks(6);
  EXPECT_FALSE(effect_->System()->Emitting());
}

TEST_F(EffectElementTest, DrawsOnItsOwnLayerAtTheRoundedParentOffset) {
  UseEffect(SimpleParams(30, 10, 10));
  effect_->d_anim = 1;
  effect_->SetPos(100, 100);
  effect_->Start();
  // Order 3 puts the effect on layer 3: a Render for layer 2 draws nothing and leaves antialiasing
  // as it was, while the layer 3 Render turns it on.
  effect_->SetOrder(3);
  effect_->hx_color = 0x0000FF00;  // green; its top byte does not count
  Ticks(1);
  ASSERT_EQ(Count(), 1);
  canvas_.SetAntialias(false);
  // Parent offsets are rounded with halves going to the even neighbour, as 10.5 to 10 and 11.5 to
  // 12 show, then added to the position 100.
  effect_->Render(2, 0xFFFFFFFF, 10.5, 11.5);
  EXPECT_TRUE(canvas_.rotated.empty());
  EXPECT_FALSE(canvas_.Antialias());
  effect_->Render(3, 0xFFFFFFFF, 10.5, 11.5);
  ASSERT_EQ(canvas_.rotated.size(), 1u);
  EXPECT_TRUE(canvas_.Antialias());
  EXPECT_FLOAT_EQ(canvas_.rotated[0].cx, 110);  // 10.5 rounds to 10
  EXPECT_FLOAT_EQ(canvas_.rotated[0].cy, 112);  // 11.5 rounds to 12
  EXPECT_EQ(canvas_.rotated[0].colour, 0xFF00FF00u);
  EXPECT_EQ(canvas_.rotated[0].image, texture_);
}

TEST_F(EffectElementTest, TextureIsTakenFromTheManagerWhenDrawing) {
  UseEffect(SimpleParams(30, 10, 10));
  effect_->d_anim = 1;
  effect_->Start();
  Ticks(1);
  // A second texture installed on the manager after the particles exist is what the next Render
  // uses, so the texture is read from the manager at draw time.
  const ImageId reloaded = canvas_.AddSolidImage(4, 4, 1, 0xFFFFFFFF);
  root_.particle_manager->SetTexture(reloaded);
  effect_->Render(0, 0xFFFFFFFF, 0, 0);
  ASSERT_EQ(canvas_.rotated.size(), 1u);
  EXPECT_EQ(canvas_.rotated[0].image, reloaded);
}

TEST_F(EffectElementTest, HiddenEffectAdvancesButIsNotDrawn) {
  UseEffect(SimpleParams(30, 10, 10));
  effect_->d_anim = 1;
  effect_->Start();
  effect_->SetVis(false);
  // Processing the screen drives its children: the hidden effect still gains one particle per
  // tick.
  screen_->Process();
  screen_->Process();
  EXPECT_EQ(Count(), 2);
  screen_->Render(0, 0xFFFFFFFF, 0, 0);
  EXPECT_TRUE(canvas_.rotated.empty());
  effect_->SetVis(true);
  // The first Render recorded nothing, so both recorded particles come from this one.
  screen_->Render(0, 0xFFFFFFFF, 0, 0);
  EXPECT_EQ(canvas_.rotated.size(), 2u);
}

TEST_F(EffectElementTest, WithoutAManagerThereIsNoSystem) {
  root_.particle_manager = nullptr;
  WriteEffect("fx/spark.psi", SimpleParams(30, 10, 10));
  effect_->SetEffectFN("fx\\spark.psi");
  EXPECT_EQ(effect_->effect_fn, "fx\\spark.psi");
  EXPECT_EQ(effect_->System(), nullptr);
  // Every call below must cope with a missing system; Start sets active, and since no system can
  // report running dry, only Break clears it.
  effect_->d_anim = 1;
  effect_->Start();
  // SetPos still moves the element itself even with no system to follow it.
  effect_->SetPos(5, 6);
  effect_->Advance(1);
  effect_->Process();
  effect_->Render(0, 0xFFFFFFFF, 0, 0);
  EXPECT_TRUE(effect_->active);  // nothing watches for the end
  EXPECT_EQ(effect_->rx, 5);
  effect_->Break();
  EXPECT_FALSE(effect_->active);
  EXPECT_TRUE(canvas_.rotated.empty());
}

TEST_F(EffectElementTest, PropertiesStreamThroughTheirSetters) {
  // The file exists before EffectFN is streamed, and X and Y come first, so the system is created
  // at (12, 34); Active 1 then starts emission.
  WriteEffect("fx/spark.psi", SimpleParams(30, 10, 10));
  // Streaming order: X, Y, EffectFN, DAnim, Active, ..., hxColor.
  ASSERT_TRUE(effect_->SetProp("X", PropValue::Int(12)));
  ASSERT_TRUE(effect_->SetProp("Y", PropValue::Int(34)));
  ASSERT_TRUE(effect_->SetProp("EffectFN", PropValue::Str("fx\\spark.psi")));
  ASSERT_TRUE(effect_->SetProp("DAnim", PropValue::Float(1.5)));
  ASSERT_TRUE(effect_->SetProp("Active", PropValue::Int(1)));
  ASSERT_TRUE(effect_->SetProp("hxColor", PropValue::Int(0x12345678)));
  ASSERT_NE(effect_->System(), nullptr);
  EXPECT_EQ(effect_->System()->x, 12);
  EXPECT_EQ(effect_->System()->y, 34);
  EXPECT_TRUE(effect_->System()->Emitting());
  PropValue v;
  ASSERT_TRUE(effect_->GetProp("hxColor", v));
  EXPECT_EQ(v.i, 0x12345678);  // a plain word, not split into colour and alpha
  ASSERT_TRUE(effect_->GetProp("Active", v));
  EXPECT_EQ(v.i, 1);
  ASSERT_TRUE(effect_->SetProp("Active", PropValue::Int(0)));
  EXPECT_FALSE(effect_->System()->Emitting());
}

TEST_F(EffectElementTest, StartRunsExStartAndProcessRunsExProcessAfterTheUpdate) {
  UseEffect(SimpleParams(30, 10, 10));
  effect_->d_anim = 1;
  // Start runs the start hook exactly once, passing the event name as it stands, here empty.
  effect_->Start();
  ASSERT_EQ(hooks_.runs.size(), 1u);
  EXPECT_EQ(hooks_.runs[0].hook, Hook::kStart);
  EXPECT_EQ(hooks_.runs[0].event, "");  // the event name is left as it is
  hooks_.runs.clear();
  // Each Process runs the process hook with the event name Process.
  effect_->Process();
  ASSERT_EQ(hooks_.runs.size(), 1u);
  EXPECT_EQ(hooks_.runs[0].hook, Hook::kProcess);
  EXPECT_EQ(hooks_.runs[0].event, "Process");
}

}  // namespace
}  // namespace oxa
