/*
 * Runs a lesson's panel in two states. While it is open, Update waits for the player's first move,
 * and Touch then hands the scene over to the lesson; once it is closed, Update copies stage
 * changes from LearnLvl into the colour of the goal lines. The panel's keys and the switch of
 * texts to another input device work in both states.
 */
#include "tutorial/StudyUI.h"

#include "core/ComClass.h"
#include "core/Diction.h"
#include "core/SavedKeys.h"
#include "core/SceneNames.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "run/CameraMove.h"
#include "run/EnemyMove.h"
#include "tutorial/LearnLvl.h"

namespace pr {

const char* StudyUI::DeviceForm(InputDevice device) {
  switch (device) {
    case InputDevice::Keyboard: return "keys";
    case InputDevice::Gamepad: return "pad";
    case InputDevice::Pointer: break;
  }
  return "touch";
}

std::string StudyUI::TextFor(const std::string& lang, const std::string& key, InputDevice device) {
  // A key without a form for this device falls back to the plain key: "move.pad" is tried first,
  // then "move".
  if (std::optional<std::string> text = Diction::FindIn(lang, key + "." + DeviceForm(device))) return *text;
  return Diction::TextIn(lang, key);
}

void StudyUI::Awake() {
  lang_ = Prefs::GetString(keys::Settings_Lang) == "ru" ? "ru" : "en";
  // The language and the device must both be set before WriteTexts reads them.
  shownDevice_ = Input::LastDevice();
  WriteTexts();
}

void StudyUI::WriteTexts() {
  for (std::size_t i = 0; i < texts.size() && i < textKeys.size(); ++i)
    if (Text* t = texts[i].get()) t->text = TextFor(lang_, textKeys[i], shownDevice_);
}

void StudyUI::Start() {
  Time::SetScale(1);
  player = FindObjectOfType<Player>();
  cameraMove = FindObjectOfType<CameraMove>();
  lvlinfo = FindObjectOfType<LearnLvl>();
  // The search covers inactive objects, so controls that the scene already keeps hidden are found
  // too.
  controls = gameObject().scene().FindIncludingInactive(names::Controls);
  ghost = FindWithTag(tags::ghost);
  if (controls) controls->SetActive(false);
  Schedule("OnControl", kControlsDelay, [this] { OnControl(); });
}

void StudyUI::OnControl() {
  if (controls) controls->SetActive(true);
}

void StudyUI::Update() {
  if (Input::LastDevice() != shownDevice_) {
    shownDevice_ = Input::LastDevice();
    WriteTexts();
  }
  Keys();
  if (opened) {
    if (player && player->move) {
      opened = false;
      Touch();
    }
    return;
  }
  // A stage reached while the panel was open is picked up here on the first frame after the one
  // that closes it.
  if (lvlinfo && lvlinfo->stage != stage) {
    stage = lvlinfo->stage;
    Stage(stage);
  }
}

void StudyUI::Keys() {
  // Not Enter's A or Escape's B: in a lesson A taps and B holds, as in the match.
  if (lvlinfo && lvlinfo->load) return;
  // Enter skips the lesson only from the open panel. Escape and Start leave for the menu while it
  // is open, but skip to the next lesson once it is closed.
  if (opened && Input::KeyPressed(Key::Enter)) NextLvl();
  else if (Input::KeyPressed(Key::Escape) || Input::PadPressed(PadButton::Start)) {
    if (opened) LoadMainMenu();
    else NextLvl();
  }
}

void StudyUI::Touch() {
  const int lvl = lvlinfo ? lvlinfo->lvl : 0;
  if (player && lvl > 1) player->noPhoto = false;
  if (lvl == 1) {
    for (const char* name : {"Red", "Ghost"})
      if (GameObject* o = Find(name)) o->SetActive(false);
  }
  if (ghost) ghost->SetActive(false);
  if (UI) UI->SetActive(false);
  if (cameraMove) cameraMove->Zomm();
  if (UIGoals) UIGoals->SetActive(true);
  if (skip) skip->SetActive(true);
  for (const Ref<EnemyMove>& e : enemyMoves) {
    EnemyMove* steward = e.get();
    if (!steward) continue;
    if (NavMeshAgent* agent = steward->GetComponent<NavMeshAgent>()) agent->speed = kChaseSpeed;
    steward->basicspeed = kChaseSpeed;
  }
}

void StudyUI::Stage(int shown) {
  // Stage 1 colours goals[0]; stage 0 gives line -1 and colours nothing, as does a stage beyond
  // the list.
  const int line = shown - 1;
  if (line < 0 || line >= static_cast<int>(goals.size())) return;
  if (Text* t = goals[static_cast<std::size_t>(line)].get()) t->color = comment::yellow;
}

void StudyUI::NextLvl() {
  const int here = Scenes::ActiveIndex();
  if (here >= LearnLvl::kLastLesson) Scenes::Load("MainMenu");
  else Scenes::Load(here + 1);
}

void StudyUI::LoadMainMenu() { Scenes::Load("MainMenu"); }

}  // namespace pr
