#pragma once
// The hat shop: a ring of hats with the one in the centre and its neighbours, browsed left and
// right with a turn of the ring, bought with the saved money, put on and taken off.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pr {

class AudioSource;
class Text;

class ShopUI : public Component {
 public:
  /// The hat in the centre; the scene's value is the one shown first when none is worn.
  int i = 0;
  std::vector<int> itemsPrice;
  std::vector<Ref<GameObject>> items;  // each hat's model in the centre place
  Ref<GameObject> currentItem;
  std::vector<Ref<GameObject>> leftItems;  // its length is the number of hats
  Ref<GameObject> leftCurrentItem;
  std::vector<Ref<GameObject>> rightItems;
  Ref<GameObject> rightCurrentItem;
  Ref<Text> cash;
  Ref<GameObject> BuyButton;
  Ref<GameObject> EquipButton;
  Ref<GameObject> Equiped;  // the marker on the worn hat, with the button that takes it off
  Ref<Text> price;
  Ref<GameObject> notEnought;
  Ref<AudioSource> audio;      // click
  Ref<AudioSource> cashAudio;  // purchase
  Ref<GameObject> snow;        // shown while hat 1 is in the centre

  // --- Presentation (ours) -------------------------------------------------------------------
  /// The centre hat's name, from the dictionary keys in `names`.
  Ref<Text> hatName;
  std::vector<std::string> names;
  /// Turned about its y axis by `ringStep` degrees on each browse, then eased back in `turnTime`
  /// seconds, so the hats are seen to move round.
  Ref<GameObject> ring;
  float ringStep = 40;
  float turnTime = 0.3f;

  // Button handlers.
  void NextHat();
  void PreHat();
  void Buy();
  void Equip();
  void UnEquip();
  void Back();

  /// The number of hats.
  int count() const { return static_cast<int>(leftItems.size()); }
  /// The ring's turn still to ease out, in degrees.
  float turn() const { return turn_; }

  /// The shop opens on the worn hat with the money shown.
  void Start() override;
  /// Each frame: the ring's turn, and the browse keys (Q and E, the gamepad's shoulders).
  void Update() override;

  /// "### ### ###" then "$": nine digit places from the right, empty where there is no digit.
  static std::string PriceText(int price);

 private:
  void WearHat();
  void ButtonEquip();
  void ShowCash();
  bool Owned(int hat) const;
  int PriceOf(int hat) const;
  float turn_ = 0;
};

}  // namespace pr
