/*
 * Declares the root's published properties and implements its lifetime and game loading. The
 * property rows bind each field to a getter and setter; the file-name properties go through TOxaDB
 * setters, so setting them opens the named files. LoadGame clears the tree, reads the whole game
 * file from the context's path, points the script state and the image manager at the game folder,
 * creates the particle manager when a canvas exists, and then streams the bytes in with bulk_load
 * set.
 */
#include "scene/db.h"

#include <algorithm>

#include "media/image_manager.h"
#include "particles/particle_manager.h"
#include "platform/game_path.h"
#include "scene/class_table.h"
#include "scene/game_file.h"
#include "scene/prop_helpers.h"

namespace oxa {

namespace {
using D = TOxaDB;

// Adapts a string-setter member to the table's setter signature; the static_cast holds because
// these rows sit only in the root's table.
template <void (TOxaDB::*Setter)(const std::string&)>
void Set(TOxaElement& e, const PropValue& v) {
  (static_cast<TOxaDB&>(e).*Setter)(v.s);
}

// Row order is the root's streaming order (see the class table), so moving or removing a row
// changes how saved fields line up.
const TOxaProp kDbProps[] = {
    OXA_BASE_PROPS,
    OXA_ORD(D, cur_key, "CurKey", kInteger, "0",
            "Stored and saved for the tools; the player does not use it."),
    OXA_ORD(D, init_screen, "InitScreen", kInteger, "0", "Key of the screen shown first."),
    OXA_HOOK(VarRS),
    OXA_HOOK(Init),
    OXA_HOOK(AfterLoad),
    OXA_HOOK_MEANING(MouseDown,
                     "Runs on every mouse press, after the pressed element's own hook (unless it "
                     "has NoMsOxaDB)."),
    OXA_HOOK_MEANING(
        MouseUp,
        "Runs on every mouse release, after the element's own hook (unless it has NoMsOxaDB)."),
    OXA_HOOK(Update),
    OXA_HOOK_MEANING(Process, "Runs every tick (30 a second)."),
    {"FileRS", PropType::kString, "", props::GetStr<D, &D::file_rs>, Set<&D::SetFileRS>,
     "Saved-game file, relative to the game folder."},
    {"FileFonts", PropType::kString, "", props::GetStr<D, &D::file_fonts>, Set<&D::SetFileFonts>,
     "Resource archive (fonts, and optionally pictures, sounds, effects), relative to the game "
     "folder."},
    OXA_ORD(D, hx_trans_lev, "hxTransLev", kByte, "0",
            "Stored, saved and readable by scripts; the player does not use it."),
    {"DefLang", PropType::kString, "", props::GetStr<D, &D::def_lang>, Set<&D::SetDefLang>,
     "Default language file; opened, never read."},
    {"Lang", PropType::kString, "", props::GetStr<D, &D::lang>, Set<&D::SetLang>,
     "Language file of the game's texts; falls back to eng.lng, rus.lng, deu.lng when missing."},
    OXA_ORD(D, loading_screen, "LoadingScreen", kInteger, "0",
            "Key of the element shown while a screen change loads; none: no loading screen."),
    OXA_BOOL_PROP(not_save, "NotSave", "false", props::kNotSaveMeaning),
    OXA_HOOK(LoadImProcess),
    {"IniFile", PropType::kString, "", props::GetStr<D, &D::ini_file>, Set<&D::SetIniFile>,
     "Settings file (section Def: Snd, Muz, FS), relative to the game folder."},
    {"SoundFile", PropType::kString, "", props::GetStr<D, &D::sound_file>, Set<&D::SetSoundFile>,
     "Sound list: ids to sound files and volumes."},
    OXA_HOOK(KeyDown),
    OXA_HOOK(Exit),
    OXA_HOOK_MEANING(MouseMove, "Runs on every mouse move."),
};

// Largest game file read into memory; real games are a few megabytes.
constexpr size_t kMaxGameFileBytes = 256u << 20;
}  // namespace

PropTable DbProps() {
  return kDbProps;
}

// The root registers itself as the tree's root at construction, before any child exists.
TOxaDB::TOxaDB() : TOxaElement(RootTag{}) {
  SetRoot(this);
}
TOxaDB::~TOxaDB() {
  // Hooks may still look texts up while the tree is freed; not through us.
  Context().script.lookup_text = nullptr;
  // The tree goes first, in the order it would anyway, while the root's own
  // members (the animations' count, the particle manager) are still there.
  while (!Children().empty()) Destroy(Children().front().get());
}

const TOxaClass& TOxaDB::Class() const {
  return ClassOf(ClassId::kDb);
}

// The key is stored before the hook runs, so the key_Down hook can read it from globals.last_key.
void TOxaDB::KeyDown(int key_code) {
  globals.last_key = key_code;
  RunHook(Hook::kKeyDown, "key_Down");
}

// The range only ever widens and starts at 0 to 0, so it always holds 0; e.g. orders 3 then -2
// give LayerMin -2 and LayerMax 3. Marking used_layers stale makes it take the new range into
// account.
void TOxaDB::WidenLayers(std::int32_t value) {
  layer_min_ = std::min(layer_min_, value);
  layer_max_ = std::max(layer_max_, value);
  used_layers.MarkStale();
}

// The previous tree is destroyed back to front before the file is checked, so even a failed load
// leaves the root empty.
bool TOxaDB::LoadGame() {
  while (!Children().empty()) Destroy(Children().back().get());
  GameFiles& files = Context().files;
  const std::string& game_path = files.GamePath();
  // An empty path or a missing file returns false before the script state or the image manager is
  // touched.
  if (game_path.empty() || !FileExists(game_path)) return false;
  std::vector<std::uint8_t> bytes;
  // ReadWholeFile is given kMaxGameFileBytes as its limit; when it reports failure, LoadGame
  // returns false.
  if (!ReadWholeFile(game_path, bytes, kMaxGameFileBytes)) return false;
  const GameFolder& folder = files.FindFolders();
  GameScriptState& env = Context().script;
  env.game_folder = folder.path;
  // Empty while the game folder itself is written to.
  env.write_folder = folder.write == folder.path ? std::string() : folder.write;
  // The lambda captures this, which is why the destructor clears lookup_text before the tree goes.
  env.lookup_text = [this](const std::string& id) { return Context().files.LookupText(id); };
  ImageManager* images = Context().images;
  // Without an image manager (tools) only the script state learns the folder.
  if (images) images->SetGameFolder(folder);
  Canvas* canvas = Context().canvas;
  // Made only once: a later LoadGame keeps the existing manager.
  if (canvas && !particle_manager) particle_manager = CreateParticleManager(*canvas, images);
  LoadGameBytes(bytes);
  return true;
}

void TOxaDB::LoadGameBytes(std::span<const std::uint8_t> bytes) {
  // bulk_load is true only for the span of LoadFromRecord; animations see false again once it
  // returns.
  bulk_load = true;
  LoadFromRecord(bytes, 0);
  bulk_load = false;
}

}  // namespace oxa
