// TOxaDB: the root of the element tree, the game database. It loads the
// game file and keeps what the whole scene shares.
#pragma once

#include <memory>
#include <string>

#include "scene/element.h"
#include "scene/game_context.h"
#include "scene/star_table.h"
#include "scene/used_layers.h"

namespace oxa {

// What the whole scene shares while a game runs: input state, the current
// and cursor elements, and the requests that the shell acts on at a tick.
struct SceneGlobals {
  TOxaElement* current_screen = nullptr;
  bool loading_mode = false;
  TOxaElement* hovered = nullptr;
  TOxaElement* cursor = nullptr;
  TOxaElement* focused_text = nullptr;
  int msx = 0, msy = 0;    // mouse position
  int msdx = 0, msdy = 0;  // last move
  bool mouse_down = false;
  int last_key = 0;
  bool quit_request = false;
  bool test_mode = false;  // keeps the display windowed
  bool fullscreen_request = false;  // until the settings file says otherwise
};

class TXParticleManager;
class IniFile;

class TOxaDB : public TOxaElement {
 public:
  TOxaDB();
  ~TOxaDB() override;
  const TOxaClass& Class() const override;

  // Loads the game file named by game_path into the tree (the previous
  // tree is dropped first). A missing or unreadable file leaves the root
  // empty; the result says whether a file was read.
  bool LoadGame();
  // Loads a game from bytes already in memory (tests, tools).
  void LoadGameBytes(std::span<const std::uint8_t> bytes);

  bool GetValue(const std::string& name, Value& out) override;
  bool SetValue(const std::string& name, const Value& value) override;

  // Language texts: "SECTION.KEY", or a bare key of section "Default".
  std::string LookupText(const std::string& id) const;
  // Replaces double-quoted language ids in script source by string literals.
  std::string ExpandTexts(const std::string& source) const;
  // The sound list's file name and volume for an id; false (nothing
  // changed) when there is no entry to read.
  void LookupSound(const std::string& id, std::string& file, int& volume) const;
  // The settings file, or null when IniFile names none.
  IniFile* Settings() const { return settings_.get(); }
  // The saved-state file's path, empty when there is none.
  const std::string& StateFilePath() const { return state_file_path_; }

  // Setters of the file properties, with their side effects.
  void SetFileRS(const std::string& name);
  void SetFileFonts(const std::string& name);
  void SetDefLang(const std::string& name);
  void SetLang(const std::string& name);
  void SetIniFile(const std::string& name);
  void SetSoundFile(const std::string& name);

  // Events the shell raises on the game as a whole.
  void Exit() { RunHook(Hook::kExit, "Exit"); }
  void KeyDown(int key);
  // Completes a screen change (loads the new screen's pictures, shows it).
  void FinishScreenChange();
  // Star field: advanced once per tick, drawn after each layer.
  void StarsUpdate();
  void StarsDraw(int layer);

  void WidenLayers(std::int32_t order);
  std::int32_t LayerMin() const { return layer_min_; }
  std::int32_t LayerMax() const { return layer_max_; }

  // Published fields.
  std::int32_t cur_key = 0;
  std::int32_t init_screen = 0;
  std::string file_rs;
  std::string file_fonts;
  std::uint8_t hx_trans_lev = 0;
  std::string def_lang;
  std::string lang;
  std::int32_t loading_screen = 0;
  std::string ini_file;
  std::string sound_file;

  // The game's context: the root's own empty one until the shell (or a
  // test) lends one that outlives the tree.
  GameContext& Context() const { return *context_; }
  void SetContext(GameContext& context) { context_ = &context; }

  // Path of the game file as the shell found it.
  std::string game_path;
  // Folder of the game file: key is upper case with a trailing backslash,
  // as names are compared; path is the real folder on disk with a trailing '/'.
  std::string game_folder_key;
  std::string game_folder_path;
  // Where the player writes this game's files (player_files.h); empty for
  // the game folder itself.
  std::string game_write_path;
  const std::string& WriteFolder() const {
    return game_write_path.empty() ? game_folder_path : game_write_path;
  }
  // Set while a file or saved state streams in: animations skip rebuilding.
  bool bulk_load = false;
  SceneGlobals globals;
  // Shared texture and settings of every effect's particle system; made
  // when the game file loads.
  std::unique_ptr<TXParticleManager> particle_manager;
  // The star field's pool; emptied by every screen change.
  StarTable stars;
  // The layers frames and hit tests visit.
  UsedLayers used_layers;

 private:
  std::unique_ptr<IniFile> OpenText(const std::string& name) const;

  std::unique_ptr<GameContext> own_context_ = std::make_unique<GameContext>();
  GameContext* context_ = own_context_.get();
  std::unique_ptr<IniFile> settings_;
  std::unique_ptr<IniFile> language_;
  std::unique_ptr<IniFile> default_language_;
  std::unique_ptr<IniFile> sound_list_;
  std::string state_file_path_;
  std::int32_t layer_min_ = 0;
  std::int32_t layer_max_ = 0;
};

}  // namespace oxa
