/*
 * Decodes the fixed 136-byte particle parameter block, either from bytes or from the start of a
 * file. A zero-filled Block copy lets every field be read at its fixed offset even when the input
 * is short. ReadParticleParams fills a local ParticleParams and assigns it at the end, so `out`
 * changes only on success.
 */
#include "particles/particle_params.h"

#include <array>
#include <bit>
#include <fstream>

#include "platform/byte_reader.h"
#include "platform/game_path.h"

namespace oxa {

namespace {

// The block as it lies in the file; a short file leaves the tail zero, so
// a field it only partly covers keeps just its low bytes.
class Block {
 public:
  explicit Block(std::span<const std::uint8_t> bytes) {
    // Longer input is cut at kParticleParamsSize. With 6 bytes, start_frame is read whole, but
    // end_frame gets only bytes 4 and 5 as its low half.
    const std::size_t n = bytes.size() < bytes_.size() ? bytes.size() : bytes_.size();
    for (std::size_t i = 0; i < n; ++i) bytes_[i] = bytes[i];
  }
  std::uint32_t U32(std::size_t at) const { return LittleEndianAt(bytes_.data() + at, 4); }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  // The float's bits come unchanged from the little-endian word, so NaN or infinity in the file
  // pass through.
  float F32(std::size_t at) const { return std::bit_cast<float>(U32(at)); }
  // Flag bytes: only the first byte of their 4-byte slot counts.
  bool Flag(std::size_t at) const { return bytes_[at] != 0; }

 private:
  std::array<std::uint8_t, kParticleParamsSize> bytes_{};
};

}  // namespace

bool ReadParticleParams(std::span<const std::uint8_t> bytes, ParticleParams& out) {
  // Empty input is the only refusal, and `out` then stays as it was.
  if (bytes.empty()) return false;
  const Block b(bytes);
  ParticleParams p;
  p.start_frame = b.I32(0);
  p.end_frame = b.I32(4);
  // Offset 8 is reserved.
  p.draw_fx = b.U32(12);
  p.emission_rate = b.I32(16);
  p.emission_duration = b.F32(20);
  p.life_a = b.F32(24);
  p.life_b = b.F32(28);
  p.direction = b.F32(32);
  p.spread = b.F32(36);
  p.follow_movement = b.Flag(40);
  p.speed_a = b.F32(44);
  p.speed_b = b.F32(48);
  p.gravity_a = b.F32(52);
  p.gravity_b = b.F32(56);
  p.radial_a = b.F32(60);
  p.radial_b = b.F32(64);
  p.tangential_a = b.F32(68);
  p.tangential_b = b.F32(72);
  p.size_start = b.F32(76);
  p.size_mid = b.F32(80);
  p.size_end = b.F32(84);
  p.size_variation = b.F32(88);
  p.spin_start = b.F32(92);
  p.spin_mid = b.F32(96);
  p.spin_end = b.F32(100);
  p.spin_variation = b.F32(104);
  p.colour_start = b.U32(108);
  p.colour_mid = b.U32(112);
  p.colour_end = b.U32(116);
  p.colour_variation = b.F32(120);
  p.alpha_variation = b.F32(124);
  p.mid_life_fraction = b.F32(128);
  p.oldest_on_top = b.Flag(132);
  out = p;
  return true;
}

bool LoadParticleParamsFile(const std::string& path, ParticleParams& out) {
  if (!FileExists(path)) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::array<std::uint8_t, kParticleParamsSize> bytes{};
  file.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
  // gcount is the number of bytes actually read, so a short file passes only its own bytes and an
  // empty one gives false.
  const auto got = static_cast<std::size_t>(file.gcount());
  return ReadParticleParams(std::span(bytes.data(), got), out);
}

}  // namespace oxa
