// Shared set-up for the visible-element tests: a root with one screen, an
// offscreen recording canvas lent to the root's context with an image
// manager and a font list, pictures written as PNG files into a game folder, a small block
// font, and a hook runner that records which hooks ran.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/font_list.h"
#include "media/image_manager.h"
#include "platform/game_path.h"
#include "platform/png_write.h"
#include "scene/db.h"
#include "scene/image.h"
#include "scene/screen.h"
#include "scene/shape.h"
#include "scene/text.h"
#include "support/recording_canvas.h"

namespace oxa::testing {

inline constexpr Argb kOpaque = 0xFFFFFFFF;

struct HookRun {
  std::string element;
  std::string event;
};

class RecordingHooks : public HookRunner {
 public:
  std::vector<HookRun> runs;
  // Called after recording, for tests that act inside a hook.
  std::function<void(TOxaElement&, std::string_view)> on_run;

  void RunHook(TOxaElement& e, Hook, std::string_view event, bool) override {
    runs.push_back({e.id, std::string(event)});
    if (on_run) on_run(e, event);
  }
  std::string PrepareHook(TOxaElement&, const std::string& source) override { return source; }
  // "element:event" of every run, in order.
  std::vector<std::string> Trace() const {
    std::vector<std::string> out;
    for (const auto& r : runs) out.push_back(r.element + ":" + r.event);
    return out;
  }
  int Count(const std::string& element, const std::string& event) const {
    int n = 0;
    for (const auto& r : runs) n += (r.element == element && r.event == event) ? 1 : 0;
    return n;
  }
};

inline Bitmap Solid(int w, int h, Argb colour) {
  return Bitmap::Filled(w, h, colour);
}

// A 3 x 5 block font for ' ' to 'Z', each pixel doubled: glyphs 6 x 10,
// advance 8 (spacing 2).
std::vector<std::uint8_t> BlockFontRecord();

class VisibleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a PNG into the game folder.
  void WritePicture(const std::string& name, const Bitmap& bitmap);
  // Writes the picture and makes an image showing it under `parent`.
  TOxaImage* AddImage(TOxaElement* parent, const std::string& name, const Bitmap& bitmap);
  template <class T>
  T* Add(TOxaElement* parent, const char* class_name) {
    return static_cast<T*>(parent->CreateChild(class_name));
  }
  // Loads the block font as "BLOCK".
  Font* LoadBlockFont();
  // Draws every layer of the screen onto a black frame.
  void DrawScreen(TOxaElement* screen = nullptr);
  Argb PixelAt(int x, int y) { return canvas->ReadFrame().At(x, y) & 0xFFFFFF; }
  // The element hit at window point (x, y), layers from the top.
  TOxaElement* HitAt(int x, int y, TOxaElement* screen = nullptr);

  std::filesystem::path folder;
  std::unique_ptr<RecordingCanvas> canvas;
  ImageManager images;
  FontList fonts;
  RecordingHooks hooks;
  std::unique_ptr<TOxaDB> root;
  TOxaScreen* screen = nullptr;
};

// Compares a frame with tests/scene/reference/<name>.png. Tolerance: a
// pixel counts as different when a channel differs by more than 24 (room
// for filtering done by another renderer); at most 0.5% of the pixels may
// differ. With OXA_UPDATE_REFERENCES set the reference is (re)written. On
// a mismatch the frame is saved beside the test binary for a look.
void ExpectMatchesReference(const std::string& name, const Bitmap& frame);

}  // namespace oxa::testing
