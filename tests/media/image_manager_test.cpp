/*
 * Requests pictures from an ImageManager, writing them first into a temporary game folder or into
 * an archive, and checks what reaches a recording canvas. Before each test the fixture wires one
 * recording canvas, one unopened archive and the temporary folder into the manager. Helpers write
 * 24-bit pattern BMPs, build and open an archive, and look up the canvas entry for a record's
 * picture id. The tests cover several spellings folding to one record, frame and texture sizes
 * taken from ".an" layout files, deferred and kept loading, unloading, which failures are
 * remembered, archive lookup, alpha companions, progress callbacks and reloading.
 */
#include "media/image_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "media/archive.h"
#include "media/archive_writer.h"
#include "platform/sdl_canvas.h"
#include "support/recording_canvas.h"
#include "test_files.h"

namespace oxa {
namespace {

using testing::MakeBmp;
using testing::MakeIndexedBmp;
using testing::MakeJpeg;
using testing::PatternBitmap;

Bitmap Solid(int w, int h, Argb colour) {
  return Bitmap::Filled(w, h, colour);
}

class ImageManagerTest : public ::testing::Test {
 protected:
  // Every test starts from the recording canvas, an archive with no file yet and the temporary
  // directory as game folder. Tests that need archive contents call UseArchive, and one test swaps
  // in a real canvas.
  void SetUp() override {
    images_.SetCanvas(&canvas_);
    images_.SetArchive(&archive_);
    images_.SetGameFolder(MakeGameFolder(dir_.Path()));
  }
  // The name is relative to the temporary directory and may include a subfolder. The pixels come
  // from PatternBitmap, so tests can compare them by position.
  void WriteBmp(const std::string& name, int w, int h) {
    dir_.Write(name, MakeBmp(PatternBitmap(w, h, false), 24, false));
  }
  // Writes the built archive as res.asdb in the game folder, points the archive at it and opens
  // it. Failure to open stops the test at this assertion.
  void UseArchive(const std::vector<ArchiveEntry>& entries) {
    std::string path = dir_.Write("res.asdb", BuildArchive(entries));
    archive_.SetFileName(path);
    ASSERT_TRUE(archive_.Open());
  }
  // Gives a static empty entry when the canvas holds nothing for the record's picture id. Tests
  // can then read fields such as loaded without checking for null first.
  const testing::ListedImage& Loaded(const TOxaIm* record) {
    static const testing::ListedImage kNone;
    const testing::ListedImage* image = canvas_.Get(record->Picture);
    return image ? *image : kNone;
  }

  testing::TempDir dir_;
  testing::RecordingCanvas canvas_;
  TASDb archive_;
  ImageManager images_;
};

// Four requests by different spellings land on one record, so its UseCount is 4 while the canvas
// holds one image and one load was counted.
TEST_F(ImageManagerTest, OneRecordForEverySpellingOfAName) {
  WriteBmp("Images/A.bmp", 4, 4);
  TOxaIm* first = images_.RequestImage("Images\\A.bmp", false);
  ASSERT_NE(first->Picture, kNoImage);
  // Names are stored upper-cased with backslashes, whatever spelling the first request used.
  EXPECT_EQ(first->Name, "IMAGES\\A.BMP");
  // The folder's key joined with the relative name is taken as the same picture.
  const std::string full_key = images_.Folder().key + "images\\a.BMP";
  // A real disk path with forward slashes also resolves to the same record.
  const std::string real_path = dir_.Path() + "images/A.bmp";
  for (const std::string& name : {std::string("images\\a.BMP"), full_key, real_path}) {
    EXPECT_EQ(images_.RequestImage(name, false), first) << name;
  }
  EXPECT_EQ(images_.Records().size(), 1u);
  EXPECT_EQ(first->UseCount, 4);
  EXPECT_EQ(canvas_.images.size(), 1u);
  EXPECT_EQ(images_.ImForLoadPos(), 1);
}

TEST_F(ImageManagerTest, FramesAndTexturesFollowTheLayoutFile) {
  struct Case {
    const char* name;
    int w, h;
    const char* layout;  // null: no .an file
    int frame_w, frame_h, texture_w, texture_h;
  };
  // With no usable layout the whole picture is one frame. Each texture is its frame plus two,
  // rounded up to an even size: 99 + 2 = 101 becomes 102, and 1 + 2 = 3 becomes 4. Zero or
  // unparsable counts fall back to one frame. So do 128 x 64 = 8192 frames, while 64 x 64 = 4096
  // one-pixel frames are accepted.
  const Case cases[] = {
      {"strip.bmp", 256, 64, "4\r\n1\r\n", 64, 64, 66, 66},
      {"plain.bmp", 100, 30, nullptr, 100, 30, 102, 32},
      {"odd.bmp", 99, 99, nullptr, 99, 99, 102, 102},
      {"grid.bmp", 90, 40, "3\n2", 30, 20, 32, 22},
      {"zero.bmp", 10, 10, "0\n0\n", 10, 10, 12, 12},
      {"junk.bmp", 10, 10, "many\n-2\n", 10, 10, 12, 12},
      // Every pixel its own frame: up to the frame bound, past it one frame.
      {"pixels.bmp", 64, 64, "64\n64\n", 1, 1, 4, 4},
      {"toomany.bmp", 128, 64, "128\n64\n", 128, 64, 130, 66},
  };
  for (const Case& c : cases) {
    WriteBmp(c.name, c.w, c.h);
    if (c.layout)
      dir_.WriteText(std::string(c.name).substr(0, std::strlen(c.name) - 4) + ".an", c.layout);
    TOxaIm* record = images_.RequestImage(c.name, false);
    const testing::ListedImage& image = Loaded(record);
    ASSERT_TRUE(image.loaded) << c.name;
    EXPECT_EQ(image.pattern_w, c.frame_w) << c.name;
    EXPECT_EQ(image.pattern_h, c.frame_h) << c.name;
    EXPECT_EQ(image.texture_w, c.texture_w) << c.name;
    EXPECT_EQ(image.texture_h, c.texture_h) << c.name;
    // FrameWidth reports the same frame width that the canvas received.
    EXPECT_EQ(images_.FrameWidth(record), c.frame_w) << c.name;
  }
}

// The same strip through the real canvas: four textures of 66 x 66, each
// frame at the top left with its last column and row repeated.
TEST_F(ImageManagerTest, StripOfFourFramesOnTheRealCanvas) {
  // An offscreen SDL canvas checks the real texture building, not just the sizes passed to the
  // recording canvas.
  std::unique_ptr<SdlCanvas> canvas = SdlCanvas::CreateOffscreen(64, 64);
  ASSERT_TRUE(canvas);
  images_.SetCanvas(canvas.get());
  const Bitmap source = PatternBitmap(256, 64, false);
  dir_.Write("strip.bmp", MakeBmp(source, 24, false));
  dir_.WriteText("strip.an", "4\n1\n");
  const ImageId id = images_.RequestImage("strip.bmp", false)->Picture;
  ASSERT_NE(id, kNoImage);
  EXPECT_EQ(canvas->PatternCount(id), 4);
  EXPECT_EQ(canvas->TextureCount(id), 4);
  EXPECT_EQ(canvas->TextureWidth(id), 66);
  EXPECT_EQ(canvas->TextureHeight(id), 66);
  for (int frame = 0; frame < 4; ++frame) {
    const int left = frame * 64;
    EXPECT_EQ(canvas->TexturePixel(id, frame, 0, 0), source.At(left, 0)) << frame;
    EXPECT_EQ(canvas->TexturePixel(id, frame, 63, 63), source.At(left + 63, 63)) << frame;
    // Column 65 lies past the 64-pixel frame, so for frame 2 it repeats source column 128 + 63 =
    // 191.
    EXPECT_EQ(canvas->TexturePixel(id, frame, 65, 10), source.At(left + 63, 10)) << frame;
    EXPECT_EQ(canvas->TexturePixel(id, frame, 10, 65), source.At(left + 10, 63)) << frame;
  }
  // Puts the recording canvas back before the unique_ptr destroys the SDL canvas at the end of
  // this scope.
  images_.SetCanvas(&canvas_);
}

// Five columns across three pixels leave no whole pixel per frame. The record is marked Failed and
// nothing is handed to the canvas.
TEST_F(ImageManagerTest, MoreColumnsThanPixelsFailsForGood) {
  WriteBmp("thin.bmp", 3, 3);
  dir_.WriteText("thin.an", "5\n1\n");
  TOxaIm* record = images_.RequestImage("thin.bmp", false);
  EXPECT_TRUE(record->Failed);
  EXPECT_EQ(record->Picture, kNoImage);
  EXPECT_TRUE(canvas_.images.empty());
}

// With immediate loading off, a request only queues the picture. A second spelling of the same
// name does not queue it again.
TEST_F(ImageManagerTest, DeferredRequestsRegisterOnceAndLoadLater) {
  WriteBmp("a.bmp", 4, 4);
  images_.SetImmediateLoading(false);
  TOxaIm* record = images_.RequestImage("a.bmp", false);
  images_.RequestImage("A.BMP", false);
  EXPECT_EQ(images_.ImForLoadCount(), 1);
  EXPECT_EQ(images_.ImForLoadPos(), 0);
  EXPECT_EQ(record->Picture, kNoImage);
  EXPECT_TRUE(canvas_.images.empty());
  // After a reset the same picture counts again.
  images_.ResetUseCounts();
  images_.RequestImage("a.bmp", false);
  // Resetting use counts makes the next request count as a new use, so the queue grows to 2.
  EXPECT_EQ(images_.ImForLoadCount(), 2);

  images_.SetImmediateLoading(true);
  // Once immediate loading is back on, a request for a queued but unloaded picture loads it and
  // advances the load position.
  images_.RequestImage("a.bmp", false);
  EXPECT_NE(record->Picture, kNoImage);
  EXPECT_EQ(images_.ImForLoadPos(), 1);
}

// Keep forces an immediate load and keeps the picture out of the deferred queue.
TEST_F(ImageManagerTest, KeptPicturesLoadAtOnceAndSurviveUnloading) {
  WriteBmp("kept.bmp", 4, 4);
  WriteBmp("used.bmp", 4, 4);
  WriteBmp("idle.bmp", 4, 4);
  images_.SetImmediateLoading(false);
  TOxaIm* kept = images_.RequestImage("kept.bmp", true);
  EXPECT_NE(kept->Picture, kNoImage);  // keep loads even when deferred
  EXPECT_EQ(images_.ImForLoadCount(), 0);
  images_.SetImmediateLoading(true);
  // A later request without keep leaves the Keep flag set.
  EXPECT_TRUE(images_.RequestImage("kept.bmp", false)->Keep);
  TOxaIm* used = images_.RequestImage("used.bmp", false);
  TOxaIm* idle = images_.RequestImage("idle.bmp", false);
  EXPECT_FALSE(used->Keep);

  images_.ResetUseCounts();
  images_.RequestImage("used.bmp", false);
  // After the reset only used.bmp was requested again. UnloadUnreferenced frees idle.bmp alone;
  // kept.bmp survives on its Keep flag despite a zero use count.
  images_.UnloadUnreferenced();
  EXPECT_NE(kept->Picture, kNoImage);
  EXPECT_NE(used->Picture, kNoImage);
  EXPECT_EQ(idle->Picture, kNoImage);
  EXPECT_EQ(canvas_.images.size(), 2u);
  // Unloaded pictures load again on the next request.
  images_.RequestImage("idle.bmp", false);
  EXPECT_NE(idle->Picture, kNoImage);
}

// A file that is not found is not marked Failed, so it is looked for again on the next request. A
// file that cannot be decoded, or that the canvas refuses, is marked Failed and stays that way.
TEST_F(ImageManagerTest, MissingFilesRetryButBrokenOnesDoNot) {
  TOxaIm* missing = images_.RequestImage("later.bmp", false);
  EXPECT_EQ(missing->Picture, kNoImage);
  EXPECT_FALSE(missing->Failed);
  EXPECT_TRUE(canvas_.images.empty());
  WriteBmp("later.bmp", 2, 2);
  EXPECT_NE(images_.RequestImage("later.bmp", false)->Picture, kNoImage);

  dir_.WriteText("broken.bmp", "not a picture");
  TOxaIm* broken = images_.RequestImage("broken.bmp", false);
  EXPECT_TRUE(broken->Failed);
  WriteBmp("broken.bmp", 2, 2);
  // Even after a valid BMP replaces the broken file, the record stays failed and nothing is
  // loaded.
  EXPECT_EQ(images_.RequestImage("broken.bmp", false)->Picture, kNoImage);

  WriteBmp("refused.bmp", 2, 2);
  canvas_.refuse_loads = true;
  TOxaIm* refused = images_.RequestImage("refused.bmp", false);
  EXPECT_TRUE(refused->Failed);
  EXPECT_EQ(refused->Picture, kNoImage);
  // Neither the broken picture nor the refused one added an image to the canvas.
  EXPECT_EQ(canvas_.images.size(), 1u);  // only "later.bmp"
}

// Archive names match regardless of case, both for the picture and for its ".AN" record. Four
// columns over 80 pixels give 20-pixel frames in 22-pixel textures.
TEST_F(ImageManagerTest, ArchivePicturesUseTheArchiveLayoutThroughTempFile) {
  UseArchive({{"anims\\walk.bmp", 0, MakeBmp(PatternBitmap(80, 20, false), 24, false), 0},
              {"ANIMS\\WALK.AN", 0, {'4', '\n', '1', '\n'}, 0}});
  TOxaIm* record = images_.RequestImage("Anims\\Walk.bmp", false);
  const testing::ListedImage& image = Loaded(record);
  ASSERT_TRUE(image.loaded);
  EXPECT_EQ(image.pattern_w, 20);
  EXPECT_EQ(image.texture_w, 22);
  // The layout is read from the archive by way of a temp.an file written into the game folder.
  EXPECT_TRUE(FileExists(dir_.Path() + "temp.an"));
}

TEST_F(ImageManagerTest, ArchiveLayoutStillReadInReadOnlyFolder) {
  UseArchive({{"walk.bmp", 0, MakeBmp(PatternBitmap(80, 20, false), 24, false), 0},
              {"walk.an", 0, {'2', '\n', '2', '\n'}, 0}});
  // A directory named temp.an stops that file being written. The layout must still be read, giving
  // 80 / 2 = 40 by 20 / 2 = 10 frames.
  std::filesystem::create_directory(dir_.Path() + "temp.an");  // cannot be written as a file
  TOxaIm* record = images_.RequestImage("walk.bmp", false);
  EXPECT_EQ(Loaded(record).pattern_w, 40);
  EXPECT_EQ(Loaded(record).pattern_h, 10);
}

// The 6-pixel disk file wins over the 8-pixel archive record of the same name.
TEST_F(ImageManagerTest, DiskFilesWinOverArchiveRecords) {
  WriteBmp("logo.bmp", 6, 6);
  UseArchive({{"logo.bmp", 0, MakeBmp(PatternBitmap(8, 8, false), 24, false), 0}});
  EXPECT_EQ(Loaded(images_.RequestImage("logo.bmp", false)).pattern_w, 6);
}

// Each BMP mask is an 8-bit indexed picture whose palette indices 0, 64, 128 and 255 become the
// alpha of a solid-colour JPEG. The three pairings test three naming rules for finding the
// companion.
TEST_F(ImageManagerTest, AlphaCompanionsAndGreyAlpha) {
  const std::vector<std::uint8_t> mask = {0, 64, 128, 255};
  const Argb colour = 0xFF2060A0u;
  auto jpeg = MakeJpeg(Solid(2, 2, colour), 100);
  // P_S.bmp takes its colour from P.jpg.
  dir_.Write("btn_s.bmp", MakeIndexedBmp(2, 2, 8, mask, true));
  dir_.Write("btn.jpg", jpeg);
  // N.bmp takes its colour from N_.jpg.
  dir_.Write("lamp.bmp", MakeIndexedBmp(2, 2, 8, mask, true));
  dir_.Write("lamp_.jpg", jpeg);
  // P_S.jpg takes its alpha from P.bmp.
  dir_.Write("door_on.jpg", jpeg);
  dir_.Write("door.bmp", MakeIndexedBmp(2, 2, 8, mask, true));
  for (const char* name : {"btn_s.bmp", "lamp.bmp", "door_on.jpg"}) {
    const Bitmap& bitmap = Loaded(images_.RequestImage(name, false)).bitmap;
    ASSERT_EQ(bitmap.pixels.size(), 4u) << name;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(bitmap.pixels[i] >> 24, mask[i]) << name;
      // The blue channel comes from the lossy JPEG, so it is allowed 3 units either side of 0xA0.
      EXPECT_NEAR(static_cast<int>(bitmap.pixels[i] & 0xFF), 0xA0, 3) << name;
    }
  }
  // The star marks a separate record whose pixels are its alpha in grey.
  TOxaIm* grey = images_.RequestImage("*btn_s.bmp", false);
  EXPECT_EQ(grey->Name, "*BTN_S.BMP");
  EXPECT_NE(grey, images_.RequestImage("btn_s.bmp", false));
  const Bitmap& bitmap = Loaded(grey).bitmap;
  // Multiplying by 0x01010101 copies the mask value into all four bytes: 64 becomes 0x40404040, so
  // alpha and grey are both 64.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bitmap.pixels[i], mask[i] * 0x01010101u);
  // .jpeg pictures get no companion.
  dir_.Write("door_on.jpeg", jpeg);
  // door.bmp still exists, yet the .jpeg file stays fully opaque.
  EXPECT_EQ(Loaded(images_.RequestImage("door_on.jpeg", false)).bitmap.pixels[0] >> 24, 255u);
}

// The JPEG is 3 x 3 against a 2 x 2 mask, so it is not used as the colour source.
TEST_F(ImageManagerTest, CompanionOfAnotherSizeIsIgnored) {
  dir_.Write("btn_s.bmp", MakeIndexedBmp(2, 2, 8, {0, 1, 2, 3}, true));
  dir_.Write("btn.jpg", MakeJpeg(Solid(3, 3, 0xFF808080u), 90));
  const Bitmap& bitmap = Loaded(images_.RequestImage("btn_s.bmp", false)).bitmap;
  EXPECT_EQ(bitmap.pixels[1], 0xFF010101u);  // the mask's own grey palette colour
}

// The progress hook fires only after an actual load, and only while the loading-mode query answers
// true.
TEST_F(ImageManagerTest, ProgressRunsAfterEachLoadOnlyInLoadingMode) {
  WriteBmp("a.bmp", 2, 2);
  WriteBmp("b.bmp", 2, 2);
  bool loading = false;
  std::vector<int> positions;
  images_.SetLoadingModeQuery([&] { return loading; });
  images_.SetLoadProgress([&] { positions.push_back(images_.ImForLoadPos()); });
  images_.RequestImage("a.bmp", false);
  EXPECT_TRUE(positions.empty());
  loading = true;
  images_.RequestImage("b.bmp", false);
  images_.RequestImage("b.bmp", false);     // already loaded: no progress
  images_.RequestImage("none.bmp", false);  // not found: no progress
  // a.bmp loaded outside loading mode, so the single report reads position 2, after b.bmp.
  EXPECT_EQ(positions, std::vector<int>{2});
}

// A request made from inside the progress hook loads normally. The outer record, reached through
// its pointer, is still intact after the nested request adds another.
TEST_F(ImageManagerTest, ProgressHookMayRequestMorePictures) {
  WriteBmp("a.bmp", 2, 2);
  WriteBmp("b.bmp", 2, 2);
  images_.SetLoadingModeQuery([] { return true; });
  TOxaIm* inner = nullptr;
  images_.SetLoadProgress([&] {
    if (inner == nullptr) inner = images_.RequestImage("b.bmp", false);
  });
  TOxaIm* outer = images_.RequestImage("a.bmp", false);
  EXPECT_EQ(outer->Name, "A.BMP");
  EXPECT_NE(outer->Picture, kNoImage);
  ASSERT_NE(inner, nullptr);
  EXPECT_NE(inner->Picture, kNoImage);
}

// ReloadAll gives each loaded picture a new id, including the star record. A record that never
// loaded stays empty, and the old images are gone from the canvas.
TEST_F(ImageManagerTest, ReloadAllRebuildsEveryLoadedPicture) {
  WriteBmp("a.bmp", 2, 2);
  WriteBmp("b.bmp", 2, 2);
  TOxaIm* a = images_.RequestImage("a.bmp", false);
  TOxaIm* b = images_.RequestImage("*b.bmp", false);
  TOxaIm* never = images_.RequestImage("none.bmp", false);
  ImageId old_a = a->Picture;
  images_.ReloadAll();
  EXPECT_NE(a->Picture, kNoImage);
  EXPECT_NE(a->Picture, old_a);
  EXPECT_NE(b->Picture, kNoImage);
  EXPECT_EQ(never->Picture, kNoImage);
  EXPECT_EQ(canvas_.images.size(), 2u);
  EXPECT_EQ(images_.Records().size(), 3u);
}

}  // namespace
}  // namespace oxa
