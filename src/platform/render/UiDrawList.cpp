/*
 * Gathers a frame's 2D shapes into shared vertex and index arrays, cut into commands wherever the
 * texture or clip changes. Rectangles, images and glyphs all become quads through AddQuad, while
 * AddTriangles takes free-form geometry; both ask Current() for the command to extend. SetTexture
 * and SetClip just store state that the next geometry picks up. Helpers that need their own
 * texture swap it in and put the caller's back afterwards.
 */
#include "platform/render/UiDrawList.h"

namespace pr {

void UiDrawList::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
  texture_.reset();
  clip_ = {};
}

// Opens no command by itself, so a texture set and replaced before anything is drawn leaves no
// trace in the list.
void UiDrawList::SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

void UiDrawList::SetClip(Rect clip) { clip_ = clip; }

// Looks only at the last command, which keeps the drawing order: textures A, B, A give three
// commands, not two. Textures are compared by pointer. The reference returned points into
// commands, so it must be used before another command is added.
UiDrawCommand& UiDrawList::Current() {
  const std::shared_ptr<Texture>& tex = texture_ ? texture_ : Texture::White();
  if (commands.empty() || commands.back().texture != tex || !(commands.back().clip == clip_)) {
    UiDrawCommand c;
    c.texture = tex;
    c.clip = clip_;
    c.firstIndex = static_cast<std::uint32_t>(indices.size());
    commands.push_back(std::move(c));
  }
  return commands.back();
}

void UiDrawList::AddTriangles(const std::vector<UiVertex>& newVertices, const std::vector<std::uint32_t>& triangleIndices) {
  UiDrawCommand& command = Current();
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), newVertices.begin(), newVertices.end());
  std::uint32_t added = 0;
  // The i + 2 test drops an incomplete triangle at the end: 7 indices give two triangles and the
  // last index is ignored.
  for (std::size_t i = 0; i + 2 < triangleIndices.size(); i += 3) {
    // An index past the given vertices would draw from someone else's geometry: skip the triangle.
    if (triangleIndices[i] >= newVertices.size() || triangleIndices[i + 1] >= newVertices.size() ||
        triangleIndices[i + 2] >= newVertices.size())
      continue;
    // Given indices count from 0 within this call; with 8 vertices already in the list, 0, 1, 2
    // are stored as 8, 9, 10.
    for (std::size_t k = 0; k < 3; ++k) indices.push_back(base + triangleIndices[i + k]);
    added += 3;
  }
  command.indexCount += added;
}

void UiDrawList::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color) {
  UiDrawCommand& command = Current();
  auto base = static_cast<std::uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
  // Two triangles share the diagonal from top-left to bottom-right: with base 4 they are 4, 5, 6
  // and 4, 6, 7.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  command.indexCount += 6;
}

void UiDrawList::AddRect(Rect rect, Color color) {
  std::shared_ptr<Texture> keep = texture_;
  texture_ = Texture::White();
  const Vec2 c[4] = {{rect.x, rect.y}, {rect.right(), rect.y}, {rect.right(), rect.bottom()}, {rect.x, rect.bottom()}};
  // Every corner samples the middle of the white pixel, so the colour comes from the vertices
  // alone.
  const Vec2 uv[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
  AddQuad(c, uv, color);
  texture_ = std::move(keep);
}

void UiDrawList::AddImage(Rect rect, const std::shared_ptr<Texture>& texture, Color tint, Rect uv) {
  std::shared_ptr<Texture> keep = texture_;
  texture_ = texture ? texture : Texture::White();
  const Vec2 c[4] = {{rect.x, rect.y}, {rect.right(), rect.y}, {rect.right(), rect.bottom()}, {rect.x, rect.bottom()}};
  const Vec2 t[4] = {{uv.x, uv.y}, {uv.right(), uv.y}, {uv.right(), uv.bottom()}, {uv.x, uv.bottom()}};
  AddQuad(c, t, tint);
  texture_ = std::move(keep);
}

void UiDrawList::AddText(const Font& font, std::string_view utf8, Vec2 topLeft, float pixelHeight, Color color,
                         int alignment) {
  std::vector<PlacedGlyph> glyphs = font.Layout(utf8, pixelHeight, alignment);
  // Returning before the texture is touched means text without glyphs adds no command.
  if (glyphs.empty()) return;
  std::shared_ptr<Texture> keep = texture_;
  texture_ = font.atlas();
  for (const PlacedGlyph& g : glyphs) {
    // Glyph rectangles are relative to the block: one at (7, 3) in text placed at (100, 50) lands
    // at (107, 53).
    Rect r{topLeft.x + g.rect.x, topLeft.y + g.rect.y, g.rect.width, g.rect.height};
    const Vec2 c[4] = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
    const Vec2 t[4] = {{g.uv.x, g.uv.y}, {g.uv.right(), g.uv.y}, {g.uv.right(), g.uv.bottom()}, {g.uv.x, g.uv.bottom()}};
    AddQuad(c, t, color);
  }
  texture_ = std::move(keep);
}

}  // namespace pr
