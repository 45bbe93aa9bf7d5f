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

class TOxaDB : public TOxaElement {
 public:
  TOxaDB();
  ~TOxaDB() override;
  const TOxaClass& Class() const override;

  // Loads the game file the context names (GameFiles::GamePath) into the
  // tree (the previous tree is dropped first). A missing or unreadable file
  // leaves the root empty; the result says whether a file was read.
  bool LoadGame();
  // Loads a game from bytes already in memory (tests, tools).
  void LoadGameBytes(std::span<const std::uint8_t> bytes);

  bool GetValue(const std::string& name, Value& out, ElementNameMemo* memo = nullptr) override;
  bool SetValue(const std::string& name, const Value& value,
                ElementNameMemo* memo = nullptr) override;

  // Setters of the file properties: the context's GameFiles opens the files,
  // the root applies what they say (volumes, display mode, fonts).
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
  // Frames plus sprites the tree's animations hold, kept within
  // kMaxSceneAnimUnits together; each animation gives its share back when
  // it goes.
  std::size_t anim_units = 0;

 private:
  std::unique_ptr<GameContext> own_context_ = std::make_unique<GameContext>();
  GameContext* context_ = own_context_.get();
  std::int32_t layer_min_ = 0;
  std::int32_t layer_max_ = 0;
};

}  // namespace oxa
