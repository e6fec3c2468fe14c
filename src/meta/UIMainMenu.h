#pragma once
// The main menu: money, best and last run, the star total; the booster panel with the entry fee;
// the rewarded video's free boosted run; the way into the match behind the loading panel's bar;
// the tutorial, shop, gallery and settings; Exit. Its booster flags carry the player's choice into
// the next run.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/services/Advertising.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace pr {

class Translate;

class UIMainMenu : public Component {
 public:
  // Booster flags, read once when a run scene starts; the main menu clears them on creation.
  static bool coat;    // coat bar 5 and the coat on the player
  static bool photo;   // super photo, shorter photo cooldown
  static bool energy;  // stronger escape taps, slower drain
  static bool speed;   // higher start speed and the speed trail

  /// The advertising service's game identifier (a configuration value).
  static std::string adsGameId;

  /// The entry fee without boosters.
  static constexpr int kEntryFee = 200;
  static constexpr int kSpeedPrice = 400;
  static constexpr int kEnergyPrice = 300;
  static constexpr int kPhotoPrice = 300;
  static constexpr float kWarningSeconds = 5;

  /// How a booster button looks chosen or not.
  struct Picture {
    Sprite sprite;
    Color color = Color::White();
  };

  /// Scene: the base entry fee; the toggles add and take off prices; 0 after a refused payment.
  int moneyForRun = kEntryFee;
  Ref<Text> cash;
  Ref<Text> cashBooster;
  Ref<Text> moneyForRunGUI;
  Ref<Slider> slider;
  Ref<GameObject> mainUI;
  Ref<GameObject> LoadLvl;
  Ref<Image> coatButton, photoButton, speedButton, energyButton;
  Picture coatButtonOff, photoButtonOff, speedButtonOff, energyButtonOff;
  Picture coatButtonOn, photoButtonOn, speedButtonOn, energyButtonOn;
  Ref<GameObject> SettingUI;
  Ref<GameObject> Selecter;
  Ref<Text> bestScore, bestTime, lastScore, lastTime;
  Ref<Text> starsCount;
  Ref<Translate> translate;
  Ref<AudioSource> audio;
  /// The money warning and the connection warning (panels with their texts).
  Ref<GameObject> warningMoney;
  Ref<GameObject> warningConnection;
  Ref<GameObject> NoBoosters;
  bool load = false;
  float warnTimeMoney = 0;
  float warnTimeConn = 0;

  // --- Button handlers -------------------------------------------------------------------------
  void OpenSelecter();
  /// Back from the booster panel to the main panel (Escape or B there).
  void CloseSelecter();
  void Speed();
  void Energy();
  void Photo();
  /// Offers the rewarded video.
  void Coat();
  void ClickToPlay();
  void HowToPlay();
  void Shop();
  void DreamRoom();
  void Setting();
  void BackSetting();
  void Exit();
  void GiveMoney();
  /// Called by the advertising service when the video ends.
  void AdDisplayResultCallback(ShowResult result);
  /// Loads `name` in the background behind the loading panel's bar.
  void LoadLevel(const std::string& name);

  /// The entry fee the booster panel charges for these boosters (the coat comes only with the reel).
  static int FeeFor(bool speed, bool energy, bool photo);

  /// Star total of the saved levels "0" … "17": a 4 counts as one star.
  static int StarTotal();

  /// On creation: clears the booster flags and fills the money, best and last displays.
  void Awake() override;
  /// Scene start: the advertising service and the star total.
  void Start() override;
  /// Each frame: the no-booster indicator and the two warnings.
  void Update() override;

 private:
  void Click();
  void Toggle(bool& flag, int price, const Ref<Image>& button, const Picture& off, const Picture& on);
  void ShowFee();
  static void Show(const Ref<Image>& button, const Picture& picture);
  void StartRun();
};

}  // namespace pr
