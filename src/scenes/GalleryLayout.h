#pragma once
// Arranges the achievement gallery for the room its canvas has. A large canvas shows all
// eighteen tiles, six or three to a row; a smaller one (large text sizes) takes smaller tiles,
// their name beside the sticker, a page at a time: the page buttons beside the tiles in a wide
// window, under them in a tall one, and the page follows a star being awarded. The card and the
// reset question take the room they have.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {
class Canvas;
class GameObject;
class RectTransform;
class Text;
}  // namespace pr

namespace pr::scenes {

class GalleryLayout : public Component {
 public:
  Ref<Canvas> canvas;
  Ref<RectTransform> title, totalStar, starCounter, back, reset, keys, cleared;
  /// One tile and the parts it arranges.
  struct Tile {
    Ref<RectTransform> tile, sticker, number, name;
    std::vector<Ref<RectTransform>> stars;  // one (special) or three
  };
  std::vector<Tile> tiles;
  /// The spark that goes onto each star as it is awarded.
  Ref<GameObject> spark;
  /// The page buttons and their label.
  Ref<RectTransform> previous, next, pageLabel;
  /// The card's parts.
  Ref<RectTransform> card, cardSticker, cardTitle, cardDescription, cardClose;
  std::vector<Ref<RectTransform>> cardStars, cardValues;  // four places (the fourth: the special one), three values
  /// The reset question's parts.
  Ref<RectTransform> question, questionText, keep, erase;

  static constexpr Vec2 kTile{196, 150};

  void Next();
  void Previous();
  int page() const { return page_; }
  int pages() const { return pages_; }

  /// After the updates: a star awarded this frame brings its tile's page.
  void LateUpdate() override;
  /// Places every part for a canvas of `canvasSize` units.
  void Arrange(Vec2 canvasSize);

 private:
  bool Full(Vec2 c) const;
  void ArrangeFull(bool wide);
  void ArrangeCompact(Vec2 c);
  void ShowPage();
  void ArrangeCard(Vec2 c);
  void ArrangeQuestion(Vec2 c);
  void FollowAwards();
  Vec2 arrangedFor_;
  int perPage_ = 18;
  int page_ = 0;
  int pages_ = 1;
  int followed_ = -1;  // the tile the spark was last followed to
  Ref<RectTransform> givesWay_;  // hidden while the notice of a reset shows in its place
};

}  // namespace pr::scenes
