// The logo sequence with real logo pictures (data/logos): logos 1 and 3
// exist, 2 does not. Checked on the pixels of the headless frame, and on
// the logo sounds asked for (none exist; each is asked for anyway).
#include <cstdlib>

#include "media/image_decode.h"
#include "media/sound_system.h"
#include "platform/game_path.h"
#include "shell_fixture.h"

namespace oxa {
namespace {

// Pixels of a logo picture as our decoder reads them.
Bitmap LogoPixels(const std::string& name) {
  std::vector<std::uint8_t> bytes;
  DecodedImage image;
  const std::string path = std::string(OXA_SOURCE_DIR) + "/tests/shell/data/logos/" + name;
  if (!ReadWholeFile(path, bytes, 1 << 20) || !DecodeJpeg(bytes.data(), bytes.size(), image))
    ADD_FAILURE() << "cannot read " << path;
  return image.bitmap;
}

// Where the middle of the picture lands: the texture (picture plus its
// border, rounded up to even sides) is centred on the screen.
struct Placement {
  int left, top;
};
Placement Centred(const Bitmap& picture) {
  const int texture_w = picture.width + 2 + picture.width % 2;
  const int texture_h = picture.height + 2 + picture.height % 2;
  return {(kScreenWidth - texture_w) / 2, (kScreenHeight - texture_h) / 2};
}

int Channel(Argb colour, int shift) {
  return static_cast<int>((colour >> shift) & 0xFF);
}

// `over` drawn with `alpha` on `under`, channel by channel.
void ExpectBlend(Argb got, Argb over, Argb under, int alpha, const std::string& what) {
  for (int shift : {16, 8, 0}) {
    const int want = (Channel(over, shift) * alpha + Channel(under, shift) * (255 - alpha)) / 255;
    EXPECT_NEAR(Channel(got, shift), want, 2) << what << " alpha " << alpha << " shift " << shift;
  }
}

class LogoPictures : public testing::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    std::filesystem::create_directories(dir_ / "logos");
    for (const char* name : {"logo1.jpg", "logo3.jpg"}) {
      std::filesystem::copy_file(std::string(OXA_SOURCE_DIR) + "/tests/shell/data/logos/" + name,
                                 dir_ / "logos" / name);
    }
    sound = &sounds_;
    logo1_ = LogoPixels("logo1.jpg");
    logo3_ = LogoPixels("logo3.jpg");
  }
  Bitmap Frame() {
    Canvas& canvas = display->GetCanvas();
    canvas.Clear(0);
    form->Render();
    return canvas.ReadFrame();
  }
  // The frame shows `logo` at `alpha` over a screen filled with its
  // top-left pixel.
  void ExpectLogo(const Bitmap& logo, int alpha, const std::string& what) {
    const Bitmap frame = Frame();
    const Argb fill = logo.At(0, 0);
    const Placement at = Centred(logo);
    const int mx = logo.width / 2, my = logo.height / 2;
    ExpectBlend(frame.At(5, 5), fill, 0, 255, what + ": corner of the screen");
    ExpectBlend(frame.At(1000, 740), fill, 0, 255, what + ": far corner");
    ExpectBlend(frame.At(at.left + mx, at.top + my), logo.At(mx, my), fill, alpha,
                what + ": middle of the picture");
  }

  // The logo sounds asked for so far (each once, found or not).
  std::vector<std::string> LogoSounds() const {
    std::vector<std::string> names;
    for (const SampleRecordView& sample : sounds_.Samples()) {
      if (sample.name.ends_with(".MP3")) names.push_back(sample.name);
    }
    return names;
  }

  SoundSystem sounds_;  // not opened: it only records what was asked for
  Bitmap logo1_, logo3_;
};

using Names = std::vector<std::string>;

TEST_F(LogoPictures, ShowsLogosOneAndThreeFadingThenABlankPeriod) {
  // The middle block differs from the border, so the fades show.
  ASSERT_NE(logo1_.At(60, 40) & 0xFFFFFFu, logo1_.At(0, 0) & 0xFFFFFFu);
  Start(testing::kTwoScreenGame);
  Ticks(1);
  ASSERT_EQ(form->LogoIndex(), 1);
  EXPECT_EQ(LogoSounds(), Names{"LOGO1.MP3"});
  const struct {
    int tick;
    int alpha;
  } fades[] = {{0, 0}, {17, 255}, {50, 255}, {84, 240}, {100, 0}};
  for (const auto& f : fades) {
    Ticks(f.tick - form->LogoTick());
    ASSERT_EQ(form->LogoTick(), f.tick);
    ExpectLogo(logo1_, f.alpha, "logo 1 at tick " + std::to_string(f.tick));
  }
  EXPECT_NE(runner.TickOf("Game", "Init"), -1);

  // Logo 2 is missing: logo 3 comes in the same tick, both sounds asked for.
  Ticks(1);
  EXPECT_EQ(form->LogoIndex(), 3);
  EXPECT_EQ(form->LogoTick(), 0);
  EXPECT_EQ(LogoSounds(), (Names{"LOGO1.MP3", "LOGO2.MP3", "LOGO3.MP3"}));
  ExpectLogo(logo3_, 0, "logo 3 at tick 0");
  Ticks(17);
  ExpectLogo(logo3_, 255, "logo 3 at tick 17");
  Ticks(1);
  EXPECT_EQ(runner.TickOf("FIRST", "Show"), runner.tick);  // second period, tick 18
  Ticks(66);
  ExpectLogo(logo3_, 240, "logo 3 at tick 84");
  Ticks(16);
  ExpectLogo(logo3_, 0, "logo 3 at tick 100");

  // Logos 4 to 10 fail in one tick; a blank period of 100 ticks follows.
  Ticks(1);
  EXPECT_EQ(form->LogoIndex(), kLogoCount);
  EXPECT_EQ(form->LogoTick(), 0);
  EXPECT_EQ(LogoSounds().size(), 10u);
  EXPECT_EQ(LogoSounds().back(), "LOGO10.MP3");
  for (int i = 0; i < 2; ++i) {
    const Bitmap frame = Frame();
    EXPECT_EQ(frame.At(5, 5) & 0xFFFFFFu, 0u);
    EXPECT_EQ(frame.At(512, 384) & 0xFFFFFFu, 0u);
    Ticks(50);
  }
  EXPECT_EQ(form->LogoTick(), kLogoTicks);
  EXPECT_EQ(form->LogoIndex(), kLogoCount);
  Ticks(1);
  EXPECT_EQ(form->LogoIndex(), -1);
}

}  // namespace
}  // namespace oxa
