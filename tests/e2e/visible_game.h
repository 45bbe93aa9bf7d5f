// Games with real pictures and a block font, played by the real player:
// screenshots are read back and the pointer is moved through the events
// file; elements that take the mouse report themselves through MouseIn.
#pragma once

#include <string>
#include <vector>

#include "media/archive_writer.h"
#include "media/font_record.h"
#include "scripted_game.h"

namespace oxa::testing {

inline Bitmap SolidPicture(int w, int h, Argb colour) {
  return Bitmap::Filled(w, h, colour);
}

// A pointer position and whether the named element must be hovered there
// (empty: nothing that reports may be hovered).
struct Probe {
  int x = 0, y = 0;
  std::string hit;
};

// A pixel of the screenshot and the RGB expected there.
struct PixelCheck {
  int x = 0, y = 0;
  Argb rgb = 0;
};

// Root hooks: HITS collects "ID@x,y;" for every MouseIn of an element
// that uses kReportIn.
inline const char* kHitsRoot = R"(  exInit = <<END
    HITS := '';
  END
)";
inline const char* kReportIn = R"(      exMouseIn = <<END
        OXADB.HITS := OXADB.HITS + SELF.ID + '@' + IntToStr(MSX) + ',' + IntToStr(MSY) + ';';
        SetIni('T', 'Hits', OXADB.HITS);
      END
)";

class VisibleGame : public ScriptedGame {
 protected:
  // First tick at which scripted input reaches the shown screen.
  static constexpr int kStart = kFirstShowTick + 2;
  // A spot no test element covers: the pointer rests there between probes.
  static constexpr int kRestX = 1020, kRestY = 2;

  void Picture(const std::string& name, const Bitmap& b) {
    ASSERT_TRUE(WritePng((dir_ / name).string(), b));
  }

  // "fonts.asdb" holding the font "BLOCK": characters 32..126, every glyph
  // a solid 10 x 20 block except the empty space; advance 10, no spacing.
  void BlockFontArchive() {
    std::vector<Bitmap> patterns;
    std::vector<GlyphSize> sizes;
    for (int c = 32; c <= 126; ++c) {
      patterns.push_back(SolidPicture(10, 20, c == ' ' ? 0x00FFFFFFu : 0xFFFFFFFFu));
      sizes.push_back({10, 20});
    }
    ArchiveEntry font;
    font.name = "BLOCK";
    font.kind = 3;
    font.data =
        BuildFontRecord(32, 0, sizes, EncodeImageStream(patterns, 10, 20, kPixelFormatA8, 256));
    ASSERT_TRUE(WriteFileBytes((dir_ / "fonts.asdb").string(), BuildArchive({font})));
  }

  // Events that visit every probe from the rest spot, starting at `tick`;
  // returns the next free tick through `tick`.
  static std::string ProbeEvents(const std::vector<Probe>& probes, int& tick) {
    std::string events;
    for (const Probe& p : probes) {
      events += std::to_string(tick++) + " move " + std::to_string(p.x) + " " +
                std::to_string(p.y) + "\n";
      events += std::to_string(tick++) + " move " + std::to_string(kRestX) + " " +
                std::to_string(kRestY) + "\n";
    }
    return events;
  }
  // The HITS text the probes must produce.
  static std::string ExpectedHits(const std::vector<Probe>& probes) {
    std::string hits;
    for (const Probe& p : probes) {
      if (!p.hit.empty())
        hits += p.hit + "@" + std::to_string(p.x) + "," + std::to_string(p.y) + ";";
    }
    return hits.empty() ? "<none>" : hits;
  }

  // Plays the game with the events, takes a shot at `shot_tick` and runs
  // two ticks more.
  Bitmap PlayAndShoot(const std::string& game, const std::string& events, int shot_tick) {
    const std::string shot = (dir_ / "shot.png").string();
    EXPECT_EQ(
        Play(game, events + std::to_string(shot_tick) + " shot " + shot + "\n", shot_tick + 2), 0)
        << ReadFile(dir_ / "player.log");
    Bitmap b;
    EXPECT_TRUE(ReadPng(shot, b));
    // OXA_KEEP_SHOTS=DIR keeps the shots for a look.
    if (const char* keep = std::getenv("OXA_KEEP_SHOTS")) {
      std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      for (char& c : name) c = c == '/' ? '_' : c;
      std::filesystem::copy_file(shot, std::string(keep) + "/" + name + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return b;
  }

  static void ExpectPixels(const Bitmap& shot, const std::vector<PixelCheck>& checks) {
    ASSERT_EQ(shot.width, 1024);
    for (const PixelCheck& c : checks) {
      EXPECT_EQ(Rgb(shot, c.x, c.y), c.rgb) << "at (" << c.x << ", " << c.y << ")";
    }
  }
};

}  // namespace oxa::testing
