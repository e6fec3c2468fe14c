#pragma once
// Which build of the GL renderer's mesh shader a draw needs. A software rasteriser runs both
// sides of every branch for every pixel, so the shader is compiled once per combination in use,
// each holding only the work it does.
#include <cstdint>
#include <string>

#include "platform/render/Material.h"

namespace pr {

struct MeshVariant {
  bool baked = false;   // an instanced batch merged into one mesh
  bool depth = false;   // depth only
  bool camera = false;  // seen from the camera (silhouettes, ground shadows), not from the sun
  bool flat = false;    // with depth from the camera: one flat colour (silhouettes)
  Pattern pattern = Pattern::None;
  bool unlit = false;
  bool matte = false;     // no highlight
  bool faceted = false;   // one normal a face (Mesh::Faceted)
  bool shadowed = false;  // receives the sun's shadow
  bool fog = false;
  bool mix = false;   // two colours mixed per instance
  bool wave = false;  // a rolling wave lifts the instances
  bool sway = false;  // the instances lean from side to side
  bool ground = false;  // with flat: flattened along the sun onto the ground (a ground shadow)

  /// Different for every different variant.
  std::uint32_t Key() const;
  /// The shader's #define lines.
  std::string Defines() const;
};

/// Metres a material's rolling wave lifts an instance (0: none).
float WaveLift(const Material& m);
/// Lean of a material's sway, metres per metre of height (0: none).
float SwayLean(const Material& m);
/// The depth-only build for a material: for the shadow map, or seen from the camera.
MeshVariant DepthVariant(const Material& m, bool baked, bool camera = false);
/// The build for a flat silhouette seen by the camera.
MeshVariant FlatVariant();
/// The build for a mesh's shadow flattened onto the ground, seen by the camera.
MeshVariant GroundShadowVariant(const Material& m);
/// The colour pass's build for a material; `shadowed` when it receives the sun's shadow.
MeshVariant LitVariant(const Material& m, bool baked, bool shadowed, bool fog);

}  // namespace pr
