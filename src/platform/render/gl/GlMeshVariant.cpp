/*
 * Chooses the shader build for a material and a pass, and names it in two ways: a number for
 * looking programs up and sorting draws, and the #define lines the source is compiled with. A new
 * flag needs its own bit in the key, or two builds would share one program.
 */
#include "platform/render/gl/GlMeshVariant.h"

#include <algorithm>

namespace pr {

std::uint32_t MeshVariant::Key() const {
  // The pattern has bits 3 to 5, room for values 0 to 7; a larger one would spill into `unlit`.
  // Pattern 2 with only `unlit` set gives 2 << 3 | 1 << 6 = 80.
  auto bit = [](bool on, int at) { return static_cast<std::uint32_t>(on) << at; };
  return bit(baked, 0) | bit(depth, 1) | bit(camera, 2) | static_cast<std::uint32_t>(pattern) << 3 | bit(unlit, 6) |
         bit(shadowed, 7) | bit(fog, 8) | bit(mix, 9) | bit(wave, 10) | bit(matte, 11) |
         bit(faceted, 12) | bit(flat, 13) | bit(sway, 14) | bit(ground, 15);
}

std::string MeshVariant::Defines() const {
  std::string d = "#define PATTERN " + std::to_string(static_cast<int>(pattern)) + "\n";
  auto flag = [&](bool on, const char* name) {
    if (on) d += std::string("#define ") + name + "\n";
  };
  // `camera` and `flat` write no define: the first picks the matrix in UseMesh, the second the
  // fragment shader in MakeMeshProgram.
  flag(baked, "BAKED");
  flag(depth, "DEPTH");
  flag(unlit, "UNLIT");
  flag(matte, "MATTE");
  flag(faceted, "FACETED");
  flag(shadowed, "SHADOWED");
  flag(fog, "FOG");
  flag(mix, "MIX");
  flag(wave, "WAVE");
  flag(sway, "SWAY");
  flag(ground, "GROUND");
  return d;
}

float WaveLift(const Material& m) { return std::max(0.0f, m.GetFloat("Height", 0)); }

float SwayLean(const Material& m) { return std::max(0.0f, m.GetFloat("Sway", 0)); }

MeshVariant DepthVariant(const Material& m, bool baked, bool camera) {
  MeshVariant v;
  v.baked = baked;
  v.depth = true;
  v.camera = camera;
  v.wave = WaveLift(m) > 0;
  v.sway = SwayLean(m) > 0;
  return v;
}

MeshVariant FlatVariant() {
  MeshVariant v;
  v.depth = v.camera = v.flat = true;
  return v;
}

MeshVariant GroundShadowVariant(const Material& m) {
  // Built on the depth variant so that wave and sway move the shadow along with the mesh.
  MeshVariant v = DepthVariant(m, false, true);
  v.flat = v.ground = true;
  return v;
}

MeshVariant LitVariant(const Material& m, bool baked, bool shadowed, bool fog) {
  MeshVariant v;
  v.baked = baked;
  v.pattern = m.pattern;
  v.unlit = m.unlit;
  // Unlit materials drop `matte` and `shadowed`, so those settings do not split them into extra
  // programs.
  v.matte = m.matte && !m.unlit;
  v.shadowed = shadowed && !m.unlit;
  v.fog = fog;
  v.mix = m.HasColor("Color_01") && m.HasColor("Color_02");
  v.wave = WaveLift(m) > 0;
  v.sway = SwayLean(m) > 0;
  return v;
}

}  // namespace pr
