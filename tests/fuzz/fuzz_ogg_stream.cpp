// libFuzzer entry: the input is a sound file as a game ships it; open it as
// a sound decoded while it plays and decode it in uneven pieces to its end.
// A stream must never write past its buffer nor claim more than it decoded.
#include <cstddef>
#include <cstdint>

#include "media/ogg_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto stream = oxa::OggStream::Open(oxa::SoundBytes(data, data + size), 44100, 2, 1 << 21);
  if (!stream) return 0;
  std::size_t want = 0;
  for (int piece = 1; !stream->Complete() && want < stream->Size(); ++piece) {
    want += 1000 * piece;
    stream->DecodeTo(want);
    if (stream->Decoded() > stream->Size()) __builtin_trap();
  }
  return 0;
}
