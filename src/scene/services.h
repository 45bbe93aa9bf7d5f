// The process-wide platform and media objects the scene draws and loads
// through. The shell creates them and publishes them here at start-up;
// tests publish fakes or offscreen ones.
#pragma once

namespace oxa {

class Canvas;
class ImageManager;
class TASDb;
class SoundSystem;
class FontList;
class AuthorNotes;

struct Services {
  Canvas* canvas = nullptr;
  ImageManager* images = nullptr;
  TASDb* archive = nullptr;
  SoundSystem* sound = nullptr;
  FontList* fonts = nullptr;
  AuthorNotes* notes = nullptr;  // missing resources, for the game's author
};

Services& GlobalServices();

}  // namespace oxa
