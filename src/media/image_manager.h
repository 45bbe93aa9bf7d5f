// The process-wide picture registry: one record per distinct picture name,
// loaded once from a file or the resource archive, shared by every element
// that names it. Loading can be deferred while a screen change registers
// the pictures it will need, so that a loading screen can show progress.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/game_path.h"

namespace oxa {

class TASDb;
class AuthorNotes;

// Shared handle of a named picture; lives until the process ends.
struct TOxaIm {
  std::string Name;            // upper case, game-folder prefix removed, "*" kept
  ImageId Picture = kNoImage;  // frames in the canvas image list, or none
  int UseCount = 0;            // requests since the last reset
  bool Failed = false;         // unusable picture; never retried
  bool Keep = false;           // never unloaded
};

class ImageManager {
 public:
  ImageManager();
  void SetCanvas(Canvas* canvas) { canvas_ = canvas; }
  void SetArchive(TASDb* archive) { archive_ = archive; }
  void SetGameFolder(const GameFolder& folder) { folder_ = folder; }
  // Told of every picture that cannot be found or read; may be null.
  void SetNotes(AuthorNotes* notes) { notes_ = notes; }
  const GameFolder& Folder() const { return folder_; }
  // Cleared while pictures should only be registered, not loaded.
  void SetImmediateLoading(bool on) { immediate_ = on; }
  bool ImmediateLoading() const { return immediate_; }
  // Whether a screen change is in progress (the scene answers).
  void SetLoadingModeQuery(std::function<bool()> query) { loading_mode_ = std::move(query); }
  // Runs the loading screen's progress hook and presents a frame.
  void SetLoadProgress(std::function<void()> progress) { load_progress_ = std::move(progress); }

  // Never null. Finds or creates the record, counts the request, then loads
  // the picture or only registers it (deferred mode).
  TOxaIm* RequestImage(const std::string& name, bool keep);

  void ResetUseCounts();
  // Drops the pictures of records nobody asked for since the last reset.
  void UnloadUnreferenced();
  // Drops and requests again every loaded picture (after the renderer changed).
  void ReloadAll();

  // "IMFORLOADCOUNT": pictures registered for deferred loading.
  int ImForLoadCount() const { return im_for_load_count_; }
  void SetImForLoadCount(int value) { im_for_load_count_ = value; }
  // "IMFORLOADPOS": pictures loaded since the last reset.
  int ImForLoadPos() const { return im_for_load_pos_; }
  void SetImForLoadPos(int value) { im_for_load_pos_ = value; }

  const std::vector<std::unique_ptr<TOxaIm>>& Records() const { return records_; }
  // Frame size of a loaded record; 0 without a picture.
  int FrameWidth(const TOxaIm* record) const;
  int FrameHeight(const TOxaIm* record) const;

 private:
  std::string MakeKey(const std::string& name, size_t& prefix_length) const;
  TOxaIm* FindOrAdd(const std::string& key, bool keep);
  void Load(TOxaIm& record, const std::string& key, const std::string& file_name,
            const std::string& relative);

  Canvas* canvas_ = nullptr;
  TASDb* archive_ = nullptr;
  GameFolder folder_;
  bool immediate_ = true;
  AuthorNotes* notes_ = nullptr;
  std::function<bool()> loading_mode_;
  std::function<void()> load_progress_;
  int im_for_load_count_ = 0;
  int im_for_load_pos_ = 0;
  std::vector<std::unique_ptr<TOxaIm>> records_;
};

}  // namespace oxa
