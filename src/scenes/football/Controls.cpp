// The invader's touch controls: the joystick, the tap button and what shows beside them, on the
// object the stewards' capture registry joins.
#include <cmath>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "core/SceneNames.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"
#include "player/ActionButton.h"
#include "player/ControlAnchor.h"
#include "player/JoystickPlayer.h"
#include "player/Player.h"
#include "player/TapButtonFace.h"
#include "run/CameraMove.h"
#include "scenes/SceneTexts.h"
#include "scenes/football/FootballAreas.h"

namespace pr::scenes {
namespace {

/// A touch target on `layer`, `metres` wide, held in front of the lens under the interface
/// element `over` (its parent, so it shows and hides with it).
GameObject& TouchTarget(Scene& scene, const char* name, int layer, GameObject& over, Camera& lens, float metres) {
  GameObject& t = scene.CreateObject(name, &over.transform());
  t.layer = layer;
  auto& box = t.AddComponent<BoxCollider>();
  box.size = {metres, metres, 0.05f};
  box.isTrigger = true;
  auto& anchor = t.AddComponent<ControlAnchor>();
  anchor.camera = &lens;
  anchor.over = over.GetComponent<RectTransform>();
  anchor.worldWidth = metres;
  return t;
}

/// Rounded rectangles keep round corners of `radius` canvas units at any size, instead of
/// stretching into ellipses.
void RoundCorners(Image& image, float radius) {
  image.type = Image::Type::Sliced;
  image.borderScale = radius / static_cast<float>(Sprites::kCornerRadius);
}

/// A piece of a drawing on the tap button: pointers go through it to the button.
void IconPart(GameObject& part, float cornerRadius) {
  Image& image = *part.GetComponent<Image>();
  image.raycastTarget = false;
  if (cornerRadius > 0) RoundCorners(image, cornerRadius);
}

/// Where the tap button's drawings sit: above its caption.
GameObject& IconGroup(Transform& face, const char* name) {
  return widgets::AddGroup(face, name, Anchor::Center, {0, -14}, {120, 100});
}

/// A tap takes a photo: a camera.
GameObject& AddCameraIcon(Transform& face, Color ink) {
  GameObject& icon = IconGroup(face, "PhotoIcon");
  Transform& t = icon.transform();
  IconPart(widgets::AddImage(t, "Body", Anchor::Center, {0, 6}, {92, 60}, Sprites::RoundedRect(), ink), 12);
  IconPart(widgets::AddImage(t, "Top", Anchor::Center, {-18, -30}, {30, 14}, Sprites::RoundedRect(), ink), 5);
  IconPart(widgets::AddImage(t, "Lens", Anchor::Center, {0, 6}, {38, 38}, Sprites::Circle(), Color::Bytes(110, 200, 255)), 0);
  return icon;
}

/// A tap breaks him free: a chain snapping apart.
GameObject& AddBreakFreeIcon(Transform& face) {
  GameObject& icon = IconGroup(face, "BreakFreeIcon");
  Transform& t = icon.transform();
  const Color chain = Color::Bytes(200, 40, 40);
  // Rings inside each other make a link thick enough to read at a glance.
  for (float inset : {0.0f, 4.0f, 8.0f}) {
    IconPart(widgets::AddImage(t, "LinkLeft", Anchor::Center, {-28, 8}, {54 - inset, 36 - inset}, Sprites::Ring(), chain), 0);
    IconPart(widgets::AddImage(t, "LinkRight", Anchor::Center, {28, -8}, {54 - inset, 36 - inset}, Sprites::Ring(), chain), 0);
  }
  const Color spark = Color::Bytes(255, 170, 0);
  IconPart(widgets::AddImage(t, "SparkUp", Anchor::Center, {2, -30}, {6, 18}, Sprites::RoundedRect(), spark), 3);
  IconPart(widgets::AddImage(t, "SparkDown", Anchor::Center, {-2, 30}, {6, 18}, Sprites::RoundedRect(), spark), 3);
  return icon;
}

/// With the ball the button kicks (held, it charges): a ball.
GameObject& AddKickIcon(Transform& face, Color ink) {
  GameObject& icon = IconGroup(face, "KickIcon");
  Transform& t = icon.transform();
  IconPart(widgets::AddImage(t, "Ball", Anchor::Center, {}, {76, 76}, Sprites::Circle(), ink), 0);
  IconPart(widgets::AddImage(t, "Patch", Anchor::Center, {}, {24, 24}, Sprites::Circle(), Color::White()), 0);
  for (int i = 0; i < 5; ++i) {
    const float a = (-90 + 72 * static_cast<float>(i)) * kDeg2Rad;
    IconPart(widgets::AddImage(t, "Patch" + std::to_string(i), Anchor::Center, {29 * std::cos(a), 29 * std::sin(a)},
                               {15, 15}, Sprites::Circle(), Color::White()),
             0);
  }
  return icon;
}

/// The tap button's face: the drawing and the word for what a tap does now.
void AddTapButtonFace(GameObject& button, Player& player, Color ink) {
  Transform& face = button.transform();
  auto& look = button.AddComponent<TapButtonFace>();
  look.player = &player;
  look.photoIcon = &AddCameraIcon(face, ink);
  look.breakFreeIcon = &AddBreakFreeIcon(face);
  look.kickIcon = &AddKickIcon(face, ink);
  look.breakFreeIcon->SetActive(false);
  look.kickIcon->SetActive(false);
  GameObject& caption = widgets::AddText(face, "Caption", Anchor::Bottom, {0, -22}, {168, 30}, "", 22, ink);
  look.caption = caption.GetComponent<Text>();
}

/// The controls panel where the thumbs rest on a phone held sideways: the joystick bottom left,
/// the tap button bottom right (held, it is the hold button too), with the photo cooldown above
/// it; the kick charge bar and the energy stack.
GameObject& AddControlsPanel(Scene& scene, Camera& lens, Player& player, JoystickPlayer& touch) {
  GameObject& canvas = widgets::AddCanvas(scene, "Canvas");
  GameObject& controls = widgets::AddGroup(canvas.transform(), names::Controls, Anchor::Stretch, {}, {});
  Transform& panel = controls.transform();

  GameObject& stick = widgets::AddJoystick(panel, "Joystick", Anchor::BottomLeft, {56, -56}, 250);
  player.joystick = stick.GetComponent<Joystick>();
  GameObject& pad = TouchTarget(scene, "Pad", layers::Pad, stick, lens, 1.6f);
  touch.outerCircle = &pad;
  touch.circle = &scene.CreateObject("Handle", &pad.transform());

  GameObject& button = widgets::AddButton(panel, "TapButton", Anchor::BottomRight, {-64, -64}, {180, 180}, "",
                                          Color::White());
  button.GetComponent<Image>()->sprite = Sprites::Circle();
  AddTapButtonFace(button, player, Color::Bytes(34, 38, 50));
  TouchTarget(scene, "Tap", layers::TapButton, button, lens, 1.3f);
  touch.actionbutton = &button;
  auto& hold = button.AddComponent<ActionButton>();
  Ref<ActionButton> held = &hold;
  Button& ui = *button.GetComponent<Button>();
  ui.navigable = false;  // arrows steer the invader here, not a focus
  ui.onPointerDown.AddListener([held] { if (held) held->OnPointerDown(); });
  ui.onPointerUp.AddListener([held] { if (held) held->OnPointerUp(); });
  player.actionButton = &hold;

  // The photo cooldown: its width is the seconds left, so it is a plain bar (a rounded sprite
  // would stretch its ends with it).
  GameObject& bar = widgets::AddImage(panel, "PhotoBar", Anchor::BottomRight, {-64, -256}, {18, 10}, Sprite{},
                                      Color::Bytes(255, 210, 60));
  bar.transform().localScale = {0, 1, 1};
  player.photoBar = &bar;
  GameObject& cooldown = AddLocalText(panel, "PhotoCooldown", Anchor::BottomRight, {-64, -270}, {220, 26},
                                      "photoCooldown", 20, Color::Bytes(255, 210, 60));
  cooldown.GetComponent<Text>()->outline = true;
  cooldown.SetActive(false);
  button.GetComponent<TapButtonFace>()->cooldownLabel = &cooldown;

  GameObject& kick = widgets::AddSlider(canvas.transform(), "KickPower", Anchor::Bottom, {0, -40}, {380, 26},
                                        Color{0, 0, 0, 0.5f}, Color::Bytes(255, 120, 30));
  kick.GetComponent<Slider>()->maxValue = Player::kMaxStrike;
  AddLocalText(kick.transform(), "Label", Anchor::Stretch, {}, {}, "kickPower", 20, Color::White())
      .GetComponent<Text>()
      ->outline = true;
  kick.SetActive(false);
  player.kickPowerSlider = kick.GetComponent<Slider>();

  // Deep enough a blue for the white count on it over the brightest of the pitch.
  GameObject& stack = widgets::AddPanel(canvas.transform(), "SpeedBonus", Anchor::TopLeft, {24, 24}, {120, 64},
                                        Color{0.05f, 0.35f, 0.75f, 0.92f});
  GameObject& stackText = widgets::AddText(stack.transform(), "Text", Anchor::Stretch, {}, {}, "x1", 40);
  player.speedBonusUI = &stack;
  player.speedBonusUItext = stackText.GetComponent<Text>();
  stack.SetActive(false);
  return controls;
}

}  // namespace

void AddControls(Scene& scene, Player& player, CameraMove& follow) {
  // The touch controls sit on the object that the stewards' capture registry joins (AddStewards
  // finds it by name).
  GameObject& controller = scene.CreateObject(names::GameController);
  auto& touch = controller.AddComponent<JoystickPlayer>();
  touch.player = &player.gameObject();
  player.scr = &controller;
  follow.controls = &AddControlsPanel(scene, *follow.gameObject().GetComponent<Camera>(), player, touch);
  follow.joystick = player.joystick.get();
  GameObject& marker = scene.CreateObject("PadMarker");
  touch.ball = &marker;
}

}  // namespace pr::scenes
