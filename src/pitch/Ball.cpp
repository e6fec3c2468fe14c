/*
 * Moves the ball each physics step in one of three ways: pinned to the carry point while attached
 * at zero speed, advanced along its facing while speed is positive, or left to the rigidbody when
 * it is neither. Kicks, contacts and triggers mostly change attached, speed and busy, and the next
 * FixedUpdate acts on them. An attached ball whose holder has withball false destroys itself, so a
 * pickup sets both flags together.
 */
#include "pitch/Ball.h"

#include <algorithm>
#include <numbers>

#include "platform/physics/Collider.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "player/JoystickPlayer.h"
#include "player/Player.h"

namespace pr {

void Ball::Awake() {
  if (!rb) rb = GetComponent<Rigidbody>();
}

void Ball::Kick(float power) {
  // The direction is fixed here: a rolling ball moves along its forward axis and is not turned to
  // the shadow again.
  FaceShadow();
  attached = false;
  // A power of 0.5 gives 15; from about 0.67 up the result stays at 20.
  speed = std::min(kKickScale * power, kMaxSpeed);
}

void Ball::DropBall() {
  busy = true;
  attached = false;
  // OnCollisionEnter ignores a player whose withball is set, so without this he could not take a
  // ball again.
  if (Player* p = Holder()) p->withball = false;
}

void Ball::Update() {
  if (!busy) return;
  busyT -= Time::Delta();
  if (busyT <= 0) {
    // Refilled for the next drop, since DropBall sets only busy.
    busyT = kLockout;
    busy = false;
  }
}

void Ball::FixedUpdate() {
  if (attached && speed == 0) {
    Player* holder = Holder();
    // The player's own kick or jump puts a new ball on the pitch: this one is spent.
    if (holder && !holder->withball) {
      attached = false;
      Destroy(gameObject());
      return;
    }
    if (GameObject* at = place.get()) transform().SetPosition(at->transform().position());
    // Removes whatever velocity physics added since the last step, which would pull the ball off
    // the carry point.
    if (Rigidbody* body = rb.get()) body->SetVelocity({});
    FaceShadow();
    if (JoystickPlayer::move) Roll(Player::speed);
  }
  if (speed > 0) {
    Roll(speed);
    Vec3 p = transform().position() + transform().forward() * (speed * Time::FixedDelta());
    p.y = kHeight;
    transform().SetPosition(p);
    // Taken off per step, not per second: a full kick at 20 rolls for 40 steps.
    speed -= kSlowing;
  } else if (!attached) {
    RollWithBody();
  }
  // The carry branch tests for exactly 0, so a speed of 0.3 that drops to -0.2 has to end at 0.
  if (speed < 0) speed = 0;
}

void Ball::OnCollisionEnter(const Collision& collision) {
  GameObject& other = collision.gameObject();
  if (other.name == "Player") {
    Player* p = other.GetComponent<Player>();
    // A player who already carries a ball leaves this one where it is.
    if (!busy && !(p && p->withball)) {
      attached = true;
      if (p) p->withball = true;
    }
    return;
  }
  if (!other.CompareTag("Trap")) return;
  if (attached) {
    DropBall();
    return;
  }
  Rigidbody* body = rb.get();
  if (other.name == "AdBanX") {
    // Lasts two steps, at 1 and then 0.5; after that only the velocity kept below moves the ball.
    speed = kBoardSpeed;
    if (body) body->SetVelocity({0, 0, body->velocity().z});
  } else if (other.name == "AdBanY") {
    speed = kBoardSpeed;
    if (body) body->SetVelocity({body->velocity().x, 0, 0});
  }
}

void Ball::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("gate")) return;
  speed = kGateSpeed;
  other.gameObject().SetActive(false);
}

Player* Ball::Holder() const {
  GameObject* p = player.get();
  return p ? p->GetComponent<Player>() : nullptr;
}

void Ball::FaceShadow() {
  if (GameObject* s = shadow.get()) {
    const Vec3 at = s->transform().position();
    const Vec3 p = transform().position();
    // A shadow within 0.1 mm horizontally gives no usable direction, so the old facing stays.
    // Aiming at the ball's own height keeps the facing level.
    if ((at - p).Flat().SqrLength() > 1e-8f) transform().LookAt({at.x, p.y, at.z});
  }
}

void Ball::Roll(float degrees) {
  if (GameObject* s = skin.get()) s->transform().Rotate({degrees, 0, 0});
}

void Ball::RollWithBody() {
  Rigidbody* body = rb.get();
  GameObject* s = skin.get();
  if (!body || !s) return;
  const Vec3 v = body->velocity().Flat();
  const float metres = v.Length() * Time::FixedDelta();
  if (metres < 1e-4f) return;
  // About the horizontal axis across the travel, in the ball's own frame, by the arc rolled.
  const Vec3 axis = transform().rotation().Inverse() * Cross(Vec3::Up(), v).Normalized();
  // The centre height serves as the radius: 0.23 m of travel is one radian, about 57.3 degrees.
  const float degrees = metres / kHeight * 180.0f / std::numbers::pi_v<float>;
  // The new turn goes on the left so that it is applied after the turns already built up.
  s->transform().localRotation = Quat::AngleAxis(degrees, axis) * s->transform().localRotation;
}

}  // namespace pr
