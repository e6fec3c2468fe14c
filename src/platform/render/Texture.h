#pragma once
// An RGBA image the renderer can draw with: font atlases, interface images and sprites, pictures
// read back from a render target. Pixels live here; a renderer uploads them when it first draws
// the texture and again after Apply(). A coverage texture (the font atlases) is white with its
// alpha alone stored, a byte a pixel, here and in the renderer.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace pr {

class Texture {
 public:
  /// A new texture; `rgba` holds width × height × 4 bytes, top row first (empty: transparent black).
  static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t> rgba = {});
  /// A white texture whose alpha is `alpha` (width × height bytes, top row first; empty: clear).
  static std::shared_ptr<Texture> Coverage(int width, int height, std::vector<std::uint8_t> alpha = {});
  /// One colour everywhere.
  static std::shared_ptr<Texture> Filled(int width, int height, Color color);
  /// A 1×1 white texture: drawing with it shows the vertex colour alone.
  static const std::shared_ptr<Texture>& White();

  int width() const { return width_; }
  int height() const { return height_; }
  /// Width × height × bytesPerPixel(), top row first: RGBA, or a coverage texture's alpha alone.
  /// Made again here if a renderer has let them go (LetGoOnceUploaded).
  const std::vector<std::uint8_t>& pixels() const;
  bool coverage() const { return coverage_; }
  int bytesPerPixel() const { return coverage_ ? 1 : 4; }
  /// Editing the pixels ends LetGoOnceUploaded: the recipe no longer makes them.
  std::vector<std::uint8_t>& mutablePixels();
  Color GetPixel(int x, int y) const;
  /// SetPixel keeps only the alpha of a coverage texture.
  void SetPixel(int x, int y, Color color);
  /// Tells renderers the pixels changed (call after SetPixel or mutablePixels edits).
  void Apply() { ++version_; }

  /// Linear filtering (true) or nearest pixel (false).
  bool smooth = true;

  /// For a big image made by a recipe (a font's atlas): once a renderer holds the pixels, this
  /// copy goes, and `remake` makes the very same pixels again whenever they are asked for.
  void LetGoOnceUploaded(std::function<std::vector<std::uint8_t>()> remake);
  /// Called by a renderer that has just taken the pixels: lets them go, if they may be.
  void Uploaded();
  /// Lets the pixels go again after a read made them, if a renderer holds these.
  void Trim();
  /// False while the pixels are let go (for tests and measuring).
  bool holdsPixels() const { return !released_; }

  /// Identity and change count, for a renderer's upload cache.
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

  Texture(int width, int height, std::vector<std::uint8_t> rgba, bool coverage = false);

 private:
  bool coverage_ = false;
  int width_ = 0;
  int height_ = 0;
  mutable std::vector<std::uint8_t> pixels_;
  std::function<std::vector<std::uint8_t>()> remake_;
  mutable bool released_ = false;
  std::uint64_t uploaded_ = 0;  // the version a renderer took
  std::uint64_t id_ = 0;
  std::uint64_t version_ = 1;
};

/// A picture in PNG form (for files and sharing), always RGBA. Empty when the texture is empty.
std::vector<std::uint8_t> EncodePng(const Texture& texture);

}  // namespace pr
