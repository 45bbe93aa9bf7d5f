/*
 * Decodes Ogg Vorbis held in memory, a piece at a time, into a zeroed PCM buffer sized for the
 * whole sound. Open checks the signature and opens the file through read, seek and tell callbacks
 * that walk bytes_ by read_at_. It refuses files whose rate, channels, stream count, loop tags or
 * decoded size do not fit. DecodeTo then fills pcm_ onward from decoded_, and once the sound is
 * complete it drops the decoder and the packed bytes.
 */
#include "media/ogg_stream.h"

#include <SDL_endian.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

namespace oxa {

// Kept apart so that the header needs no codec headers.
struct OggStream::File {
  OggVorbis_File vf{};
  // Set only after a successful open, so ov_clear runs only on a file vorbisfile opened.
  bool open = false;
  ~File() {
    if (open) ov_clear(&vf);
  }
};

namespace {

// The file must play as one plain stream: SDL_mixer acts on these tags.
bool HasLoopTags(OggVorbis_File& vf) {
  const vorbis_comment* comments = ov_comment(&vf, -1);
  if (!comments) return false;
  for (int i = 0; i < comments->comments; ++i) {
    const std::string_view text(comments->user_comments[i],
                                static_cast<std::size_t>(comments->comment_lengths[i]));
    // Matches any comment whose first four letters spell "loop" in any case; OR-ing 0x20 lowers
    // ASCII capitals.
    if (text.size() >= 4 && (text[0] | 0x20) == 'l' && (text[1] | 0x20) == 'o' &&
        (text[2] | 0x20) == 'o' && (text[3] | 0x20) == 'p') {
      return true;
    }
  }
  return false;
}

}  // namespace

OggStream::OggStream() : file_(std::make_unique<File>()) {}
OggStream::~OggStream() = default;

std::unique_ptr<OggStream> OggStream::Open(SoundBytes bytes, long rate, int channels,
                                           std::size_t max_size) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return nullptr;
  std::unique_ptr<OggStream> stream(new OggStream());
  stream->bytes_ = std::move(bytes);
  ov_callbacks callbacks{};
  // Copies whole items only; for example 10 bytes left with size 4 gives 2 items, and 0 at the end
  // of the data.
  callbacks.read_func = [](void* out, std::size_t size, std::size_t count, void* self) {
    auto* s = static_cast<OggStream*>(self);
    // Guards the division below.
    if (size == 0) return std::size_t{0};
    const std::size_t left = s->bytes_.size() - s->read_at_;
    const std::size_t n = std::min(left / size, count);
    std::memcpy(out, s->bytes_.data() + s->read_at_, n * size);
    s->read_at_ += n * size;
    return n;
  };
  callbacks.seek_func = [](void* self, ogg_int64_t offset, int whence) {
    auto* s = static_cast<OggStream*>(self);
    const long long size = static_cast<long long>(s->bytes_.size());
    const long long base = whence == SEEK_SET   ? 0
                           : whence == SEEK_CUR ? static_cast<long long>(s->read_at_)
                                                : size;
    // Bounds the offset before adding it, so base + offset cannot overflow.
    if (offset < -size || offset > size) return -1;
    const long long to = base + offset;
    if (to < 0 || to > size) return -1;
    s->read_at_ = static_cast<std::size_t>(to);
    return 0;
  };
  callbacks.tell_func = [](void* self) {
    return static_cast<long>(static_cast<OggStream*>(self)->read_at_);
  };
  OggVorbis_File& vf = stream->file_->vf;
  // The stream itself is the callbacks' data pointer; bytes_ is moved in beforehand because
  // opening already reads.
  if (ov_open_callbacks(stream.get(), &vf, nullptr, 0, callbacks) != 0) return nullptr;
  stream->file_->open = true;
  const vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->rate != rate || info->channels != channels || ov_streams(&vf) != 1 ||
      HasLoopTags(vf)) {
    return nullptr;
  }
  const ogg_int64_t frames = ov_pcm_total(&vf, -1);
  const std::size_t frame_bytes = static_cast<std::size_t>(channels) * 2;
  const std::size_t allowed = std::min<std::size_t>(max_size, INT_MAX);
  // The whole buffer must fit in max_size and in an int; for example stereo gives 4 bytes per
  // frame.
  if (frames <= 0 || static_cast<unsigned long long>(frames) > allowed / frame_bytes) {
    return nullptr;
  }
  stream->size_ = static_cast<std::size_t>(frames) * frame_bytes;
  // Zeroed pages are only touched as they are decoded into.
  stream->pcm_.reset(static_cast<std::uint8_t*>(std::calloc(stream->size_, 1)));
  if (!stream->pcm_) return nullptr;
  return stream;
}

void OggStream::DecodeTo(std::size_t bytes) {
  if (!file_) return;
  bytes = std::min(bytes, size_);
  int section = 0;
  while (!ended_ && decoded_ < bytes) {
    // At most 64 KiB per ov_read call, never past the end of the buffer.
    const int ask = static_cast<int>(std::min<std::size_t>(size_ - decoded_, 1 << 16));
    // 16-bit signed in the machine's byte order: the mixer's AUDIO_S16SYS.
    constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    const long got = ov_read(&file_->vf, reinterpret_cast<char*>(pcm_.get() + decoded_), ask,
                             kBigEndian, 2, 1, &section);
    // End of data and a decoding error both stop decoding for good, leaving the rest silent.
    if (got <= 0) {
      ended_ = true;
      break;
    }
    decoded_ += static_cast<std::size_t>(got);
  }
  // After this file_ is null, so any later call returns at once.
  if (Complete() && file_) {
    // The decoder's state and the packed file are not needed any more.
    file_.reset();
    SoundBytes().swap(bytes_);
  }
}

}  // namespace oxa
