#pragma once
// The pitch invader: runs in the joystick's direction at a composed speed, keeps the state flags the
// rest of the game reads and writes (free or held, ball, flag, jump, photo, run over), drives his
// animation, charges kicks, credits flag and dance seconds to the tally, and owns the timed effects
// on his speed and on the stewards (hurdle jump, tackle slow-down, energy boost, stun blast).
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace pr {

class ActionButton;
class Animator;
class AudioClip;
class AudioSource;
class CharacterController;
class Joystick;
class ParticleSystem;
class Slider;
class Text;

class Player : public Component {
 public:
  /// Carries the capture registry (the health pickup raises its bar).
  Ref<GameObject> scr;
  /// Shared base running speed, metres per second; each energy boost in progress adds 4.
  static float speed;
  /// `speed` at program start and after a reset of the run records.
  static constexpr float kProgramStartSpeed = 5;
  /// Base speed of this scene; +1.2 with the speed booster.
  float startspeed = 8;
  /// Capture penalty, −8 … 0: −3 per steward holding on.
  float speed_bonus = 0;
  bool jump = false;
  bool free = true;
  bool withball = false;
  /// Forward speed during a hurdle jump, metres per second.
  float jumpSpeed = 4;
  bool withflag = false;
  Ref<GameObject> flag;
  Ref<GameObject> body;
  Ref<Animator> anim;
  Prefab photolight;
  Ref<GameObject> photopos;
  Ref<GameObject> ball;
  /// Kick charge, seconds.
  float strikepower = 0;
  /// Seconds the current flag has been carried.
  float flagtime = 0;
  bool superphoto = false;
  Prefab flag_prefab;
  Prefab ballPrefab;
  Ref<GameObject> ballPos;
  Ref<GameObject> ballBackPos;
  Prefab ConePrefab;
  /// Show the run animation during a hurdle jump instead of the jump.
  bool jumpAdd = false;
  std::shared_ptr<AudioClip> health_bonus, boom_bonus, energy_bonus, cash_bonus;
  Ref<Joystick> joystick;
  /// The joystick is deflected this frame.
  bool move = false;
  Ref<AudioSource> audio;
  /// The run is over.
  bool end = false;
  bool taking_photo = false;
  Ref<ActionButton> actionButton;
  /// Seconds until the next photo is allowed.
  float photoTimer = 0;
  Ref<GameObject> photoBar;
  /// Length of a hurdle jump, seconds.
  float jumpTime = 0.5f;
  /// Movement frozen (the intro's pause; the camera's glide clears it).
  bool dont_move = false;
  /// Speed taken off after a tackle.
  float slowDebuff = 0;
  /// Photo cooldown, seconds.
  float phTimerValue = 10;
  Ref<GameObject> trail;
  Ref<CharacterController> controller;
  float flagTicker = 0;
  float danceTicker = 0;
  /// Energy boosts in progress.
  int speedX = 0;
  Ref<GameObject> speedBonusUI;
  Ref<Text> speedBonusUItext;
  Ref<ParticleSystem> boomEffect;
  /// Bursts where an energy, health or money bonus was picked up (the stun one is `boomEffect`).
  Ref<ParticleSystem> energyEffect, healthEffect, moneyEffect;
  /// Ground position (x, z) at the last kick.
  Vec2 posWhenKickBall;
  Ref<Slider> kickPowerSlider;
  bool noPhoto = false;

  static constexpr float kMinSpeed = 1;
  static constexpr float kMinSpeedBonus = -8;
  static constexpr float kTackleSlow = 4;
  static constexpr float kTackleSlowSeconds = 2;
  static constexpr float kBoostSpeed = 4;
  static constexpr float kBoostSeconds = 4;
  static constexpr float kMaxStrike = 1.6f;
  /// Widest angle between facing and a hurdle that is still jumped, degrees.
  static constexpr float kHurdleAngle = 50;
  static constexpr float kGravity = 10;
  /// A kick pushes with this many newtons per second of charge, for one physics step.
  static constexpr float kKickForce = 1000;
  /// A tap kicks as if charged this long.
  static constexpr float kMinKick = 0.5f;
  /// Death-bar seconds a health pickup gives back, and the bar's top.
  static constexpr float kHealthPickup = 1.5f;
  static constexpr float kMaxHealth = 10;

  /// Running speed from its parts, metres per second; never below 1.
  static float RunningSpeed(float baseSpeed, float captureBonus, float slow) {
    return std::max(baseSpeed + captureBonus - slow, kMinSpeed);
  }
  /// Direction of a run: the stick's direction at full length, whatever its push.
  static Vec3 RunDirection(float horizontal, float vertical) { return Vec3{horizontal, 0, vertical}.Normalized(); }

  /// Booster flags, the base speed, and the components the player drives.
  void Start() override;
  void Update() override;
  /// Hurdles ("TrapY") jumped when met head-on, and the loose ball picked up.
  void OnControllerColliderHit(const ControllerHit& hit) override;
  /// Cones and bonuses entering the player's trigger volume.
  void OnTriggerEnter(Collider& other) override;

  /// A tackle hit: slows him for two seconds (not extended by another tackle meanwhile).
  void Debuff();
  /// The run is over: the end animation.
  void Die();
  /// An energy pickup: +4 speed for four seconds, stacking.
  void StartBoost();
  /// A stun pickup: stuns every steward on the pitch, one a frame.
  void StartBoom();
  /// Starts the hurdle jump towards `lookPoint`.
  void StartJumping(Vec3 lookPoint);

  // Actions.
  /// A tap on the tap button while free without the ball: a photo, or an empty kick gesture.
  void PushB();
  /// A photo, if the player is free, standing, without the ball and past the cooldown.
  bool TakePic(bool photomode);
  void TakingPhoto();
  /// Kicks the carried ball with charge `s` seconds towards `turn`.
  void KickBall(float s, Vec3 turn);
  /// Puts a carried flag down behind the player and credits its time.
  void DropFlag();

  /// Where the hurdle is as seen at the player's height, and whether it is ahead enough to jump.
  static bool FacesHurdle(Vec3 position, Vec3 facing, Vec3 contact);

 private:
  Routine Slow();
  Routine Boost();
  Routine BOOM();
  Routine Jumping(Vec3 lookPoint);

  /// The on-screen joystick (which also follows keys and gamepad).
  Vec2 Axes() const;
  float Horizontal() const;
  float Vertical() const;
  bool HoldPressed() const;
  void KeyboardShortcut();
  void UpdatePhotoBar(float dt);
  void CarryFlag(float dt);
  void ChargeOrKick(float dt, bool keyHeld, bool keyUp);
  void Charge(float dt);
  void Release();
  void ShowStateFlags();
  void RunOrDance(float dt);
  void Run(float dt);
  void SetBool(const char* name, bool value);
  void SetTrigger(const char* name);
  void ShowSpeedStack();
  void PlayClip(const std::shared_ptr<AudioClip>& clip);
  /// Hides a picked bonus (back to its pool) and counts the pickup of its kind.
  void HideBonus(GameObject& bonus, int kind);
  static void Burst(ParticleSystem* effect, Vec3 at);
  void KnockOver(GameObject& cone);
};

}  // namespace pr
