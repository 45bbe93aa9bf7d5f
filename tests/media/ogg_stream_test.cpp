// Ogg sounds decoded as playing reaches them must give exactly what the
// mixer's own loader gives when it decodes the whole file at once.
#include "media/ogg_stream.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "media/sound_mixer.h"
#include "media/sound_wav.h"

namespace oxa {
namespace {

// 1.5 s, 44 100 Hz stereo, 440 Hz left and 660 Hz right, made with
//   sox -n -r 44100 -c 2 -b 16 st.wav synth 1.5 sine 440 sine 660 vol 0.5
//   sox st.wav -C 0 tones_440_660hz_stereo.ogg
// The other file is 22 050 Hz mono, which the mixer must convert.
SoundBytes ReadSoundData(const std::string& file) {
  std::ifstream in(std::string(OXA_SOURCE_DIR) + "/tests/media/sound_data/" + file,
                   std::ios::binary);
  EXPECT_TRUE(in) << file;
  return SoundBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
const char kStereo[] = "tones_440_660hz_stereo.ogg";  // 264 600 bytes decoded
constexpr std::size_t kLimit = 1 << 20;

TEST(OggStream, DecodedInPiecesEqualsTheMixersWholeFileLoader) {
  SoundMixer mixer;
  ASSERT_TRUE(mixer.Open(AudioOutput::kNull));
  const SoundBytes bytes = ReadSoundData(kStereo);
  Mix_Chunk* whole =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  ASSERT_NE(whole, nullptr);

  std::unique_ptr<OggStream> stream =
      OggStream::Open(bytes, kAudioFrameRate, kAudioChannels, kLimit);
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(stream->Size(), whole->alen);
  // Uneven steps, some inside a packet, some past the end.
  for (std::size_t to = 1; !stream->Complete(); to = to * 3 + 777) {
    stream->DecodeTo(to);
    EXPECT_GE(stream->Decoded(), std::min(to, stream->Size()));
  }
  EXPECT_EQ(stream->Decoded(), stream->Size());
  EXPECT_EQ(std::memcmp(stream->Data(), whole->abuf, whole->alen), 0);
  Mix_FreeChunk(whole);
}

// Anything else is left to the whole-file loader, as before.
TEST(OggStream, OnlyWholeFilesThatNeedNoConversionAreTaken) {
  const SoundBytes stereo = ReadSoundData(kStereo);
  SoundBytes damaged = stereo;
  for (std::size_t i = damaged.size() / 2; i < damaged.size() / 2 + 8; ++i) damaged[i] ^= 0x5A;
  struct Case {
    const char* name;
    SoundBytes bytes;
    long rate;
    int channels;
    bool taken;
    std::size_t limit = kLimit;
  };
  const Case cases[] = {
      {"plain", stereo, kAudioFrameRate, kAudioChannels, true},
      {"other rate", stereo, 48000, kAudioChannels, false},
      {"mono file", ReadSoundData("tone_440hz_half_second.ogg"), kAudioFrameRate, kAudioChannels,
       false},
      {"cut in its headers", SoundBytes(stereo.begin(), stereo.begin() + 200), kAudioFrameRate,
       kAudioChannels, false},
      {"cut in half", SoundBytes(stereo.begin(), stereo.begin() + stereo.size() / 2),
       kAudioFrameRate, kAudioChannels, false},
      {"damaged in the middle", damaged, kAudioFrameRate, kAudioChannels, false},
      {"not Ogg", EncodeWav16({1, 2, 3, 4}, kAudioFrameRate, kAudioChannels), kAudioFrameRate,
       kAudioChannels, false},
      {"empty", {}, kAudioFrameRate, kAudioChannels, false},
      {"longer than allowed", stereo, kAudioFrameRate, kAudioChannels, false, 264599},
      {"as long as allowed", stereo, kAudioFrameRate, kAudioChannels, true, 264600},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OggStream::Open(c.bytes, c.rate, c.channels, c.limit) != nullptr, c.taken) << c.name;
  }
}

// What the capture output hears of a script of plays of one sound: looped on
// one channel from the start, once more on another a little later.
std::vector<std::int16_t> Heard(const SoundBytes& sound) {
  SoundMixer mixer;
  EXPECT_TRUE(mixer.Open(AudioOutput::kCapture));
  std::uint32_t handle = 0;
  EXPECT_TRUE(mixer.Decode(sound, handle));
  EXPECT_NE(handle, 0u);
  const int a = mixer.NewChannel(), b = mixer.NewChannel();
  mixer.MixFrames(kAudioFramesPerTick);
  mixer.Play(a, handle, true, 100);
  for (int tick = 0; tick < 80; ++tick) {
    if (tick == 10) mixer.Play(b, handle, false, 70);
    EXPECT_TRUE(mixer.MixFrames(kAudioFramesPerTick));
  }
  return mixer.Captured();
}

TEST(OggStream, CapturedMixIsThatOfTheWholeDecodedSound) {
  const SoundBytes ogg = ReadSoundData(kStereo);
  std::unique_ptr<OggStream> stream = OggStream::Open(ogg, kAudioFrameRate, kAudioChannels, kLimit);
  ASSERT_NE(stream, nullptr);
  stream->DecodeTo(stream->Size());
  std::vector<std::int16_t> pcm(stream->Size() / 2);
  std::memcpy(pcm.data(), stream->Data(), stream->Size());
  // The same samples as a WAV file are decoded whole.
  const std::vector<std::int16_t> expected =
      Heard(EncodeWav16(pcm, kAudioFrameRate, kAudioChannels));
  const std::vector<std::int16_t> streamed = Heard(ogg);
  ASSERT_EQ(streamed.size(), expected.size());
  EXPECT_TRUE(streamed == expected);
}

}  // namespace
}  // namespace oxa
