// Set-up shared by the animation tests: an animation on the test screen,
// keys and key images built in code, and pictures of known sizes.
#pragma once

#include "scene/anim.h"
#include "visible_fixture.h"

namespace oxa::testing {

class AnimTest : public VisibleTest {
 protected:
  void SetUp() override {
    VisibleTest::SetUp();
    WritePicture("red.png", Solid(10, 10, 0xFFFF0000));
    WritePicture("blue.png", Solid(20, 10, 0xFF0000FF));
    anim = Add<TOxaAnim>(screen, "TOxaAnim");
    anim->id = "ANIM";
  }

  TOxaAnKey* AddKey(int count, bool morph = false, TOxaAnim* parent = nullptr) {
    auto* key = Add<TOxaAnKey>(parent ? parent : anim, "TOxaAnKey");
    key->count = static_cast<std::uint16_t>(count);
    key->morph = morph;
    return key;
  }

  // A key image showing `picture` with its top-left corner at (x, y).
  TOxaImage* AddSprite(TOxaAnKey* key, const std::string& id, const std::string& picture,
                       double x = 0, double y = 0) {
    auto* image = Add<TOxaImage>(key, "TOxaImage");
    image->id = id;
    image->SetProp("imImage", PropValue::Str(picture));
    image->SetPos(static_cast<int>(x), static_cast<int>(y));
    image->rx = x;
    image->ry = y;
    return image;
  }

  const FrameSprite& SpriteAt(int frame, int index = 0) const {
    return anim->Frames().at(frame).at(index);
  }
  size_t SpritesIn(int frame) const { return anim->Frames().at(frame).size(); }
  static int Alpha(const FrameSprite& s) { return static_cast<int>(s.colour >> 24); }

  // The picture a loaded image record stands for in the canvas.
  ImageId PictureOf(const TOxaImage* image) const { return image->picture->Picture; }

  TOxaAnim* anim = nullptr;
};

}  // namespace oxa::testing
