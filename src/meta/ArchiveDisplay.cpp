/*
 * Shows one achievement's level as stars, on its gallery tile and on the card the tile opens.
 * Awake paints the tile from the levels in PreLoad, AddStar fills one more place with its effects,
 * and OpenAchiv writes the texts and stars to the card from `value`. Graded achievements use
 * places 1 to 3, special ones only place 4.
 */
#include "meta/ArchiveDisplay.h"

#include "core/PreLoad.h"
#include "core/SavedKeys.h"
#include "meta/StarSpark.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pr {
namespace {

constexpr int kSpecialPlace = 4;

// An id outside the saved levels counts as level 0, which shows no stars.
int LevelOf(int id) {
  return id >= 0 && id < static_cast<int>(PreLoad::achives.size()) ? PreLoad::achives[static_cast<std::size_t>(id)] : 0;
}

void SetSprite(Image* image, const Sprite& sprite) {
  if (image) image->sprite = sprite;
}

void Show(Image* image, bool shown) {
  if (image) image->gameObject().SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->text = value;
}

// Centres `child` on `place`.
void PutOn(GameObject& child, Image& place) {
  child.transform().SetParent(&place.transform(), false);
  if (auto* r = child.GetComponent<RectTransform>()) {
    r->SetAnchor(Anchor::Center);
    r->anchoredPosition = {};
  }
}

}  // namespace

// Places count from 1. Another number gives null, just as an unset reference does, and callers
// then draw nothing.
Image* ArchiveDisplay::Place(int i) const {
  switch (i) {
    case 1: return image.get();
    case 2: return image2.get();
    case 3: return image3.get();
    case kSpecialPlace: return image4.get();
    default: return nullptr;
  }
}

void ArchiveDisplay::Awake() {
  value = LevelOf(achive.id);
  if (value == 0) return;
  if (achive.special) {
    if (value == kSpecialPlace) SetSprite(image4.get(), starFull);
    return;
  }
  // Level 2 fills places 1 and 2. The cap at 3 keeps a higher level from reaching the special
  // place.
  for (int k = 1; k <= 3 && k <= value; ++k) SetSprite(Place(k), starFull);
}

void ArchiveDisplay::AddStar(int i) {
  if (Image* place = Place(i)) {
    place->sprite = starFull;
    if (StarSpark* s = spark.get()) {
      PutOn(s->gameObject(), *place);
      s->Play();
    }
    if (shine) PutOn(shine(gameObject().scene()), *place);
  }
  // The level is read again because DreamRoom stores the new one before it calls here; a card
  // opened afterwards then shows the new stars too.
  value = LevelOf(achive.id);
}

void ArchiveDisplay::OpenAchiv() {
  if (Image* sticker = stickeImage.get()) {
    sticker->sprite = stickeSprite;
    sticker->color = stickeColor;
  }
  // Any setting other than "en" gives the Russian texts.
  const bool english = Prefs::GetString(keys::Settings_Lang) == "en";
  SetText(aName, english ? achive.archName : achive.archNameRu);
  SetText(desc, english ? achive.descrip : achive.descripRu);
  Image* places[] = {achive_image.get(), achive_image2.get(), achive_image3.get(), achive_image4.get()};
  for (Image* p : places) {
    // All four places are hidden and emptied first, so no star from an earlier opening remains.
    Show(p, false);
    SetSprite(p, starEmpty);
  }
  SetText(value1, english ? achive.value1 : achive.value1Ru);
  SetText(value2, english ? achive.value2 : achive.value2Ru);
  SetText(value3, english ? achive.value3 : achive.value3Ru);
  if (achive.special) {
    Show(places[3], true);
    if (value == kSpecialPlace) SetSprite(places[3], starFull);
  } else {
    for (int k = 0; k < 3; ++k) {
      Show(places[k], true);
      // Here the index starts at 0: level 2 fills places[0] and places[1].
      if (k < value) SetSprite(places[k], starFull);
    }
  }
  if (GameObject* card = achObject.get()) card->SetActive(true);
}

}  // namespace pr
