// An Ogg Vorbis sound decoded piece by piece, as far as playing has reached,
// into a buffer of its whole length that a mixer chunk plays from.
//
// Only a file that decodes to exactly the bytes the mixer's own loader would
// give is taken: one Vorbis stream already in the mixer's rate and channels
// (no conversion) and no loop tags. Everything else is decoded whole, as
// before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "media/sound_source.h"

namespace oxa {

class OggStream {
 public:
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // Null when the bytes are not such a file, or when it would decode to more
  // than `max_size` bytes (the buffer is allocated at once).
  static std::unique_ptr<OggStream> Open(SoundBytes bytes, long rate, int channels,
                                         std::size_t max_size);

  // The whole sound's 16-bit samples; zero past Decoded().
  std::uint8_t* Data() const { return pcm_.get(); }
  std::size_t Size() const { return size_; }
  std::size_t Decoded() const { return decoded_; }
  bool Complete() const { return decoded_ == size_ || ended_; }

  // Decodes on until at least `bytes` bytes are there or the data ends (a
  // damaged file leaves the rest silent).
  void DecodeTo(std::size_t bytes);

 private:
  struct Free {
    void operator()(std::uint8_t* p) const { std::free(p); }
  };
  struct File;

  OggStream();

  SoundBytes bytes_;
  std::size_t read_at_ = 0;
  std::unique_ptr<File> file_;
  std::unique_ptr<std::uint8_t, Free> pcm_;
  std::size_t size_ = 0;
  std::size_t decoded_ = 0;
  bool ended_ = false;
};

}  // namespace oxa
