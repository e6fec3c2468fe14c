/*
 * Drives the menu's panels and the two ways into a match. The booster buttons go through Toggle,
 * which keeps a static flag, its picture and moneyForRun in step; ClickToPlay checks that fee
 * against the saved money, takes it and calls StartRun. Coat instead shows a rewarded video, whose
 * callback switches on every booster and starts a run without a fee. Both paths record the run in
 * RunLedger before loading, and load guards against starting twice. Awake closes the previous run
 * in the ledger and clears the flags.
 */
#include "meta/UIMainMenu.h"

#include <algorithm>
#include <limits>

#include "core/Diction.h"
#include "core/LevelLoading.h"
#include "core/SavedKeys.h"
#include "core/TimeText.h"
#include "core/Translate.h"
#include "meta/RunLedger.h"
#include "platform/device/Device.h"
#include "platform/scene/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"
#include "pitch/PrisonBar.h"
#include "run/EnemyCount.h"

namespace pr {

bool UIMainMenu::coat = false;
bool UIMainMenu::photo = false;
bool UIMainMenu::energy = false;
bool UIMainMenu::speed = false;
std::string UIMainMenu::adsGameId = "pitchrun-desktop";

namespace {

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* t = text.get()) t->text = std::move(value);
}

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

std::string Lang() { return Prefs::GetString(keys::Settings_Lang) == "ru" ? "ru" : "en"; }

ReelTexts ReelTextsInLanguage() {
  const std::string lang = Lang();
  return {Diction::TextIn(lang, "reelTitle"), Diction::TextIn(lang, "reelSkip"), Diction::TextIn(lang, "reelEndsIn")};
}

}  // namespace

// Speed and photo together cost 200 + 400 + 300 = 900.
int UIMainMenu::FeeFor(bool speed, bool energy, bool photo) {
  return kEntryFee + (speed ? kSpeedPrice : 0) + (energy ? kEnergyPrice : 0) + (photo ? kPhotoPrice : 0);
}

int UIMainMenu::StarTotal() {
  int stars = 0;
  for (int i = 0; i < keys::kAchievementCount; ++i) {
    int level = Prefs::GetInt(keys::Achievement(i));
    // Saved levels 3, 4 and 0 add 3 + 1 + 0 = 4 stars.
    stars += level == 4 ? 1 : level;
  }
  return stars;
}

void UIMainMenu::Awake() {
  // The flags are static and outlive the menu, so a choice made for the last run would otherwise
  // carry into the next one.
  coat = photo = energy = speed = false;
  // The menu counts the last run's daily time itself from here on.
  PrisonBar::dailyTimeUncounted = false;
  const int money = Prefs::GetInt(keys::Money);
  RunLedger::MenuShown(money, EnemyCount::runOver);
  SetText(cash, MoneyText(money));
  SetText(bestScore, std::to_string(Prefs::GetInt(keys::BestScore)));
  SetText(bestTime, MinutesSecondsText(Prefs::GetFloat(keys::BestTime)));
  SetText(lastScore, std::to_string(Prefs::GetInt(keys::LastScore)));
  SetText(lastTime, MinutesSecondsText(Prefs::GetFloat(keys::LastTime)));
  ShowFee();
}

void UIMainMenu::Start() {
  AdService& ads = Advertising::Service();
  if (ads.IsSupported()) ads.Initialize(adsGameId, false);
  SetText(starsCount, std::to_string(StarTotal()) + "/36");
}

void UIMainMenu::Update() {
  SetActive(NoBoosters, !speed && !photo && !energy);
  const float dt = Time::Delta();
  // The panel is set before the time is taken off, so a warning is visible for at least one frame
  // even when that frame is longer than the time left.
  SetActive(warningMoney, warnTimeMoney > 0);
  if (warnTimeMoney > 0) warnTimeMoney -= dt;
  SetActive(warningConnection, warnTimeConn > 0);
  if (warnTimeConn > 0) warnTimeConn -= dt;
}

void UIMainMenu::Click() {
  if (AudioSource* a = audio.get()) a->Play();
}

void UIMainMenu::Show(const Ref<Image>& button, const Picture& picture) {
  if (Image* image = button.get()) {
    image->sprite = picture.sprite;
    image->color = picture.color;
  }
}

void UIMainMenu::ShowFee() { SetText(moneyForRunGUI, MoneyText(moneyForRun)); }

void UIMainMenu::OpenSelecter() {
  Click();
  SetActive(mainUI, false);
  SetActive(Selecter, true);
  SetText(cashBooster, MoneyText(Prefs::GetInt(keys::Money)));
}

void UIMainMenu::CloseSelecter() {
  Click();
  SetActive(Selecter, false);
  SetActive(mainUI, true);
}

// The fee moves by one price at a time: choosing speed takes 200 to 600, and pressing it again
// brings it back. The flag comes by reference, so the static itself changes.
void UIMainMenu::Toggle(bool& flag, int price, const Ref<Image>& button, const Picture& off, const Picture& on) {
  if (flag) {
    flag = false;
    Show(button, off);
    moneyForRun -= price;
  } else {
    flag = true;
    Show(button, on);
    moneyForRun += price;
  }
  ShowFee();
}

void UIMainMenu::Speed() {
  Click();
  Toggle(speed, kSpeedPrice, speedButton, speedButtonOff, speedButtonOn);
}

void UIMainMenu::Energy() {
  Click();
  Toggle(energy, kEnergyPrice, energyButton, energyButtonOff, energyButtonOn);
}

void UIMainMenu::Photo() {
  Click();
  Toggle(photo, kPhotoPrice, photoButton, photoButtonOff, photoButtonOn);
}

void UIMainMenu::ClickToPlay() {
  Click();
  // Wide sums: a damaged balance must not overflow the comparison.
  const long long money = Prefs::GetInt(keys::Money);
  if (money - moneyForRun < 0) {
    // Raising each flag first sends Toggle down its off branch, so all three boosters end up
    // cleared with their off pictures whether or not they were chosen.
    speed = true;
    Toggle(speed, kSpeedPrice, speedButton, speedButtonOff, speedButtonOn);
    energy = true;
    Toggle(energy, kEnergyPrice, energyButton, energyButtonOff, energyButtonOn);
    photo = true;
    Toggle(photo, kPhotoPrice, photoButton, photoButtonOff, photoButtonOn);
    moneyForRun = 0;
    ShowFee();
    warnTimeMoney = kWarningSeconds;
    return;
  }
  if (load) return;  // paid once already: the match is loading
  Analytics::CustomEvent("runBoosters", {{"photo", photo}, {"energy", energy}, {"speed", speed}});
  // With 1000 saved and speed chosen, 600 is paid and 400 is left; the test above keeps this from
  // going negative.
  const long long left = money - moneyForRun;
  Prefs::SetInt(keys::Money, static_cast<int>(left));
  RunLedger::RunStarted(moneyForRun, left);
  StartRun();
}

void UIMainMenu::StartRun() {
  SetActive(Selecter, false);
  SetActive(LoadLvl, true);
  if (!load) LoadLevel("FootballLvl");
}

void UIMainMenu::Coat() {
  Click();
  AdService& ads = Advertising::Service();
  if (!ads.IsInitialized()) ads.Initialize(adsGameId, false);
  if (ads.IsReady("rewardedVideo") && ads.IsInitialized()) {
    Advertising::SetTexts(ReelTextsInLanguage());
    // The callback holds a Ref and not a bare this, because the video may end after the menu is
    // gone; get() is checked before use.
    Ref<UIMainMenu> self = this;
    ads.Show("rewardedVideo", [self](ShowResult result) {
      if (UIMainMenu* menu = self.get()) menu->AdDisplayResultCallback(result);
    });
  } else {
    warnTimeConn = kWarningSeconds;
  }
}

void UIMainMenu::AdDisplayResultCallback(ShowResult result) {
  // A video not watched to the end starts no run and raises the connection warning.
  if (result != ShowResult::Finished) {
    warnTimeConn = kWarningSeconds;
    return;
  }
  // If a load is already under way, a second run must not be started or entered in the ledger.
  if (load) return;
  Show(coatButton, coatButtonOn);
  coat = speed = energy = photo = true;
  RunLedger::RunStarted(0, Prefs::GetInt(keys::Money));
  StartRun();
}

void UIMainMenu::HowToPlay() {
  Click();
  if (load) return;
  SetActive(mainUI, false);
  SetActive(LoadLvl, true);
  LoadLevel("Study1");
}

void UIMainMenu::Shop() {
  Click();
  if (!load) LoadLevel("Shop");
}

void UIMainMenu::DreamRoom() {
  Click();
  if (!load) Scenes::Load("DreamRoom");
}

void UIMainMenu::Setting() {
  Click();
  SetActive(mainUI, false);
  SetActive(SettingUI, true);
}

void UIMainMenu::BackSetting() {
  Click();
  SetActive(SettingUI, false);
  SetActive(mainUI, true);
  if (Translate* t = translate.get()) t->TranslateAll();
}

void UIMainMenu::Exit() { Device::Quit(); }

void UIMainMenu::GiveMoney() {
  // The sum is made in long long and capped, so a balance at the int maximum stays there and does
  // not overflow.
  const long long money = static_cast<long long>(Prefs::GetInt(keys::Money)) + 50;
  Prefs::SetInt(keys::Money, static_cast<int>(std::min<long long>(money, std::numeric_limits<int>::max())));
}

void UIMainMenu::LoadLevel(const std::string& name) {
  // The progress callback copies the slider's Ref, so it needs neither this menu nor a live slider
  // when it runs.
  Ref<Slider> bar = slider;
  StartRoutine(LoadWithMenuProgress(name, load, [bar](float value) {
                 if (Slider* s = bar.get()) s->value = value;
               }),
               "LoadLevel");
}

}  // namespace pr
