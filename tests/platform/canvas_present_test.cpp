// A window canvas sends the window only frames that differ from the one it
// shows; every frame is still drawn.
#include <SDL2/SDL.h>

#include "canvas_fixture.h"

namespace oxa::testing {
namespace {

class WindowCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    canvas = CreateWindowCanvas(window_, 64, 64);
    ASSERT_NE(canvas, nullptr) << SDL_GetError();
    picture = canvas->AddImage("picture");
    canvas->LoadImage(picture, SolidBitmap(8, 8, kRed), 8, 8, 8, 8);
  }
  void TearDown() override {
    canvas.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // One frame as the window loop draws it: cleared, then drawn.
  std::int64_t DrawAndPresent(Argb fill, float x = 4) {
    canvas->Clear(kBlack);
    canvas->FillRect(0, 0, 32, 32, fill, kFxBlend);
    canvas->DrawPattern(picture, x, 40, 0, kWhite, kFxBlend);
    canvas->Present();
    return canvas->PresentedFrames();
  }

  std::unique_ptr<SdlCanvas> canvas;
  ImageId picture = kNoImage;

 private:
  SDL_Window* window_ = nullptr;
};

TEST_F(WindowCanvasTest, PresentsOnlyFramesThatDifferFromTheShownOne) {
  EXPECT_EQ(DrawAndPresent(kGreen), 1);
  EXPECT_EQ(DrawAndPresent(kGreen), 1) << "the same draws again";
  EXPECT_EQ(canvas->ReadFrame().At(4, 4), kGreen) << "a frame not sent is still drawn";
  EXPECT_EQ(DrawAndPresent(kBlue), 2) << "another colour";
  EXPECT_EQ(DrawAndPresent(kBlue, 4.5f), 3) << "a picture moved by half a pixel";
  EXPECT_EQ(DrawAndPresent(kBlue, 4.5f), 3);

  canvas->LoadImage(picture, SolidBitmap(8, 8, kWhite), 8, 8, 8, 8);
  EXPECT_EQ(DrawAndPresent(kBlue, 4.5f), 4) << "same draws of a changed picture";
  canvas->ForgetShownFrame();
  EXPECT_EQ(DrawAndPresent(kBlue, 4.5f), 5) << "the window lost its picture";

  canvas->SetClipRect({0, 0, 16, 16});
  EXPECT_EQ(DrawAndPresent(kBlue, 4.5f), 6) << "clipped differently";
  EXPECT_EQ(DrawAndPresent(kBlue, 4.5f), 6);
  canvas->SetClipRect({0, 0, 64, 64});

  // Without a Clear the frame builds on the last one, whatever it holds.
  canvas->FillRect(0, 0, 8, 8, kRed, kFxBlend);
  canvas->Present();
  EXPECT_EQ(canvas->PresentedFrames(), 7);
  canvas->Present();
  EXPECT_EQ(canvas->PresentedFrames(), 8);
}

}  // namespace
}  // namespace oxa::testing
