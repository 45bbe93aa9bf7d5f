// A window canvas neither draws nor sends the window frames that are the
// one it shows; what it draws matches a canvas that draws every call at once.
#include <SDL2/SDL.h>

#include <functional>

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
  EXPECT_EQ(canvas->ReadFrame().At(4, 4), kGreen) << "the frame texture still holds it";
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

// The window canvas records a frame's calls and draws them later, or never.
// A second window canvas is given the same calls, but its frames start with
// an opaque fill instead of a Clear, and a frame that does not clear is
// drawn call by call. Their frames must match after every step, and the
// first must have drawn only the frames that differ from the one it shows.
// (Window and offscreen canvases are not compared: SDL's software renderer
// filters a scaled copy into a target texture differently.)
class RecordedFrameTest : public WindowCanvasTest {
 protected:
  void SetUp() override {
    WindowCanvasTest::SetUp();
    direct_window_ = SDL_CreateWindow("direct", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(direct_window_, nullptr) << SDL_GetError();
    direct = CreateWindowCanvas(direct_window_, 64, 64);
    ASSERT_NE(direct, nullptr);
    direct->LoadImage(direct->AddImage("picture"), SolidBitmap(8, 8, kRed), 8, 8, 8, 8);
    Both([&](Canvas& c) {
      // Uneven alpha and colours, so that blending and sampling show.
      Bitmap sprite = BitmapOf({{0xFF112233, 0x80FF0000}, {0x4000FF00, 0xFFFFFFFF}});
      c.LoadImage(c.AddImage("sprite"), sprite, 2, 2, 2, 2);
      c.AddImage("target");
    });
  }

  void TearDown() override {
    direct.reset();
    if (direct_window_) SDL_DestroyWindow(direct_window_);
    WindowCanvasTest::TearDown();
  }

  void Both(const std::function<void(Canvas&)>& calls) {
    calls(*canvas);
    calls(*direct);
  }
  void ExpectSameFrames(const char* step) {
    const Bitmap a = canvas->ReadFrame(), b = direct->ReadFrame();
    int differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
    EXPECT_EQ(differing, 0) << step;
  }

  void StartFrame(Canvas& c, Argb colour) {
    if (&c == direct.get()) {
      c.FillRect(0, 0, 64, 64, colour, kFxCopy);
    } else {
      c.Clear(colour);
    }
  }

  // Every kind of call, with state changes in between; the frame starts
  // with another state than it ends with.
  void Scene(Canvas& c, float shift) {
    const ImageId picture = c.FindImage("picture"), sprite = c.FindImage("sprite");
    c.SetAntialias(false);
    c.SetClipRect({0, 0, 64, 64});
    StartFrame(c, 0xFF203040);
    c.DrawRotated(sprite, 30, 30, 0.3f, 6.0f, 0, kWhite, kFxBlend);
    c.DrawRotated(sprite, 3, 3, 0, 7.0f, 0, kWhite, kFxBlend);
    c.SetAntialias(true);
    c.SetClipRect({4, 4, 40, 50});
    c.FillRect(0, 0, 30, 30, 0x80FF8000, kFxBlend);
    c.FrameRect(2, 2, 50, 20, kGreen, kFxCopy);
    c.FillTriangle({10, 40}, {60, 44}, {20, 63}, 0xC00000FF, kFxAdd);
    c.DrawPattern(picture, 20.5f + shift, 10, 0, 0xA0FFFFFF, kFxBlend);
    c.DrawRotated(sprite, 12, 14, 1.1f, 4.0f, 0, kWhite, kFxBlend);
    const PointF corners[4] = {{40, 5}, {60, 8}, {58, 30}, {42, 28}};
    const Argb colours[4] = {kWhite, kRed, 0x8000FF00, kBlue};
    c.DrawQuad(sprite, corners, colours, 0, {0, 0, 2, 2}, kFxBlend);
    c.SetClipRect({2, 2, 60, 60});
    const RotatedSprite sprites[3] = {{10, 50, 0, 4, 0, kWhite},
                                      {20, 52, 1.0f, 3, 0, 0x80FFFFFF},
                                      {30 + shift, 54, 2.0f, 5, 0, kRed}};
    c.DrawRotatedBatch(sprite, sprites, kFxBlend);
    c.DrawPattern(picture, 50, 50, 0, kWhite, kFxBlend);
  }

  std::unique_ptr<SdlCanvas> direct;

 private:
  SDL_Window* direct_window_ = nullptr;
};

TEST_F(RecordedFrameTest, DrawsWhatDrawingAtOnceDraws) {
  const std::int64_t drawn = canvas->DrawnFrames();
  Both([&](Canvas& c) { Scene(c, 0), c.Present(); });
  ExpectSameFrames("first frame");
  EXPECT_EQ(canvas->DrawnFrames(), drawn + 1);
  const std::int64_t presented = canvas->PresentedFrames();

  Both([&](Canvas& c) { Scene(c, 0), c.Present(); });
  ExpectSameFrames("the same frame");
  EXPECT_EQ(canvas->DrawnFrames(), drawn + 1) << "a frame like the one shown is not drawn";
  EXPECT_EQ(canvas->PresentedFrames(), presented);

  Both([&](Canvas& c) { Scene(c, 0.5f), c.Present(); });
  ExpectSameFrames("moved by half a pixel");
  EXPECT_EQ(canvas->DrawnFrames(), drawn + 2);

  // State set while recording is what callers read back at once.
  canvas->Clear(kBlack);
  canvas->SetClipRect({1, 2, 3, 4});
  canvas->SetAntialias(true);
  EXPECT_EQ(canvas->ClipRect().w, 3);
  EXPECT_TRUE(canvas->Antialias());
  canvas->SetClipRect({0, 0, 64, 64});
  canvas->SetAntialias(false);
  canvas->Present();
}

TEST_F(RecordedFrameTest, DrawsSoonerWhenPixelsOrPicturesAreNeeded) {
  struct Case {
    const char* name;
    std::function<void(Canvas&)> middle;
  };
  const Case cases[] = {
      {"frame read", [](Canvas& c) { c.ReadFrame(); }},
      {"picture reloaded",
       [](Canvas& c) {
         c.LoadImage(c.FindImage("picture"), SolidBitmap(8, 8, kGreen), 8, 8, 8, 8);
       }},
      {"picture removed", [](Canvas& c) { c.RemoveImage(c.FindImage("sprite")); }},
      {"drawn into a picture",
       [](Canvas& c) {
         const ImageId target = c.FindImage("target");
         ASSERT_TRUE(c.BeginImageTarget(target, 16, 16));
         c.FillRect(2, 2, 10, 10, 0x80FFFF00, kFxBlend);
         c.EndImageTarget();
         c.DrawPattern(target, 40, 40, 0, kWhite, kFxBlend);
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Both([&](Canvas& c) { Scene(c, 0), c.Present(); });
    const std::int64_t drawn = canvas->DrawnFrames();
    // The same frame, then the change, then more draws: what was asked for
    // before the change must show as it was then.
    Both([&](Canvas& c) {
      Scene(c, 0);
      test.middle(c);
      c.DrawPattern(c.FindImage("picture"), 5, 45, 0, kWhite, kFxBlend);
      c.Present();
    });
    ExpectSameFrames(test.name);
    EXPECT_EQ(canvas->DrawnFrames(), drawn + 1);
    ExpectSameFrames("and read again");
  }
}

TEST_F(RecordedFrameTest, DrawsOutsideAFrameAreNeverTakenForTheShownFrame) {
  Both([&](Canvas& c) { Scene(c, 0), c.Present(); });
  const std::int64_t presented = canvas->PresentedFrames();
  // Drawn straight into the frame texture between two frames, then wiped by
  // the next frame's Clear: that frame must be drawn and sent again.
  Both([&](Canvas& c) {
    c.FillRect(0, 0, 64, 64, kRed, kFxCopy);
    Scene(c, 0);
    c.Present();
  });
  ExpectSameFrames("after a draw between frames");
  EXPECT_EQ(canvas->PresentedFrames(), presented + 1);

  // A frame without a Clear builds on what the texture holds.
  Both([&](Canvas& c) { Scene(c, 0), c.Present(); });
  Both([&](Canvas& c) {
    c.FillRect(8, 8, 8, 8, 0x80FFFFFF, kFxBlend);
    c.Present();
  });
  ExpectSameFrames("built on the frame");
}

}  // namespace
}  // namespace oxa::testing
