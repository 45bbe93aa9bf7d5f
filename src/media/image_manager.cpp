#include "media/image_manager.h"

#include <algorithm>
#include <cstdio>

#include "media/archive.h"
#include "media/picture_files.h"
#include "media/picture_memory.h"
#include "platform/author_notes.h"

namespace oxa {

ImageManager::ImageManager() {
  KeepFreedPictureMemory();
}

std::string ImageManager::MakeKey(const std::string& name, size_t& prefix_length) const {
  // Both separators name the same file; records use the game's backslash,
  // so a real path inside the game folder finds the record of its game name.
  std::string key = ToUpperAscii(name);
  std::replace(key.begin(), key.end(), '/', '\\');
  prefix_length = 0;
  if (!folder_.key.empty() && key.rfind(folder_.key, 0) == 0) {
    prefix_length = folder_.key.size();
    key.erase(0, prefix_length);
  }
  return key;
}

TOxaIm* ImageManager::FindOrAdd(const std::string& key, bool keep) {
  for (auto& record : records_) {
    if (record->Name == key) return record.get();
  }
  auto record = std::make_unique<TOxaIm>();
  record->Name = key;
  record->Keep = keep;
  records_.push_back(std::move(record));
  return records_.back().get();
}

TOxaIm* ImageManager::RequestImage(const std::string& name, bool keep) {
  size_t prefix_length = 0;
  std::string key = MakeKey(name, prefix_length);
  TOxaIm* record = FindOrAdd(key, keep);
  std::string file_name = name;
  if (!key.empty() && key[0] == '*') key.erase(0, 1);
  if (!file_name.empty() && file_name[0] == '*') file_name.erase(0, 1);
  ++record->UseCount;
  if (record->Picture != kNoImage || record->Failed) return record;
  if (!immediate_ && !keep) {
    if (record->UseCount == 1) ++im_for_load_count_;
    return record;
  }
  // A full path inside the game folder is looked up relative to it; the
  // remainder keeps the caller's spelling.
  std::string relative = name.substr(std::min(prefix_length, name.size()));
  if (!relative.empty() && relative[0] == '*') relative.erase(0, 1);
  Load(*record, key, file_name, relative);
  return record;
}

void ImageManager::Load(TOxaIm& record, const std::string& key, const std::string& file_name,
                        const std::string& relative) {
  ++im_for_load_pos_;
  if (canvas_ == nullptr) return;
  record.Picture = canvas_->AddImage(record.Name);
  PictureFiles files(folder_, archive_);
  std::optional<PictureSource> source = files.Locate(file_name, relative, key);
  if (!source) {
    // Not Failed: the file may appear later and is looked for again.
    canvas_->RemoveImage(record.Picture);
    record.Picture = kNoImage;
    if (notes_) notes_->Missing("picture", file_name, "no such file in the game folder or archive");
    return;
  }
  FrameLayout layout = files.ReadLayout(*source);
  bool grey_alpha = !record.Name.empty() && record.Name[0] == '*';
  Bitmap bitmap;
  FrameGeometry frames;
  bool too_many = false;
  // An undecodable file is treated like one the textures cannot be made
  // from: it draws nothing and is not read again.
  LoadResult result = BuildPicture(files, *source, grey_alpha, bitmap);
  if (result && !ComputeFrames(bitmap.width, bitmap.height, layout, frames, &too_many)) {
    result = LoadResult::Refused("its frame layout does not fit the picture");
  }
  if (result && !canvas_->LoadImage(record.Picture, bitmap, frames.frame_width, frames.frame_height,
                                    frames.texture_width, frames.texture_height)) {
    result = LoadResult::Refused("the renderer cannot make its textures");
  }
  if (!result) {
    canvas_->RemoveImage(record.Picture);
    record.Picture = kNoImage;
    record.Failed = true;
    if (notes_) notes_->Refused("picture", file_name, result.Why());
  }
  if (too_many) {
    std::fprintf(stderr, "oxaplay: %s: %d x %d frames are more than %d; shown as one frame\n",
                 record.Name.c_str(), layout.columns, layout.rows, kMaxFrames);
  }
  if (loading_mode_ && loading_mode_() && load_progress_) load_progress_();
}

void ImageManager::ResetUseCounts() {
  for (auto& record : records_) record->UseCount = 0;
}

void ImageManager::UnloadUnreferenced() {
  for (auto& record : records_) {
    if (record->UseCount != 0 || record->Keep || record->Picture == kNoImage) continue;
    if (canvas_ != nullptr) canvas_->RemoveImage(record->Picture);
    record->Picture = kNoImage;
  }
}

void ImageManager::ReloadAll() {
  // By index: a progress hook run by a load may append records.
  size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    TOxaIm& record = *records_[i];
    if (record.Picture == kNoImage) continue;
    if (canvas_ != nullptr) canvas_->RemoveImage(record.Picture);
    record.Picture = kNoImage;
    std::string name = record.Name;
    RequestImage(name, false);
  }
}

int ImageManager::FrameWidth(const TOxaIm* record) const {
  if (record == nullptr || record->Picture == kNoImage || canvas_ == nullptr) return 0;
  return canvas_->PatternWidth(record->Picture);
}

int ImageManager::FrameHeight(const TOxaIm* record) const {
  if (record == nullptr || record->Picture == kNoImage || canvas_ == nullptr) return 0;
  return canvas_->PatternHeight(record->Picture);
}

}  // namespace oxa
