#pragma once
// A UTF-8 text (Latin and Cyrillic) in its rectangle: any colour and size, aligned in nine ways,
// wrapped at word breaks to the rectangle's width, with an optional outline.
#include <memory>
#include <string>

#include "platform/render/Font.h"
#include "platform/ui/Graphic.h"

namespace pr {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  /// Letter height in canvas units (scaled with the canvas).
  float fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Breaks lines between words to fit the rectangle's width; lines never break inside a word.
  bool wrap = true;
  bool outline = false;
  Color outlineColor = Color::Black();
  /// Canvas units.
  float outlineWidth = 2;
  /// Null: DejaVu Sans.
  std::shared_ptr<Font> font;
  /// Baked and uploaded when the scene starts even while hidden, so its first showing costs no
  /// frame (a panel that always comes, like the results): each size baked takes memory.
  bool prepareAhead = false;

  /// Width and height of the text at its font size, canvas units, wrapped to `width` (≤ 0: no wrap).
  Vec2 PreferredSize(float width = 0) const;

  /// How much larger than fontSize the text asks to be drawn: the player's text size, less what
  /// the panels around it already grew. Set by the interface at each layout.
  float growth = 1;
  /// Texts of one group shown together grow alike: each by as much as the one with the least room
  /// can (a column of captions, a row of buttons). Empty: on its own.
  std::string sizeGroup;
  /// The letter height drawn in `rect`, window pixels: FittedPixelHeight, or less to keep in
  /// step with its sizeGroup.
  float DrawnPixelHeight(const RectTransform& rect) const;
  /// fontSize at the rectangle's scale times growth, or as much less as the text needs to fit its
  /// box (wrapped, down to half its size).
  float FittedPixelHeight(const RectTransform& rect) const;
  /// How much larger than fontSize (at the rectangle's scale) its group lets it be; set by the
  /// interface at each layout, 0 for no limit.
  float groupScale = 0;
  /// Where its letters' block lies as drawn in `rect`, window pixels.
  Rect DrawnBlock(const RectTransform& rect) const;

  void Draw(UiDrawList& list, const RectTransform& rect, float groupAlpha) override;
  /// Bakes the font at `pixelHeight`, the size this text is drawn at, with `pixelScale` window
  /// pixels per canvas unit for its outline (if it has one), ahead of its first showing, and
  /// keeps it; returns the atlas it will draw from.
  std::shared_ptr<Texture> Prepare(float pixelHeight, float pixelScale);

 private:
  const Font& UsedFont() const;
  /// The text with line breaks added where it wraps at `maxWidth` pixels.
  std::string Wrapped(float pixelHeight, float maxWidth) const;
  /// Laid-out glyphs, kept while text, size and width stay the same.
  struct Cache {
    std::string text;
    float pixelHeight = -1, width = -1;
    int alignment = 0;
    const Font* font = nullptr;
    std::shared_ptr<const Font> face;  // the font as baked at the drawn size (null: the font itself)
    Vec2 block;
    std::vector<PlacedGlyph> glyphs;
  };
  const Cache& LaidOut(float pixelHeight, float width, int alignment) const;
  /// Whether the text at `pixelHeight` fits a box of `box` pixels.
  bool Fits(float pixelHeight, Vec2 box) const;
  /// The font baked at `pixelHeight`: the one this text holds when it is that size.
  std::shared_ptr<const Font> FaceAt(const Font& font, float pixelHeight) const;
  mutable Cache cache_;
  struct Fitted {
    std::string text;
    float wanted = -1, least = -1;
    Vec2 box;
    const Font* font = nullptr;
    bool wrap = true;
    float pixelHeight = 0;
  };
  mutable Fitted fitted_;
};

}  // namespace pr
