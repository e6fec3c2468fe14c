// The advertising boards round the pitch: they stop a runner and the ball.
#include <array>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Text3D.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {

void AddBoards(Scene& scene) {
  struct Ad {
    const char* text;
    Color board, letters;
  };
  const std::array<Ad, 6> ads = {{
      {"FIZZ COLA", Color::Bytes(200, 20, 30), Color::White()},
      {"VOLTA BANK", Color::Bytes(20, 60, 170), Color::Bytes(255, 220, 40)},
      {"KICK SPORTS", Color::Bytes(20, 20, 24), Color::Bytes(90, 230, 90)},
      {"NORDAIR", Color::Bytes(240, 240, 240), Color::Bytes(20, 60, 170)},
      {"PIXEL TV", Color::Bytes(250, 170, 20), Color::Bytes(20, 20, 24)},
      {"MEGABURGER", Color::Bytes(30, 140, 60), Color::White()},
  }};
  constexpr float kBoardHeight = 0.9f, kBoardLength = 7.5f;
  int n = 0;
  // Each call takes the next ad, wrapping after six, so the order of calls decides who advertises
  // where. Along the touchlines the calls alternate sides: one side shows ads 0, 2, 4 and the
  // other 1, 3, 5. `at` is a point on the ground; half the height is added so the board stands on
  // it.
  auto board = [&](const char* name, Vec3 at, float yaw) {
    const Ad& ad = ads[static_cast<std::size_t>(n++ % static_cast<int>(ads.size()))];
    GameObject& b = Block(scene, name, Paint(ad.board), at + Vec3{0, kBoardHeight / 2, 0}, {kBoardLength, kBoardHeight, 0.15f});
    b.tag = tags::Trap;
    b.transform().SetLocalEulerAngles({0, yaw, 0});
    b.AddComponent<BoxCollider>();
    GameObject& label = scene.CreateObject("AdText");
    // The label is an object of its own, not the board's child, so it repeats the board's place
    // and yaw. The offset is turned by the yaw to stay on the reading side: 0.09 out from the
    // centre, where the board's face is at 0.075, leaves the letters 0.015 clear of it.
    label.transform().localPosition = at + Vec3{0, kBoardHeight / 2, 0} + Quat::Euler(0, yaw, 0) * Vec3{0, 0, -0.09f};
    label.transform().SetLocalEulerAngles({0, yaw, 0});
    auto& t = label.AddComponent<Text3D>();
    t.text = ad.text;
    t.color = ad.letters;
    t.characterSize = 0.6f;
  };
  // Along the touchlines: boards face the pitch (their text is read from the pitch side).
  for (float x = -48.75f; x <= 48.8f; x += kBoardLength + 0.1f) {
    // Thirteen steps of 7.6 fit here, from -48.75 to 42.45, which makes 26 boards; the count runs
    // on, so the first board behind a goal shows ad 26 % 6 = 2.
    board("AdBanX", {x, 0, kHalfWidth + 4}, 0);
    board("AdBanX", {x, 0, -kHalfWidth - 4}, 180);
  }
  for (float z = -26.25f; z <= 26.3f; z += kBoardLength + 0.1f) {
    board("AdBanY", {kHalfLength + 5, 0, z}, 90);
    board("AdBanY", {-kHalfLength - 5, 0, z}, -90);
  }
}

}  // namespace pr::scenes
