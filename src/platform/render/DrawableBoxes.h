#pragma once
// What the renderer's visibility pass and its cull groups both read of a drawable's box. Private
// to Renderer.cpp and CullGroups.cpp.
#include <cstring>

#include "platform/render/Drawable.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace pr::render_detail {

template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

/// The local box a drawable's world box is moved from: its own say, or a mesh renderer's mesh
/// (MeshRenderer::WorldBounds moves the mesh's box by the world pose). False: ask WorldBounds.
inline bool LocalBoxOf(const Drawable& d, const MeshRenderer* mesh, Bounds& out) {
  if (mesh) {
    if (!mesh->mesh) return false;  // a point at position(), which is not the matrix's corner
    out = mesh->mesh->bounds();
    return true;
  }
  return d.LocalBounds(out);
}

}  // namespace pr::render_detail
