#include "platform/draw_fx_blend.h"

namespace oxa {
namespace {

// The frame has no alpha channel of its own: it stays opaque, so the
// destination alpha always reads as 1. That makes the three factors that
// depend on it constants: dst alpha = one, inv dst alpha = zero, and src
// alpha saturated = min(srcA, 1 - dstA) = zero.
SDL_BlendFactor DecodeFactor(unsigned code, SDL_BlendFactor unknown) {
  switch (code) {
    case 0:
      return SDL_BLENDFACTOR_ZERO;
    case 1:
      return SDL_BLENDFACTOR_ONE;
    case 2:
      return SDL_BLENDFACTOR_SRC_COLOR;
    case 3:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case 4:
      return SDL_BLENDFACTOR_SRC_ALPHA;
    case 5:
      return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case 6:
      return SDL_BLENDFACTOR_ONE;
    case 7:
      return SDL_BLENDFACTOR_ZERO;
    case 8:
      return SDL_BLENDFACTOR_DST_COLOR;
    case 9:
      return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    case 10:
      return SDL_BLENDFACTOR_ZERO;
    default:
      return unknown;
  }
}

// SDL's header comments have the two subtractions the wrong way round; its
// renderers map SUBTRACT to src - dst and REV_SUBTRACT to dst - src, the
// same as the effect's "subtract" and "reverse subtract".
SDL_BlendOperation DecodeOperation(unsigned code) {
  switch (code) {
    case 1:
      return SDL_BLENDOPERATION_REV_SUBTRACT;
    case 2:
      return SDL_BLENDOPERATION_SUBTRACT;
    case 3:
      return SDL_BLENDOPERATION_MINIMUM;
    case 4:
      return SDL_BLENDOPERATION_MAXIMUM;
    default:
      return SDL_BLENDOPERATION_ADD;
  }
}

}  // namespace

// Unknown factor codes fall back to an opaque copy's factors, unknown
// operations to add.
BlendSpec DecodeDrawFx(DrawFx fx) {
  BlendSpec spec;
  spec.src = DecodeFactor(fx & 0xFF, SDL_BLENDFACTOR_ONE);
  spec.dst = DecodeFactor((fx >> 8) & 0xFF, SDL_BLENDFACTOR_ZERO);
  spec.op = DecodeOperation((fx >> 16) & 0xFF);
  return spec;
}

// The alpha part keeps the frame's alpha as it is (opaque, see above).
SDL_BlendMode CustomBlendMode(const BlendSpec& spec) {
  return SDL_ComposeCustomBlendMode(spec.src, spec.dst, spec.op, SDL_BLENDFACTOR_ZERO,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

// SDL's predefined modes (rgb parts):
//   NONE  dst = src
//   BLEND dst = src*srcA + dst*(1-srcA)
//   ADD   dst = src*srcA + dst
//   MOD   dst = src*dst
//   MUL   dst = src*dst + dst*(1-srcA)
// Mapping, by operation, then destination factor, then source factor:
//   add, dst zero:          src dst colour -> MOD; else NONE
//   add, dst one:           src zero -> nothing drawn (exact); else ADD
//   add, dst inv src alpha: src dst colour -> MUL; else BLEND
//   add, dst src colour:    MOD (exact with src zero)
//   add, any other dst:     BLEND
//   reverse subtract, subtract, minimum: MOD (they darken the frame)
//   maximum: ADD (it brightens the frame)
// Exact: 1 (opaque copy), 1284 (alpha blending), 260 (additive by alpha).
PredefinedBlend NearestPredefinedBlend(const BlendSpec& spec) {
  switch (spec.op) {
    case SDL_BLENDOPERATION_ADD:
      break;
    case SDL_BLENDOPERATION_MAXIMUM:
      return {SDL_BLENDMODE_ADD, true};
    default:
      return {SDL_BLENDMODE_MOD, true};
  }
  switch (spec.dst) {
    case SDL_BLENDFACTOR_ZERO:
      if (spec.src == SDL_BLENDFACTOR_DST_COLOR) return {SDL_BLENDMODE_MOD, true};
      return {SDL_BLENDMODE_NONE, true};
    case SDL_BLENDFACTOR_ONE:
      if (spec.src == SDL_BLENDFACTOR_ZERO) return {SDL_BLENDMODE_NONE, false};
      return {SDL_BLENDMODE_ADD, true};
    case SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA:
      if (spec.src == SDL_BLENDFACTOR_DST_COLOR) return {SDL_BLENDMODE_MUL, true};
      return {SDL_BLENDMODE_BLEND, true};
    case SDL_BLENDFACTOR_SRC_COLOR:
      return {SDL_BLENDMODE_MOD, true};
    default:
      return {SDL_BLENDMODE_BLEND, true};
  }
}

bool KeepsFrameAtZeroAlpha(const BlendSpec& spec) {
  const bool source_gone =
      spec.src == SDL_BLENDFACTOR_SRC_ALPHA || spec.src == SDL_BLENDFACTOR_ZERO;
  const bool frame_kept =
      spec.dst == SDL_BLENDFACTOR_ONE || spec.dst == SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
  return source_gone && frame_kept && spec.op == SDL_BLENDOPERATION_ADD;
}

}  // namespace oxa
