#pragma once
// One achievement's tile in the gallery, with its star places, and the card it fills and opens.
#include "meta/Achive.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Sprite.h"

namespace pr {

class Image;
class StarSpark;
class Text;

class ArchiveDisplay : public Component {
 public:
  Achive achive;
  Ref<Image> image, image2, image3;  // the tile's three star places (graded)
  Ref<Image> image4;                 // its single place (special)
  Ref<Text> aName, desc;             // on the card
  Ref<GameObject> achObject;         // the card
  Ref<Image> achive_image, achive_image2, achive_image3, achive_image4;
  Sprite stickeSprite;
  Color stickeColor = Color::White();  // the sticker's tint (ours: the sprite is white)
  Ref<Image> stickeImage;
  Sprite starFull, starEmpty;
  Ref<Text> value1, value2, value3;
  /// The level this tile shows.
  int value = 0;
  Prefab shine;
  Ref<StarSpark> spark;

  /// When created: the tile shows its stars for the level the gallery last showed.
  void Awake() override;
  /// Awards star place `i` (1–3, or 4 for the special place) with its spark and shine.
  void AddStar(int i);
  /// The tile's button: fills the card in the chosen language and opens it.
  void OpenAchiv();

 private:
  Image* Place(int i) const;
};

}  // namespace pr
