// libFuzzer entry for the particle effect-file reader: the input is an
// effect file. Whatever it holds, a system running it for a few steps and
// drawing must stay within its capacity and never hit undefined behaviour
// (float-to-int conversions of NaN or huge values, divisions by zero life).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "particles/particle_params.h"
#include "particles/particle_system.h"
#include "platform/sdl_canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A small canvas with a two-frame texture, made once.
  static std::unique_ptr<oxa::SdlCanvas> canvas = oxa::CreateOffscreenCanvas(64, 64);
  static const oxa::ImageId texture = [] {
    if (!canvas) return oxa::kNoImage;
    oxa::Bitmap dot;
    dot.width = 8;
    dot.height = 4;
    dot.pixels.assign(32, 0xFFFFFFFF);
    const oxa::ImageId id = canvas->AddImage("particles.bmp");
    canvas->LoadImage(id, dot, 4, 4, 4, 4);
    return id;
  }();
  oxa::ParticleParams params;
  if (!oxa::ReadParticleParams(std::span(data, size), params)) return 0;

  // A small capacity keeps each run short; the rules are the same.
  oxa::RandomGenerator random;
  oxa::TXParticleSystem system(texture, random, 64);
  system.params = params;
  system.StartEmission();
  const float steps[] = {1.0f / 30, 0.5f, 0.0f, 3.0f, 1.0f / 30};
  for (float dt : steps) {
    system.MoveBy(3, -2);
    system.Update(dt);
    if (system.Count() > system.Capacity()) __builtin_trap();
    if (canvas) system.Render(*canvas, 10.5f, -4, 0xFFFFFFFF);
  }
  system.Restart(5, 5);
  system.Update(1);
  return 0;
}
