// The interface half of the demonstration scene: a panel with English and Russian text, a
// progress bar, buttons, the on-screen joystick and a hold button, with the menu music playing.
#include <cstdio>

#include "core/SceneNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/time/Time.h"
#include "platform/ui/Widgets.h"
#include "scenes/dev/DevScenes.h"

namespace pr::scenes {
namespace {

/// Keeps the panel alive: the bar fills and refills, the readouts follow the controls.
class DemoReadouts : public Component {
 public:
  // BuildDemoInterface fills these references after it adds the component. Update tests them
  // before use, so a missing widget costs only the readout that needs it.
  Ref<Slider> bar;
  Ref<Text> barLabel;
  Ref<Text> axes;
  Ref<Text> clicks;
  Ref<Joystick> joystick;
  Ref<Button> hold;
  // Raised by the listener on the Play and Settings buttons; Update only prints it.
  int clickCount = 0;

  void Update() override {
    // One sweep takes four seconds: at 6 s the product is 1.5, the remainder 0.5, and the label
    // reads 50%. The remainder is taken in double and narrowed afterwards, so the bar still moves
    // smoothly when the clock has grown large.
    float progress = static_cast<float>(std::fmod(Time::Now() * 0.25, 1.0));
    if (bar) bar->value = progress;
    // One buffer serves all three readouts in turn; passing its size to snprintf cuts a longer
    // text short instead of overrunning it.
    char line[96];
    if (barLabel) {
      // The cast drops the fraction, so 0.999 shows as 99%.
      std::snprintf(line, sizeof line, "Loading · Загрузка %d%%", static_cast<int>(progress * 100));
      barLabel->text = line;
    }
    if (axes && joystick) {
      // The forced plus sign keeps the text from changing length when an axis crosses zero. HOLD
      // is appended only while the button is down, and a missing button counts as not pressed.
      std::snprintf(line, sizeof line, "x %+.2f  y %+.2f%s", joystick->Horizontal(), joystick->Vertical(),
                    hold && hold->isPressed() ? "  HOLD" : "");
      axes->text = line;
    }
    if (clicks) {
      std::snprintf(line, sizeof line, "Clicks · Нажатия: %d", clickCount);
      clicks->text = line;
    }
  }
};

const Color kPanel{0.05f, 0.08f, 0.16f, 0.82f};
const Color kGold = Color::Bytes(255, 214, 90);
const Color kBlue = Color::Bytes(40, 110, 230);
const Color kGreen = Color::Bytes(60, 200, 110);

}  // namespace

void BuildDemoInterface(Scene& scene) {
  GameObject& canvas = widgets::AddCanvas(scene, "Canvas");
  Transform& root = canvas.transform();
  auto& readouts = canvas.AddComponent<DemoReadouts>();

  GameObject& panel = widgets::AddPanel(root, "DemoPanel", Anchor::TopLeft, {24, 24}, {440, 390}, kPanel);
  Transform& p = panel.transform();
  Text& title = *widgets::AddText(p, "Title", Anchor::StretchTop, {0, 14}, {-40, 44}, "Interface · Интерфейс", 34, kGold,
                                  TextAnchor::MiddleLeft)
                     .GetComponent<Text>();
  title.outline = true;
  title.outlineWidth = 2;
  // Rows are placed by hand: this one starts at 66 and is 60 high, so the next starts at 126.
  // Changing a height means moving the rows below it.
  widgets::AddText(p, "English", Anchor::StretchTop, {0, 66}, {-40, 60}, "Run onto the pitch and dodge the stewards!", 22,
                   Color::White(), TextAnchor::UpperLeft);
  widgets::AddText(p, "Russian", Anchor::StretchTop, {0, 126}, {-40, 60}, "Выбеги на поле и уворачивайся от стюардов!", 22,
                   Color::Bytes(190, 220, 255), TextAnchor::UpperLeft);

  GameObject& bar = widgets::AddSlider(p, "Progress", Anchor::StretchTop, {0, 196}, {-40, 26}, Color(0, 0, 0, 0.55f), kGreen);
  readouts.bar = bar.GetComponent<Slider>();
  readouts.barLabel = widgets::AddText(p, "ProgressLabel", Anchor::StretchTop, {0, 226}, {-40, 28}, "", 18,
                                       Color(1, 1, 1, 0.85f), TextAnchor::MiddleLeft)
                          .GetComponent<Text>();

  GameObject& play = widgets::AddButton(p, "Play", Anchor::BottomLeft, {20, -20}, {190, 64}, "Play · Играть", kBlue);
  GameObject& settings =
      widgets::AddButton(p, "Settings", Anchor::BottomRight, {-20, -20}, {190, 64}, "Настройки", Color::Bytes(90, 96, 110));
  // Both buttons feed the same counter. The listener runs long after this function has returned,
  // so it holds its own Ref and tests it before counting.
  for (GameObject* b : {&play, &settings})
    b->GetComponent<Button>()->onClick.AddListener([r = Ref<DemoReadouts>(readouts)] {
      if (r) ++r->clickCount;
    });
  // The text starts empty and is filled by the first Update. The offset of 96 clears the buttons,
  // which end 20 + 64 = 84 from the bottom edge.
  readouts.clicks = widgets::AddText(p, "Clicks", Anchor::StretchBottom, {0, -96}, {-40, 28}, "", 18, kGold,
                                     TextAnchor::MiddleLeft)
                        .GetComponent<Text>();

  GameObject& pad = widgets::AddJoystick(root, "Joystick", Anchor::BottomLeft, {60, -50}, 230);
  readouts.joystick = pad.GetComponent<Joystick>();
  readouts.axes = widgets::AddText(root, "Axes", Anchor::BottomLeft, {310, -60}, {320, 34}, "", 22, Color::White(),
                                   TextAnchor::MiddleLeft)
                      .GetComponent<Text>();
  readouts.axes->outline = true;

  GameObject& hold = widgets::AddButton(root, "Hold", Anchor::BottomRight, {-70, -60}, {170, 170}, "HOLD",
                                        Color::Bytes(230, 70, 60), Color::White(), 34);
  // Swaps the button's usual picture for a disc; equal sides of 170 keep it round.
  Image& holdImage = *hold.GetComponent<Image>();
  holdImage.sprite = Sprites::Circle();
  holdImage.type = Image::Type::Simple;
  readouts.hold = hold.GetComponent<Button>();

  GameObject& music = scene.CreateObject("Music");
  AudioSource& song = music.AddComponent<AudioSource>();
  song.clip = Clips::Get("menu_music");
  song.loop = true;
  song.volume = 0.6f;
  song.playOnAwake = true;
  // The listener goes on the camera, found by name, so the camera has to exist before this
  // function runs; without one the step is skipped.
  if (GameObject* camera = scene.Find(names::MainCamera)) camera->AddComponent<AudioListener>();
}

}  // namespace pr::scenes
