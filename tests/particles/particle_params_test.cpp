/*
 * Checks ReadParticleParams and LoadParticleParamsFile against the fixed binary layout of a
 * particle parameter block of kParticleParamsSize bytes. FullBlock puts a different value at each
 * offset, and kFloatFields ties every float offset to its member, so a field read from the wrong
 * place shows up as a mismatch. Further tests cover one-byte flags, blocks shorter or longer than
 * the layout, and inputs that fail and must leave the record as it was.
 */
#include "particles/particle_params.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "effect_bytes.h"

namespace oxa {
namespace {

using testing::PutF32;
using testing::PutU32;

// One float of the layout: its byte offset, a name for failure messages, and a pointer to the
// member it fills.
struct FloatField {
  std::size_t offset;
  const char* name;
  float ParticleParams::*member;
};

// Every float of the layout, each given a value of its own.
const FloatField kFloatFields[] = {
    {20, "emission duration", &ParticleParams::emission_duration},
    {24, "life A", &ParticleParams::life_a},
    {28, "life B", &ParticleParams::life_b},
    {32, "direction", &ParticleParams::direction},
    {36, "spread", &ParticleParams::spread},
    {44, "speed A", &ParticleParams::speed_a},
    {48, "speed B", &ParticleParams::speed_b},
    {52, "gravity A", &ParticleParams::gravity_a},
    {56, "gravity B", &ParticleParams::gravity_b},
    {60, "radial A", &ParticleParams::radial_a},
    {64, "radial B", &ParticleParams::radial_b},
    {68, "tangential A", &ParticleParams::tangential_a},
    {72, "tangential B", &ParticleParams::tangential_b},
    {76, "size start", &ParticleParams::size_start},
    {80, "size mid", &ParticleParams::size_mid},
    {84, "size end", &ParticleParams::size_end},
    {88, "size variation", &ParticleParams::size_variation},
    {92, "spin start", &ParticleParams::spin_start},
    {96, "spin mid", &ParticleParams::spin_mid},
    {100, "spin end", &ParticleParams::spin_end},
    {104, "spin variation", &ParticleParams::spin_variation},
    {120, "colour variation", &ParticleParams::colour_variation},
    {124, "alpha variation", &ParticleParams::alpha_variation},
    {128, "mid-life fraction", &ParticleParams::mid_life_fraction},
};

// Offset plus 0.25 is exact in float for these small offsets and differs per field, e.g. offset 24
// gives 24.25.
float ValueFor(std::size_t offset) {
  return static_cast<float>(offset) + 0.25f;
}

std::vector<std::uint8_t> FullBlock() {
  std::vector<std::uint8_t> b(kParticleParamsSize, 0);
  PutU32(b, 0, 3);
  // -1 stored as an unsigned word must read back as end_frame -1.
  PutU32(b, 4, static_cast<std::uint32_t>(-1));
  PutU32(b, 8, 0xDEADBEEF);  // reserved
  PutU32(b, 12, 0x104);
  PutU32(b, 16, 250);
  for (const FloatField& f : kFloatFields) PutF32(b, f.offset, ValueFor(f.offset));
  // Nonzero first byte of the follow-movement flag.
  b[40] = 1;
  PutU32(b, 108, 0xFF0000FF);
  PutU32(b, 112, 0x80FF0000);
  PutU32(b, 116, 0x0000FF00);
  // Any nonzero first byte, here 7, reads as true.
  b[132] = 7;
  return b;
}

TEST(ParticleParamsTest, EveryFieldIsReadFromItsOffset) {
  ParticleParams p;
  ASSERT_TRUE(ReadParticleParams(FullBlock(), p));
  EXPECT_EQ(p.start_frame, 3);
  EXPECT_EQ(p.end_frame, -1);
  EXPECT_EQ(p.draw_fx, 0x104u);
  EXPECT_EQ(p.emission_rate, 250);
  for (const FloatField& f : kFloatFields) {
    // Exact comparison holds because ValueFor's values are exact floats.
    EXPECT_EQ(p.*f.member, ValueFor(f.offset)) << f.name;
  }
  EXPECT_TRUE(p.follow_movement);
  EXPECT_EQ(p.colour_start, 0xFF0000FFu);
  EXPECT_EQ(p.colour_mid, 0x80FF0000u);
  EXPECT_EQ(p.colour_end, 0x0000FF00u);
  EXPECT_TRUE(p.oldest_on_top);
}

TEST(ParticleParamsTest, FlagsReadOnlyTheirFirstByte) {
  std::vector<std::uint8_t> b(kParticleParamsSize, 0);
  // Only the bytes after each flag's first byte are set, so both flags must read false.
  b[41] = b[42] = b[43] = 0xFF;
  b[133] = b[134] = b[135] = 0xFF;
  ParticleParams p;
  ASSERT_TRUE(ReadParticleParams(b, p));
  EXPECT_FALSE(p.follow_movement);
  EXPECT_FALSE(p.oldest_on_top);
}

TEST(ParticleParamsTest, ShortBlockFillsOnlyWhatItCovers) {
  std::vector<std::uint8_t> b = FullBlock();
  // 22 bytes: up to the emission rate, then half of the duration.
  b.resize(22);
  ParticleParams p;
  p.size_end = 9;  // replaced: the block is read into a zeroed record
  ASSERT_TRUE(ReadParticleParams(b, p));
  EXPECT_EQ(p.start_frame, 3);
  EXPECT_EQ(p.emission_rate, 250);
  // The expected duration comes from a zeroed block holding only the same two bytes, so the test
  // needs no knowledge of how a partial float decodes.
  std::vector<std::uint8_t> half(kParticleParamsSize, 0);
  half[20] = b[20];
  half[21] = b[21];
  ParticleParams expected_half;
  ReadParticleParams(half, expected_half);
  EXPECT_EQ(p.emission_duration, expected_half.emission_duration);
  EXPECT_EQ(p.life_a, 0);
  EXPECT_EQ(p.size_end, 0);
  EXPECT_EQ(p.colour_start, 0u);
}

TEST(ParticleParamsTest, LongerInputReadsOnlyTheBlock) {
  std::vector<std::uint8_t> b = FullBlock();
  // Bytes of 0xFF past the block must not reach the last field at offset 128.
  b.resize(4096, 0xFF);
  ParticleParams p;
  ASSERT_TRUE(ReadParticleParams(b, p));
  EXPECT_EQ(p.mid_life_fraction, ValueFor(128));
}

TEST(ParticleParamsTest, NothingToReadFailsAndKeepsTheRecord) {
  ParticleParams p;
  p.emission_rate = 42;
  // Empty input returns false and leaves emission_rate at 42.
  EXPECT_FALSE(ReadParticleParams({}, p));
  EXPECT_EQ(p.emission_rate, 42);
}

class ParticleParamsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("oxa_particles_params_") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // Writes in binary mode so bytes go out unchanged, and returns the path for the loader.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::filesystem::path folder_;
};

TEST_F(ParticleParamsFileTest, FileResults) {
  std::vector<std::uint8_t> long_file = FullBlock();
  // A file longer than the block, padded with 0xAB, loads only its first block.
  long_file.resize(1000, 0xAB);
  ParticleParams p;
  EXPECT_TRUE(LoadParticleParamsFile(Write("long.psi", long_file), p));
  EXPECT_EQ(p.colour_end, 0x0000FF00u);
  EXPECT_EQ(p.mid_life_fraction, ValueFor(128));

  ParticleParams untouched;
  untouched.emission_rate = 5;
  EXPECT_FALSE(LoadParticleParamsFile((folder_ / "missing.psi").string(), untouched));
  EXPECT_FALSE(LoadParticleParamsFile(Write("empty.psi", {}), untouched));
  // A folder path fails just as a missing or empty file does.
  EXPECT_FALSE(LoadParticleParamsFile(folder_.string(), untouched));  // a folder
  // None of the three failures touched the record.
  EXPECT_EQ(untouched.emission_rate, 5);
}

}  // namespace
}  // namespace oxa
