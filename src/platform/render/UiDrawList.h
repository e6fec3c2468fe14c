#pragma once
// The interface's 2D geometry for one frame: triangles in window pixels (origin top-left, y down)
// with texture coordinates and colours, split into commands by texture and clip rectangle. The
// interface fills one each frame and hands it to Renderer::SubmitUi; the renderer draws it over
// the 3D view, in order, alpha blended, without depth.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Font.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"

namespace pr {

struct UiVertex {
  Vec2 position;  // pixels
  Vec2 uv;        // 0 … 1, top-left of the texture at (0, 0)
  Color color;    // multiplies the texture
};

struct UiDrawCommand {
  std::shared_ptr<Texture> texture;  // never null (Texture::White() for plain colour)
  Rect clip;                         // pixels; width or height ≤ 0 means the whole window
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class UiDrawList {
 public:
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiDrawCommand> commands;

  void Clear();
  /// What the following geometry draws with; a new command starts when either changes.
  void SetTexture(std::shared_ptr<Texture> texture);
  void SetClip(Rect clip);
  void ResetClip() { SetClip({}); }

  /// A rectangle in one colour.
  void AddRect(Rect rect, Color color);
  /// A textured rectangle; `uv` picks the part of the texture (whole by default).
  void AddImage(Rect rect, const std::shared_ptr<Texture>& texture, Color tint = Color::White(),
                Rect uv = {0, 0, 1, 1});
  /// Any quad: corners in order top-left, top-right, bottom-right, bottom-left.
  void AddQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color);
  /// Text with the top-left of its block at `topLeft`; `alignment` −1 left, 0 centre, 1 right
  /// within the block's width. Uses the font's atlas texture.
  void AddText(const Font& font, std::string_view utf8, Vec2 topLeft, float pixelHeight, Color color,
               int alignment = -1);
  /// Triangles with the current texture and clip; `triangleIndices` refer to `vertices` given here.
  void AddTriangles(const std::vector<UiVertex>& newVertices, const std::vector<std::uint32_t>& triangleIndices);

 private:
  UiDrawCommand& Current();
  std::shared_ptr<Texture> texture_;
  Rect clip_;
};

}  // namespace pr
