// Shared set-up for the canvas tests: an offscreen frame and small bitmaps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl_canvas.h"

namespace oxa::testing {

inline constexpr Argb kRed = 0xFFFF0000;
inline constexpr Argb kGreen = 0xFF00FF00;
inline constexpr Argb kBlue = 0xFF0000FF;
inline constexpr Argb kWhite = 0xFFFFFFFF;
inline constexpr Argb kBlack = 0xFF000000;

inline int Channel(Argb colour, int shift) {
  return static_cast<int>((colour >> shift) & 0xFF);
}

inline Bitmap SolidBitmap(int w, int h, Argb colour) {
  return Bitmap::Filled(w, h, colour);
}

// Rows given top-down, one Argb per pixel.
inline Bitmap BitmapOf(const std::vector<std::vector<Argb>>& rows) {
  Bitmap bitmap;
  bitmap.height = static_cast<int>(rows.size());
  bitmap.width = static_cast<int>(rows[0].size());
  bitmap.pixels.reserve(static_cast<size_t>(bitmap.width) * rows.size());
  for (const auto& row : rows)
    for (Argb pixel : row) bitmap.pixels.push_back(pixel);
  return bitmap;
}

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = CreateOffscreenCanvas(64, 64);
    ASSERT_NE(canvas, nullptr);
    canvas->Clear(kBlack);
  }

  // Adds an image holding `bitmap` as one pattern in a texture of its own
  // size (or the given one).
  ImageId AddPicture(const Bitmap& bitmap, int texture_w = 0, int texture_h = 0) {
    ImageId id = canvas->AddImage("picture" + std::to_string(next_name_++));
    bool loaded = canvas->LoadImage(id, bitmap, bitmap.width, bitmap.height,
                                    texture_w ? texture_w : bitmap.width,
                                    texture_h ? texture_h : bitmap.height);
    EXPECT_TRUE(loaded);
    return id;
  }

  Argb Pixel(int x, int y) { return canvas->ReadFrame().At(x, y); }

  std::unique_ptr<SdlCanvas> canvas;

 private:
  int next_name_ = 0;
};

}  // namespace oxa::testing
