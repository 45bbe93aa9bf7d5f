// The game's sound source: a case-insensitive "sounds" folder, then the archive.
#include "media/sound_game_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "media/archive.h"
#include "media/archive_writer.h"

namespace oxa {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder whose "Sounds" subfolder is capitalised differently from the
// "sounds" prefix used in lookups.
class GameSoundSource : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(::testing::TempDir()) / "oxa_sound_game_source";
    fs::remove_all(folder);
    fs::create_directories(folder / "Sounds");
  }
  void TearDown() override { fs::remove_all(folder); }
  void WriteFile(const fs::path& relative, const SoundBytes& bytes) {
    std::ofstream out(folder / relative, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  fs::path folder;
};

TEST_F(GameSoundSource, ReadsTheFolderIgnoringCaseThenTheArchive) {
  WriteFile("Sounds/Door.wav", {1, 2, 3});
  WriteFile("Sounds/Both.wav", {4});
  const fs::path archivePath = folder / "res.dat";
  ASSERT_TRUE(WriteFileBytes(
      archivePath.string(),
      BuildArchive({{"SOUNDS\\THEME.OGG", 0, {7, 8}, 0}, {"sounds\\both.wav", 0, {9}, 0}})));
  TASDb archive;
  archive.SetFileName(archivePath.string());

  const SoundSource source = MakeGameSoundSource(folder.string() + "/", &archive);
  EXPECT_EQ(source.Load("DOOR.WAV"), SoundBytes({1, 2, 3}));
  EXPECT_EQ(source.Load("theme.ogg"), SoundBytes({7, 8}));
  // Both.wav exists on disk and in the archive, and the disk copy wins.
  EXPECT_EQ(source.Load("BOTH.WAV"), SoundBytes({4}));
  EXPECT_EQ(source.Load("NONE.WAV"), std::nullopt);
  // An empty name would resolve to the sounds folder itself, which gives no data.
  EXPECT_EQ(source.Load(""), std::nullopt);  // the folder itself is no sound

  // Without an archive only the disk is searched.
  const SoundSource withoutArchive = MakeGameSoundSource(folder.string() + "/", nullptr);
  EXPECT_EQ(withoutArchive.Load("THEME.OGG"), std::nullopt);
  EXPECT_EQ(withoutArchive.Load("DOOR.WAV"), SoundBytes({1, 2, 3}));
}

}  // namespace
}  // namespace oxa
