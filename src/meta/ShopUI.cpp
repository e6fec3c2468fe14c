/*
 * Runs the shop from one index, i, and the saved keys for money, owned hats and the worn hat.
 * NextHat and PreHat move i round the ring and call WearHat, which swaps the three visible models
 * and has ButtonEquip choose between price, buy, equip and worn marker. Buy, Equip and UnEquip
 * write the keys first and call ButtonEquip afterwards, because it reads the state back from
 * Prefs. Update animates the ring and turns keys into browse calls.
 */
#include "meta/ShopUI.h"

#include <algorithm>
#include <cmath>

#include "core/Diction.h"
#include "core/SavedKeys.h"
#include "meta/RunLedger.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace pr {
namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

void Play(const Ref<AudioSource>& source) {
  if (AudioSource* s = source.get()) s->Play();
}

// Hides the model shown before in one place and shows `next` there.
void Swap(Ref<GameObject>& shown, const Ref<GameObject>& next) {
  // Hiding comes first, so when both refs name the same model it still ends up visible.
  Show(shown, false);
  shown = next;
  Show(shown, true);
}

// Outside the list the answer is a shared empty ref, which Show ignores, so a missing model leaves
// its place blank.
const Ref<GameObject>& At(const std::vector<Ref<GameObject>>& list, int index) {
  static const Ref<GameObject> none;
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : none;
}

}  // namespace

// The digits are cut from the right: 1234567 gives "1 234 567$", 1500 gives " 1 500$" with an
// empty high group, and a negative price is shown as 0.
std::string ShopUI::PriceText(int price) {
  // Digit places without a digit stay empty; a price of 0 still shows its one digit.
  const std::string digits = std::to_string(std::max(price, 0));
  const std::size_t n = digits.size();
  const std::string low = n > 3 ? digits.substr(n - 3) : digits;
  const std::string mid = n > 6 ? digits.substr(n - 6, 3) : n > 3 ? digits.substr(0, n - 3) : "";
  const std::string high = n > 6 ? digits.substr(0, n - 6) : "";
  return high + " " + mid + " " + low + "$";
}

bool ShopUI::Owned(int hat) const { return Prefs::GetInt(keys::Item(hat)) == 1; }

int ShopUI::PriceOf(int hat) const {
  return hat >= 0 && hat < static_cast<int>(itemsPrice.size()) ? itemsPrice[static_cast<std::size_t>(hat)] : 0;
}

void ShopUI::ShowCash() {
  if (Text* t = cash.get()) t->text = std::to_string(Prefs::GetInt(keys::Money)) + " $ ";
}

void ShopUI::Start() {
  const int worn = Prefs::GetInt(keys::CurItem);
  // A worn number outside the ring (a stale or hostile store) opens on the scene's hat instead.
  if (worn >= 0 && worn < count()) i = worn;
  if (count() > 0) i = std::clamp(i, 0, count() - 1);
  ShowCash();
  WearHat();
}

void ShopUI::WearHat() {
  const int n = count();
  if (n == 0) return;
  Swap(currentItem, At(items, i));
  Show(snow, i == 1);
  ButtonEquip();
  // Neighbours wrap at the ends: with 5 hats and i at 0, the left place shows hat 4 and the right
  // one hat 1.
  Swap(leftCurrentItem, At(leftItems, i == 0 ? n - 1 : i - 1));
  Swap(rightCurrentItem, At(rightItems, i == n - 1 ? 0 : i + 1));
  if (Text* t = hatName.get(); t && i < static_cast<int>(names.size())) t->text = Diction::TextIn(Prefs::GetString(keys::Settings_Lang), names[static_cast<std::size_t>(i)]);
}

void ShopUI::ButtonEquip() {
  Play(audio);
  if (!Owned(i)) {
    if (Text* t = price.get()) {
      t->text = PriceText(PriceOf(i));
      t->gameObject().SetActive(true);
    }
    Show(BuyButton, true);
    Show(EquipButton, false);
    Show(Equiped, false);
    return;
  }
  if (Text* t = price.get()) t->gameObject().SetActive(false);
  Show(BuyButton, false);
  const bool worn = Prefs::GetInt(keys::CurItem) == i;
  Show(EquipButton, !worn);
  Show(Equiped, worn);
}

void ShopUI::NextHat() {
  if (count() == 0) return;
  Show(notEnought, false);
  i = i + 1 > count() - 1 ? 0 : i + 1;
  turn_ = -ringStep;  // the new centre hat starts where the right one stood
  WearHat();
}

void ShopUI::PreHat() {
  if (count() == 0) return;
  Show(notEnought, false);
  i = i - 1 < 0 ? count() - 1 : i - 1;
  turn_ = ringStep;
  WearHat();
}

void ShopUI::Buy() {
  if (count() == 0) return;
  // Wide arithmetic: a hostile store's money must not overflow the test.
  const long long money = Prefs::GetInt(keys::Money);
  const long long left = money - PriceOf(i);
  if (left < 1) {
    Show(notEnought, true);
    Play(audio);
    return;
  }
  Play(cashAudio);
  RunLedger::HatBought(PriceOf(i));
  Prefs::SetInt(keys::Money, static_cast<int>(left));
  ShowCash();
  Prefs::SetInt(keys::Item(i), 1);
  Prefs::SetInt(keys::CurItem, i);
  ButtonEquip();
}

void ShopUI::Equip() {
  Prefs::SetInt(keys::CurItem, i);
  ButtonEquip();
}

void ShopUI::UnEquip() {
  // -1 is no hat's index, so no hat counts as worn and the next Start keeps the scene's i.
  Prefs::SetInt(keys::CurItem, -1);
  ButtonEquip();
}

void ShopUI::Back() {
  Play(audio);
  Scenes::Load("MainMenu");
}

void ShopUI::Update() {
  if (turn_ != 0) {
    // By default 40 degrees in 0.3 s is about 133 degrees a second, or 2.2 in a frame of 1/60 s;
    // the 0.01 floor keeps a turnTime of 0 from dividing by zero.
    const float step = std::abs(ringStep) / std::max(turnTime, 0.01f) * Time::UnscaledDelta();
    // The last step goes straight to 0, since a full step would overshoot and swing the ring back
    // and forth.
    turn_ = std::abs(turn_) <= step ? 0 : turn_ - std::copysign(step, turn_);
  }
  if (GameObject* r = ring.get()) r->transform().SetLocalEulerAngles({0, turn_, 0});
  if (Input::KeyPressed(Key::E) || Input::PadPressed(PadButton::RightShoulder)) NextHat();
  else if (Input::KeyPressed(Key::Q) || Input::PadPressed(PadButton::LeftShoulder)) PreHat();
}

}  // namespace pr
