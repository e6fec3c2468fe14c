/*
 * Runs the player from the joystick's axes each frame and turns his contacts, taps and timers into
 * state flags, animation and tally credits. `Update` works in a fixed order: cooldown, flag, kick
 * and state flags first, then movement, which an intro, a hurdle jump or a photo in progress each
 * cut off. Hurdle jumps, tackle slow-downs, boosts and stun blasts run as routines beside `Update`
 * and reach it through shared fields such as `jump`, `slowDebuff` and `speed`. Running speed is
 * put together afresh each frame from those fields, so an effect only has to change its own part.
 */
#include "player/Player.h"

#include <string>

#include "core/FlashLimiter.h"
#include "core/BonusCounts.h"
#include "core/PickupComment.h"
#include "core/PointCounter.h"
#include "core/SceneNames.h"
#include "meta/UIMainMenu.h"
#include "platform/render/MeshRenderer.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/ActionButton.h"
#include "run/EnemyCount.h"
#include "run/EnemyMove.h"
#include "platform/time/Time.h"
#include "run/StartCinematic.h"

namespace pr {

float Player::speed = kProgramStartSpeed;

void Player::Start() {
  // The photo booster shortens the cooldown from the default 10 seconds to 4.5.
  superphoto = UIMainMenu::photo;
  if (superphoto) phTimerValue = 4.5f;
  if (UIMainMenu::speed) {
    startspeed += 1.2f;
    if (GameObject* t = trail.get()) t->SetActive(true);
  }
  // The speed is static, so each scene has to put its own base in: the default 8, or 9.2 with the
  // booster.
  speed = startspeed;
  if (GameObject* b = body.get()) anim = b->GetComponentInChildren<Animator>(true);
  audio = GetComponent<AudioSource>();
  controller = GetComponent<CharacterController>();
}

void Player::Update() {
  const float dt = Time::Delta();
  // Runs ahead of the `end` test, so the cooldown and its bar keep counting down after the run is
  // over.
  UpdatePhotoBar(dt);
  if (end) return;
  move = Horizontal() != 0 || Vertical() != 0;
  // Three stewards at −3 each make −9, held at −8 here; letting all three go then gives +1, which
  // is brought back to 0, so releases never leave a bonus.
  speed_bonus = Clamp(speed_bonus, kMinSpeedBonus, 0);
  if (withflag) CarryFlag(dt);
  KeyboardShortcut();
  ChargeOrKick(dt, Input::KeyHeld(Key::F), Input::KeyReleased(Key::F));
  if (end) return;
  ShowStateFlags();
  if (StartCinematic::cinematic_on) return;
  // The routine `Jumping` moves him meanwhile; this branch picks the animation and keeps `Run`
  // from steering him in the air.
  if (jump) {
    SetBool("Run", jumpAdd);
    SetBool("Jump", !jumpAdd);
    SetBool("handsUp", false);
    return;
  }
  if (taking_photo) return;
  SetBool("Jump", false);
  SetBool("Idle", true);
  RunOrDance(dt);
}

// The keyboard's F: the kick gesture and a photo (not with the photo booster, which keeps its
// photos to the tap button); held with the ball it charges a kick and letting go kicks.
void Player::KeyboardShortcut() {
  if (!Input::KeyPressed(Key::F)) return;
  SetTrigger("Kick");
  if (!superphoto && !noPhoto) TakePic(move);
}

void Player::UpdatePhotoBar(float dt) {
  // The timer stops at exactly 0, because `TakePic` compares it with 0 and would refuse a photo on
  // any small remainder below it.
  if (photoTimer < 0) return;
  photoTimer = std::max(photoTimer - dt, 0.0f);
  if (GameObject* bar = photoBar.get()) bar->transform().localScale.x = photoTimer;
}

void Player::CarryFlag(float dt) {
  // Points come once the ticker has reached a full second, and the crediting frame adds nothing to
  // the ticker. During madness neither the points nor the carried time grow, but standing still
  // drops the flag all the same.
  if (!PointCounter::madness) {
    if (flagTicker >= 1) {
      PointCounter::AddFlagPoint();
      flagTicker = 0;
    } else {
      flagTicker += dt;
    }
    flagtime += dt;
  }
  if (withflag && !move) DropFlag();
}

void Player::ChargeOrKick(float dt, bool keyHeld, bool keyUp) {
  // The key outranks the button. The button has no release event here, so a charge left over with
  // nothing held is what shows that it was let go.
  if (!withball) return;
  if (keyHeld) Charge(dt);
  else if (keyUp) Release();
  else if (HoldPressed()) Charge(dt);
  else if (strikepower > 0) Release();
}

void Player::Charge(float dt) {
  Slider* bar = kickPowerSlider.get();
  // A charge of 0 marks the first frame of a hold, the one moment the slider has to be switched
  // on.
  if (strikepower == 0 && bar) bar->gameObject().SetActive(true);
  // The test comes before the addition, so the charge can pass the limit by part of a frame: 1.59
  // plus 0.02 ends at 1.61 and stays there.
  if (strikepower < kMaxStrike) {
    strikepower += dt;
    if (bar) bar->value = strikepower;
  }
}

void Player::Release() {
  const Vec3 p = transform().position();
  // The second argument is a point one stick deflection away from the player, not a direction.
  KickBall(strikepower, p + Vec3{Horizontal(), 0, Vertical()});
  strikepower = 0;
  posWhenKickBall = {p.x, p.z};
  if (Slider* bar = kickPowerSlider.get()) {
    bar->value = 0;
    bar->gameObject().SetActive(false);
  }
}

void Player::ShowStateFlags() {
  if (withflag) {
    SetBool("Flag", true);
    SetBool("Jump", false);
    SetBool("handsUp", false);
  }
  // Comes after the flag block so that being held wins: `Flag` set true above is set false again
  // here.
  if (!free) {
    SetBool("NotFree", true);
    SetBool("Flag", false);
    SetBool("Jump", false);
    SetBool("handsUp", false);
  } else {
    SetBool("NotFree", false);
  }
}

void Player::RunOrDance(float dt) {
  if (!move) {
    SetBool("Run", false);
    SetBool("Idle", true);
    // The ticker keeps its value while he runs, so standing time adds up across stops: 0.6 seconds
    // now and 0.4 later earn one credit.
    if (danceTicker >= 1) {
      PointCounter::AddDanceTime();
      danceTicker = 0;
    } else {
      danceTicker += dt;
    }
    return;
  }
  if (dont_move) return;
  SetBool("handsUp", HoldPressed());
  SetBool("Idle", false);
  SetBool("Run", true);
  Run(dt);
}

void Player::Run(float dt) {
  const float h = Horizontal();
  const float v = Vertical();
  const Vec3 direction = RunDirection(h, v);
  // With base speed 8, two stewards (−6) and a tackle (−4) the sum is −2, which `RunningSpeed`
  // raises to its floor of 1, so he can still crawl.
  const float runSpeed = RunningSpeed(speed, speed_bonus, slowDebuff);
  const Vec3 p = transform().position();
  transform().LookAt({p.x + h, p.y, p.z + v});
  if (CharacterController* mover = controller.get()) {
    mover->Move(direction * runSpeed * dt);
    // A steady fall of 10 metres per second that does not build up. It is applied only while
    // running, as this method is not called when he stands.
    mover->Move(Vec3{0, -kGravity, 0} * dt);
  } else {
    transform().Translate(direction * runSpeed * dt);
  }
  // The carried ball rolls a step each frame, whatever the frame's length.
  if (GameObject* b = ball.get()) b->transform().Rotate({runSpeed, 0, 0});
}

// --- Hurdles --------------------------------------------------------------------------------------

bool Player::FacesHurdle(Vec3 position, Vec3 facing, Vec3 contact) {
  // The contact is brought to the player's own height, so only the horizontal angle decides and a
  // high or low touch point makes no difference.
  const Vec3 towards = Vec3{contact.x, position.y, contact.z} - position;
  // Half a thousandth of a degree of slack, so exactly 50° counts despite rounding.
  return AngleDegrees(facing.Flat(), towards.Flat()) <= kHurdleAngle + 5e-4f;
}

void Player::OnControllerColliderHit(const ControllerHit& hit) {
  GameObject& other = hit.gameObject();
  // Testing `jump` keeps repeated contacts with the same hurdle from starting a second jump on top
  // of the first.
  if (other.CompareTag(tags::TrapY) && free && !jump) {
    const Vec3 p = transform().position();
    const Vec3 point{hit.point.x, p.y, hit.point.z};
    if (FacesHurdle(p, transform().forward(), point)) StartJumping(point);
    return;
  }
  if (other.CompareTag(tags::ball) && !withball) {
    withball = true;
    if (GameObject* b = ball.get()) b->SetActive(true);
    Destroy(other);
  }
}

void Player::StartJumping(Vec3 lookPoint) { StartRoutine(Jumping(lookPoint), "Jumping"); }

Routine Player::Jumping(Vec3 lookPoint) {
  // A jump costs him the ball: the carried one is hidden and a loose copy is pushed backwards,
  // away from his facing.
  if (withball) {
    withball = false;
    if (GameObject* b = ball.get()) b->SetActive(false);
    if (ballPrefab) {
      const Vec3 at = ballBackPos ? ballBackPos->transform().position() : transform().position();
      GameObject& lost = Instantiate(ballPrefab, at);
      if (auto* body = lost.GetComponent<Rigidbody>()) body->AddForce(transform().forward() * -10.0f);
    }
  }
  DropFlag();
  float t = 0;
  jump = true;
  transform().LookAt(lookPoint);
  // The time is tested before it is advanced, so at least one step is made. The defaults, 4 metres
  // per second for 0.5 seconds, cover roughly 2 metres.
  while (t <= jumpTime) {
    t += Time::Delta();
    transform().Translate(transform().forward() * jumpSpeed * Time::Delta());
    co_await NextFrame();
  }
  jump = false;
}

// --- Timed effects --------------------------------------------------------------------------------

void Player::Debuff() {
  if (slowDebuff != 0) return;
  // Set before the routine starts, so the test above already turns away a second tackle.
  slowDebuff = kTackleSlow;
  StartRoutine(Slow(), "Slow");
}

Routine Player::Slow() {
  slowDebuff = kTackleSlow;
  co_await Seconds(kTackleSlowSeconds);
  slowDebuff = 0;
}

void Player::Die() { SetTrigger("End"); }

void Player::StartBoost() { StartRoutine(Boost(), "Boost"); }

Routine Player::Boost() {
  // Every pickup runs its own copy of this routine and takes back only what it added: from 8, two
  // overlapping boosts give 12, 16, then 12 and 8 again.
  speed += kBoostSpeed;
  speedX += 1;
  PointCounter::AddSpeedX(speedX);
  ShowSpeedStack();
  co_await Seconds(kBoostSeconds);
  speed -= kBoostSpeed;
  speedX -= 1;
  ShowSpeedStack();
  // If the base was lowered while the boost ran, taking 4 off could leave it negative: 3 − 4 = −1
  // is stored as 0.
  if (speed < 0) speed = 0;
}

void Player::ShowSpeedStack() {
  if (Text* label = speedBonusUItext.get()) label->text = "x" + std::to_string(speedX);
  if (GameObject* ui = speedBonusUI.get()) {
    if (speedX > 0) ui->SetActive(true);
    if (speedX == 0) ui->SetActive(false);
  }
}

void Player::StartBoom() { StartRoutine(BOOM(), "BOOM"); }

Routine Player::BOOM() {
  // References are collected up front because the loop waits between stewards: one destroyed
  // meanwhile is skipped, and one that appears later is not stunned.
  std::vector<Ref<EnemyMove>> stewards;
  for (EnemyMove* e : FindObjectsOfType<EnemyMove>()) stewards.emplace_back(e);
  for (Ref<EnemyMove>& steward : stewards) {
    if (EnemyMove* e = steward.get()) e->Stun();
    co_await Seconds(Time::Delta());
  }
  // Clears the whole capture penalty, but only after the last steward has had his turn.
  speed_bonus = 0;
}

// --- Actions --------------------------------------------------------------------------------------

void Player::PushB() {
  if (noPhoto) return;
  // A refused photo becomes the kick gesture, so a tap during the cooldown or while running still
  // shows a response.
  if (!TakePic(move)) SetTrigger("Kick");
}

bool Player::TakePic(bool photomode) {
  // Callers pass `move` as `photomode`, so true means he is running and refuses the photo. A
  // refusal changes nothing, not even the cooldown.
  if (photoTimer != 0 || !free || withball || jump || photomode) return false;
  // Holds back running and idling in `Update` until `TakingPhoto` clears it a quarter of a second
  // later.
  taking_photo = true;
  Schedule("TakingPhoto", 0.25f, [this] { TakingPhoto(); });
  SetBool("Photo", true);
  SetBool("Idle", false);
  if (photolight) {
    const Vec3 at = photopos ? photopos->transform().position() : transform().position();
    GameObject& flash = Instantiate(photolight, at);
    flash.name = "PhotoL";
    flash.transform().LookAt(transform().position());
    flash.transform().Translate({0, 2, 0});
    // Too many big flashes this second: the photo still counts, its light stays off.
    if (!FlashLimiter::AllowNow())
      for (MeshRenderer* light : flash.GetComponentsInChildren<MeshRenderer>()) light->SetEnabled(false);
  }
  photoTimer = phTimerValue;
  return true;
}

void Player::TakingPhoto() {
  taking_photo = false;
  SetBool("Photo", false);
}

void Player::KickBall(float s, Vec3 turn) {
  if (GameObject* b = ball.get()) b->SetActive(false);
  if (ballPrefab) {
    const Vec3 at = ballPos ? ballPos->transform().position() : transform().position();
    GameObject& kicked = Instantiate(ballPrefab, at);
    // Only the ball's orientation comes from `turn`; the push below follows the player's own
    // facing, tilted upwards.
    kicked.transform().LookAt(turn);
    // The charge has a floor but no cap here: 0.1 seconds counts as 0.5 and pushes with a factor
    // of 500, a full 1.6 with 1600.
    if (auto* body = kicked.GetComponent<Rigidbody>())
      body->AddForce((transform().forward() + transform().up() * 0.3f) * std::max(s, kMinKick) * kKickForce);
  }
  withball = false;
}

void Player::DropFlag() {
  // Makes the call harmless without a flag, which `Jumping` relies on, and keeps one carry from
  // being credited twice.
  if (!withflag) return;
  if (flag_prefab) {
    const Vec3 behind = ballBackPos ? ballBackPos->transform().position() : transform().position();
    Instantiate(flag_prefab, {behind.x, 0.01f, behind.z});
  }
  if (GameObject* f = flag.get()) f->SetActive(false);
  withflag = false;
  PointCounter::AddFlagTime(flagtime);
  flagtime = 0;
  SetBool("Flag", false);
}

// --- Pickups --------------------------------------------------------------------------------------

void Player::OnTriggerEnter(Collider& other) {
  GameObject& thing = other.gameObject();
  if (thing.CompareTag(tags::Cone)) {
    KnockOver(thing);
  } else if (thing.CompareTag(tags::BonusMoney)) {
    PlayClip(cash_bonus);
    PointCounter::AddBonusMoney();
    Burst(moneyEffect.get(), thing.transform().position());
    HideBonus(thing, kBonusMoney);
  } else if (thing.CompareTag(tags::BonusEnergy)) {
    PointCounter::speed_bonus += 1;
    // The counter is raised first, so the comment is posted with the new total.
    PickupComment::Post(PickupKind::Energy, PointCounter::speed_bonus);
    PlayClip(energy_bonus);
    StartBoost();
    Burst(energyEffect.get(), thing.transform().position());
    HideBonus(thing, kBonusEnergy);
  } else if (thing.CompareTag(tags::BonusStun)) {
    PointCounter::fireworks += 1;
    PickupComment::Post(PickupKind::Stun, PointCounter::fireworks);
    // The bonus is deactivated, not destroyed, so its position can still be read for the burst.
    HideBonus(thing, kBonusStun);
    // When the limiter refuses, only the burst is dropped; the sound and the stun still follow.
    if (FlashLimiter::AllowNow()) Burst(boomEffect.get(), thing.transform().position());
    PlayClip(boom_bonus);
    StartBoom();
  } else if (thing.CompareTag(tags::BonusHealth)) {
    PointCounter::health_bonus += 1;
    PickupComment::Post(PickupKind::Health, PointCounter::health_bonus);
    HideBonus(thing, kBonusHealth);
    Burst(healthEffect.get(), thing.transform().position());
    PlayClip(health_bonus);
    // The gain is capped: 9 + 1.5 fills the bar to 10. Without a registry the pickup is still
    // counted but heals nothing.
    if (EnemyCount* registry = scr ? scr->GetComponent<EnemyCount>() : nullptr)
      registry->health = std::min(registry->health + kHealthPickup, kMaxHealth);
  }
}

void Player::KnockOver(GameObject& cone) {
  // Copied before the cone is destroyed, since the fallen one is placed at the same spot.
  const Vec3 at = cone.transform().position();
  Destroy(cone);
  PointCounter::AddCone();
  if (!ConePrefab) return;
  GameObject& fallen = Instantiate(ConePrefab, at);
  fallen.transform().Rotate({0, static_cast<float>(Random::Range(0, 360)), 0});
  // The fall animation plays only while at least one energy boost is running.
  if (speedX >= 1 && fallen.transform().childCount() > 0)
    if (auto* a = fallen.transform().GetChild(0)->gameObject().GetComponent<Animator>()) a->SetTrigger("Fall");
}

// --- Platform access ------------------------------------------------------------------------------

Vec2 Player::Axes() const {
  // Without an on-screen joystick (lessons, tests) the keys and gamepad steer directly.
  if (const Joystick* stick = joystick.get()) return stick->Axes();
  return Input::JoystickAxes();
}
float Player::Horizontal() const { return Axes().x; }
float Player::Vertical() const { return Axes().y; }
bool Player::HoldPressed() const {
  ActionButton* b = actionButton.get();
  return b && b->buttonPressed;
}
void Player::SetBool(const char* name, bool value) {
  if (Animator* a = anim.get()) a->SetBool(name, value);
}
void Player::SetTrigger(const char* name) {
  if (Animator* a = anim.get()) a->SetTrigger(name);
}
void Player::PlayClip(const std::shared_ptr<AudioClip>& clip) {
  if (AudioSource* a = audio.get(); a && clip) a->PlayOneShot(clip);
}
void Player::HideBonus(GameObject& bonus, int kind) {
  bonus.SetActive(false);
  // The kind is used directly as an index, so it has to be one of the kinds `picked` has a slot
  // for.
  BonusCounts::picked[static_cast<std::size_t>(kind)] += 1;
}
void Player::Burst(ParticleSystem* effect, Vec3 at) {
  if (!effect) return;
  effect->transform().SetPosition(at);
  effect->Play();
}

}  // namespace pr
