#pragma once
// Text standing in the world, in the object's local x-y plane, read from the side its forward
// points away from (a camera looking along the object's forward reads it left to right).
#include <memory>
#include <string>

#include "platform/render/Drawable.h"
#include "platform/render/Font.h"

namespace pr {

enum class TextAlign { Left, Center, Right };
enum class TextAnchor { Top, Middle, Bottom };

class Text3D : public Drawable {
 public:
  /// UTF-8; '\n' starts a new line.
  std::string text;
  Color color = Color::White();
  /// Height of one line, metres.
  float characterSize = 1;
  TextAlign alignment = TextAlign::Center;
  TextAnchor anchor = TextAnchor::Middle;
  /// Null: the default font.
  std::shared_ptr<Font> font;
  /// Draw over everything (ignoring depth), like a label.
  bool alwaysOnTop = false;

  /// The font in use.
  const Font& UsedFont() const;
  /// Width and height of the text block, metres.
  Vec2 Size() const;
  Bounds WorldBounds() const override;
  bool LocalBounds(Bounds& out) const override;

 private:
  // Measuring walks every glyph, and the renderer asks for the bounds every frame: kept until the
  // text, its size or its font change.
  struct Measured {
    std::string text;
    float characterSize = 0;
    std::shared_ptr<Font> font;  // held, so a new font is never taken for the old one
    const Font* used = nullptr;
    Vec2 size;
    bool valid = false;
  };
  mutable Measured measured_;
};

}  // namespace pr
