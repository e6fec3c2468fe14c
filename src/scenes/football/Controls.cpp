// The invader's touch controls: the joystick, the tap button and what shows beside them, on the
// object the stewards' capture registry joins.
#include "platform/physics/BoxCollider.h"
#include "core/SceneNames.h"
#include "platform/render/Camera.h"
#include "platform/ui/Widgets.h"
#include "player/ActionButton.h"
#include "player/ControlAnchor.h"
#include "player/JoystickPlayer.h"
#include "player/Player.h"
#include "run/CameraMove.h"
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

/// A piece of the tap button's camera drawing: pointers go through it to the button.
void IconPart(GameObject& part, float cornerRadius) {
  Image& image = *part.GetComponent<Image>();
  image.raycastTarget = false;
  if (cornerRadius > 0) RoundCorners(image, cornerRadius);
}

/// The controls panel where the thumbs rest on a phone held sideways: the joystick bottom left,
/// the tap button bottom right (held, it is the hold button too), with the photo cooldown above
/// it; the kick charge bar and the energy stack.
GameObject& AddControlsPanel(Scene& scene, Camera& lens, Player& player, JoystickPlayer& touch) {
  GameObject& canvas = widgets::AddCanvas(scene, "Canvas");
  GameObject& controls = widgets::AddGroup(canvas.transform(), "Controls", Anchor::Stretch, {}, {});
  Transform& panel = controls.transform();

  GameObject& stick = widgets::AddJoystick(panel, "Joystick", Anchor::BottomLeft, {56, -56}, 250);
  player.joystick = stick.GetComponent<Joystick>();
  GameObject& pad = TouchTarget(scene, "Pad", layers::Pad, stick, lens, 1.6f);
  touch.outerCircle = &pad;
  touch.circle = &scene.CreateObject("Handle", &pad.transform());

  GameObject& button = widgets::AddButton(panel, "TapButton", Anchor::BottomRight, {-64, -64}, {180, 180}, "",
                                          Color::White());
  button.GetComponent<Image>()->sprite = Sprites::Circle();
  Transform& face = button.transform();
  const Color ink = Color::Bytes(34, 38, 50);
  IconPart(widgets::AddImage(face, "IconBody", Anchor::Center, {0, 6}, {92, 60}, Sprites::RoundedRect(), ink), 12);
  IconPart(widgets::AddImage(face, "IconTop", Anchor::Center, {-18, -30}, {30, 14}, Sprites::RoundedRect(), ink), 5);
  IconPart(widgets::AddImage(face, "IconLens", Anchor::Center, {0, 6}, {38, 38}, Sprites::Circle(),
                             Color::Bytes(110, 200, 255)),
           0);
  TouchTarget(scene, "Tap", layers::TapButton, button, lens, 1.3f);
  touch.actionbutton = &button;
  auto& hold = button.AddComponent<ActionButton>();
  Ref<ActionButton> held = &hold;
  Button& ui = *button.GetComponent<Button>();
  ui.onPointerDown.AddListener([held] { if (held) held->OnPointerDown(); });
  ui.onPointerUp.AddListener([held] { if (held) held->OnPointerUp(); });
  player.actionButton = &hold;

  // The photo cooldown: its width is the seconds left, so it is a plain bar (a rounded sprite
  // would stretch its ends with it).
  GameObject& bar = widgets::AddImage(panel, "PhotoBar", Anchor::BottomRight, {-64, -256}, {18, 10}, Sprite{},
                                      Color::Bytes(255, 210, 60));
  bar.transform().localScale = {0, 1, 1};
  player.photoBar = &bar;

  GameObject& kick = widgets::AddSlider(canvas.transform(), "KickPower", Anchor::Bottom, {0, -40}, {380, 26},
                                        Color{0, 0, 0, 0.5f}, Color::Bytes(255, 120, 30));
  kick.GetComponent<Slider>()->maxValue = Player::kMaxStrike;
  kick.SetActive(false);
  player.kickPowerSlider = kick.GetComponent<Slider>();

  GameObject& stack = widgets::AddPanel(canvas.transform(), "SpeedBonus", Anchor::TopLeft, {24, 24}, {120, 64},
                                        Color{0.1f, 0.6f, 1, 0.85f});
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
