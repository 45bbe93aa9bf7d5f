/*
 * Checks that CreateParticleManager loads particles.bmp, split into patterns as particles.an
 * describes, through an ImageManager's game folder, keeps it loaded through unloading, and gives
 * kNoImage when there is no file or no manager. Each test runs in its own emptied temporary
 * folder, named after the test and removed afterwards.
 */
#include "particles/particle_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "media/image_manager.h"
#include "platform/game_path.h"
#include "solid_bmp.h"
#include "support/recording_canvas.h"

namespace oxa {
namespace {

class ParticleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(canvas_.Ready());
    // Named after the test so tests never share files; remove_all clears anything left from an
    // earlier run.
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("oxa_particle_manager_") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    images_.SetCanvas(&canvas_);
    images_.SetGameFolder(MakeGameFolder(folder_.string()));
    images_.SetImmediateLoading(false);  // as while a game file loads
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream((folder_ / name).string(), std::ios::binary) << bytes;
  }

  testing::RecordingCanvas canvas_;
  ImageManager images_;
  std::filesystem::path folder_;
};

TEST_F(ParticleManagerTest, TextureIsTheKeptPictureOfParticlesBmp) {
  // A 64-pixel-wide picture in 4 patterns gives patterns 16 pixels wide.
  Write("particles.bmp", SolidBmp(64, 16, 255, 255, 255));
  Write("particles.an", "4\r\n1\r\n");
  auto manager = CreateParticleManager(canvas_, &images_);
  ASSERT_NE(manager->Texture(), kNoImage);
  EXPECT_EQ(&manager->GetCanvas(), &canvas_);
  EXPECT_EQ(canvas_.PatternCount(manager->Texture()), 4);
  EXPECT_EQ(canvas_.PatternWidth(manager->Texture()), 16);
  // Kept: it survives the unloading at the end of a screen change.
  images_.ResetUseCounts();
  // Resetting use counts and then unloading removes every unreferenced picture, so only a kept one
  // still has its patterns afterwards.
  images_.UnloadUnreferenced();
  EXPECT_EQ(canvas_.PatternCount(manager->Texture()), 4);
}

TEST_F(ParticleManagerTest, MissingTextureOrImageManagerGivesNone) {
  // No files were written, so there is nothing to load.
  EXPECT_EQ(CreateParticleManager(canvas_, &images_)->Texture(), kNoImage);
  // Without an ImageManager no texture can be made.
  EXPECT_EQ(CreateParticleManager(canvas_, nullptr)->Texture(), kNoImage);
}

}  // namespace
}  // namespace oxa
