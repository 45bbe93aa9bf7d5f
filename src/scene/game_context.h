// Everything one running game reaches outside its element tree: the
// platform and media objects the shell lends it, the shell's hooks, the
// author's notes, the game's own files and the screen change under way. The shell's main window
// owns one per game and hands it to the root (TOxaDB::SetContext); elements
// reach it through their root. Nothing in it outlives the game, so a second
// game in the same process starts from a clean one.
#pragma once

#include "scene/game_files.h"
#include "scene/scene_hooks.h"
#include "script/game_script_state.h"

namespace oxa {

class Canvas;
class ImageManager;
class TASDb;
class SoundSystem;
class FontList;
class AuthorNotes;
class TOxaElement;
class HookRunner;

// The slow screen change under way: the screen it will show, and whether a
// progress frame is being drawn (a picture loaded inside one must not start
// another).
struct PendingScreenChange {
  TOxaElement* target = nullptr;
  bool drawing_progress = false;
};

struct GameContext {
  // Borrowed from the shell (or a test); any may be null, and whoever uses
  // one checks.
  Canvas* canvas = nullptr;
  ImageManager* images = nullptr;
  TASDb* archive = nullptr;
  SoundSystem* sound = nullptr;
  FontList* fonts = nullptr;
  AuthorNotes* notes = nullptr;  // missing resources, for the game's author
  // Runs the elements' hooks: the game's interpreters (Scripting), or a
  // test's recorder; null runs none.
  HookRunner* hook_runner = nullptr;

  SceneHooks hooks;
  // Folders, settings, language texts and sound list of the game.
  GameFiles files;
  PendingScreenChange screen_change;
  // What the game's interpreters share (current element, folders, texts, log); its
  // Scripting is made with it.
  GameScriptState script;
};

}  // namespace oxa
