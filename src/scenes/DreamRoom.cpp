// The achievement gallery: eighteen tiles with their star places, the star total, the card a tile
// opens, and the reset of all progress behind a question.
#include <array>

#include "core/Achievements.h"
#include "core/SavedKeys.h"
#include "meta/Achive.h"
#include "meta/ArchiveDisplay.h"
#include "meta/DreamRoom.h"
#include "meta/StarShine.h"
#include "meta/StarSpark.h"
#include "meta/UIArchive.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/CameraStill.h"
#include "scenes/GalleryLayout.h"
#include "scenes/SceneTexts.h"
#include "scenes/Scenes.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

namespace colours {
// Tiles let a little of the stadium through, while the card is opaque so the tiles behind it do
// not disturb its text.
const Color Tile{0.08f, 0.12f, 0.22f, 0.92f};
const Color Card{0.05f, 0.08f, 0.15f, 1};
const Color Gold = Color::Bytes(255, 214, 40);
const Color Plain = Color::Bytes(56, 70, 98);
const Color Warn = Color::Bytes(190, 40, 40);
const Color Ink = Color::Bytes(225, 232, 245);
const Color Quiet = Color::Bytes(160, 170, 190);
}  // namespace colours

// Sticker colours, one per achievement.
constexpr std::array<Color, 18> kStickers = {
    Color::Bytes(230, 80, 60),  Color::Bytes(60, 160, 230), Color::Bytes(250, 190, 40), Color::Bytes(60, 190, 90),
    Color::Bytes(220, 60, 60),  Color::Bytes(170, 90, 220), Color::Bytes(40, 200, 180), Color::Bytes(250, 130, 30),
    Color::Bytes(230, 80, 170), Color::Bytes(120, 130, 240), Color::Bytes(90, 200, 60), Color::Bytes(240, 100, 100),
    Color::Bytes(200, 170, 60), Color::Bytes(255, 140, 0), Color::Bytes(200, 40, 120), Color::Bytes(70, 120, 200),
    Color::Bytes(30, 170, 120), Color::Bytes(160, 60, 200)};

// Only the exact value "en" counts as English; with another value, or none stored, the tiles take
// their names from `archNameRu`.
bool English() { return Prefs::GetString(keys::Settings_Lang) == "en"; }

// Adds an outlined star that ignores the pointer, so a click on it reaches the tile or panel
// beneath.
Image& AddStarPlace(Transform& parent, const char* name, Anchor anchor, Vec2 at, float size) {
  GameObject& star = widgets::AddImage(parent, name, anchor, at, {size, size}, Sprites::StarOutline(), colours::Gold);
  star.GetComponent<Image>()->raycastTarget = false;
  return *star.GetComponent<Image>();
}

// What AddCard hands back so that BuildDreamRoom can connect the tiles to the one shared card.
// Places 0 to 2 are the row of three stars, each with a value; place 3 is the star for a special
// achievement and has no value.
struct CardParts {
  GameObject* card;
  Text *title, *description, *values[3];
  Image *places[4], *sticker;
};

// GalleryLayout keeps the RectTransforms of the widgets it arranges, so each widget is passed
// through here when it is registered.
RectTransform* RectOf(GameObject& o) { return o.GetComponent<RectTransform>(); }

// Builds the hidden card once, registers its movable parts with the layout and gives the card to
// `ui`. The texts start empty and the sticker plain, since the card belongs to no achievement
// until a tile opens it.
CardParts AddCard(Transform& canvas, UIArchive& ui, GalleryLayout& layout) {
  CardParts parts{};
  GameObject& card = widgets::AddGroup(canvas, "Card", Anchor::Stretch, {}, {});
  // Covers the whole canvas behind the panel: it dims the gallery and catches clicks that would
  // otherwise reach the tiles while the card is open.
  widgets::AddPanel(card.transform(), "Blocker", Anchor::Stretch, {}, {}, Color{0, 0, 0, 0.55f});
  GameObject& panel = widgets::AddPanel(card.transform(), "Panel", Anchor::Center, {0, 0}, {760, 460}, colours::Card);
  panel.GetComponent<RectTransform>()->growsWithText = true;
  layout.card = RectOf(panel);
  Transform& p = panel.transform();
  GameObject& sticker = widgets::AddImage(p, "Sticker", Anchor::TopLeft, {30, 30}, {120, 120}, Sprites::Circle());
  parts.sticker = sticker.GetComponent<Image>();
  layout.cardSticker = RectOf(sticker);
  GameObject& title = widgets::AddText(p, "CardTitle", Anchor::Top, {80, 30}, {540, 60}, "", 40, colours::Gold);
  title.GetComponent<Text>()->outline = true;
  parts.title = title.GetComponent<Text>();
  layout.cardTitle = RectOf(title);
  GameObject& desc = widgets::AddText(p, "Description", Anchor::Top, {80, 96}, {540, 100}, "", 26, colours::Ink);
  parts.description = desc.GetComponent<Text>();
  layout.cardDescription = RectOf(desc);
  const char* starNames[] = {"CardStar1", "CardStar2", "CardStar3"};
  const char* valueNames[] = {"Value1", "Value2", "Value3"};
  for (int k = 0; k < 3; ++k) {
    // The three columns stand at x = -220, 0 and 220, with each value centred on its star's
    // column.
    const float x = -220 + 220 * static_cast<float>(k);
    parts.places[k] = &AddStarPlace(p, starNames[k], Anchor::Center, {x, 40}, 84);
    GameObject& v = widgets::AddText(p, valueNames[k], Anchor::Center, {x, 110}, {210, 44}, "", 26, Color::White());
    parts.values[k] = v.GetComponent<Text>();
    layout.cardStars.emplace_back(RectOf(parts.places[k]->gameObject()));
    layout.cardValues.emplace_back(RectOf(v));
  }
  // The fourth star takes the first star's spot. It is registered after the loop, so `cardStars`
  // holds four entries in the order of `places`, while `cardValues` holds three.
  parts.places[3] = &AddStarPlace(p, "CardStar4", Anchor::Center, {-220, 40}, 84);
  layout.cardStars.emplace_back(RectOf(parts.places[3]->gameObject()));
  GameObject& close = AddLocalButton(p, "Close", Anchor::Bottom, {0, -24}, {240, 64}, "dreamClose", colours::Plain,
                                     Color::White(), 28);
  layout.cardClose = RectOf(close);
  Button& closing = *close.GetComponent<Button>();
  // The close button is both the preferred focus and the way back, so Enter and Escape each close
  // the card.
  closing.preferredFocus = true;
  closing.backButton = true;
  // The listener captures a Ref and looks the component up at the click, so a click after the
  // component has gone does nothing. The other listeners on this canvas that call a component
  // follow the same pattern.
  Ref<UIArchive> u = &ui;
  closing.onClick.AddListener([u] {
    if (UIArchive* live = u.get()) live->CloseAchive();
  });
  card.SetActive(false);
  parts.card = &card;
  ui.achiv = &card;
  return parts;
}

// Builds the hidden question shown before progress is erased, and the separate notice that it has
// been erased. Both are handed to `ui`, whose KeepPrefs and ClearPrefs are the two answers.
void AddResetQuestion(Transform& canvas, UIArchive& ui, GalleryLayout& layout) {
  Ref<UIArchive> u = &ui;
  GameObject& ask = widgets::AddGroup(canvas, "ResetQuestion", Anchor::Stretch, {}, {});
  widgets::AddPanel(ask.transform(), "Blocker", Anchor::Stretch, {}, {}, Color{0, 0, 0, 0.6f});
  GameObject& panel = widgets::AddPanel(ask.transform(), "Panel", Anchor::Center, {}, {620, 300}, colours::Card);
  panel.GetComponent<RectTransform>()->growsWithText = true;
  layout.question = RectOf(panel);
  Transform& p = panel.transform();
  layout.questionText = RectOf(AddLocalText(p, "Question", Anchor::Top, {0, 24}, {560, 150}, "dreamResetAsk", 30, colours::Ink));
  GameObject& keep = AddLocalButton(p, "KeepPrefs", Anchor::Bottom, {-140, -26}, {240, 70}, "dreamResetNo", colours::Plain);
  layout.keep = RectOf(keep);
  keep.GetComponent<Button>()->preferredFocus = true;  // the safe answer is the one Enter gives
  // Backing out counts as "no" too, so leaving the question by Escape keeps the progress.
  keep.GetComponent<Button>()->backButton = true;
  keep.GetComponent<Button>()->onClick.AddListener([u] {
    if (UIArchive* live = u.get()) live->KeepPrefs();
  });
  GameObject& erase = AddLocalButton(p, "ClearPrefs", Anchor::Bottom, {140, -26}, {240, 70}, "dreamResetYes", colours::Warn);
  layout.erase = RectOf(erase);
  // This button gets neither the preferred focus nor the back role: erasing takes a deliberate
  // choice of it.
  erase.GetComponent<Button>()->onClick.AddListener([u] {
    if (UIArchive* live = u.get()) live->ClearPrefs();
  });
  ask.SetActive(false);
  ui.confirm = &ask;

  // The notice is a child of the canvas, not of the question, so it can be visible while the
  // question is hidden.
  GameObject& done = widgets::AddPanel(canvas, "Cleared", Anchor::Bottom, {0, -20}, {660, 62}, colours::Warn);
  layout.cleared = RectOf(done);
  AddLocalText(done.transform(), "Text", Anchor::Stretch, {}, {}, "dreamResetDone", 24, Color::White());
  // The notice lies over the bottom of the gallery, so its panel lets clicks through to whatever
  // is beneath.
  done.GetComponent<Image>()->raycastTarget = false;
  done.SetActive(false);
  ui.cleared = &done;
}

/// The tiles' page buttons round their label; the layout shows them where the tiles take pages.
void AddPageButtons(Transform& canvas, GalleryLayout& layout) {
  Ref<GalleryLayout> held = &layout;
  // The page buttons and their label are created without a position and the label without text;
  // they are registered below for the layout to place.
  GameObject& previous = widgets::AddButton(canvas, "PreviousPage", Anchor::Bottom, {}, {56, 52}, "<", colours::Plain);
  previous.GetComponent<Button>()->onClick.AddListener([held] { if (held) held->Previous(); });
  GameObject& next = widgets::AddButton(canvas, "NextPage", Anchor::Bottom, {}, {56, 52}, ">", colours::Plain);
  next.GetComponent<Button>()->onClick.AddListener([held] { if (held) held->Next(); });
  GameObject& label = widgets::AddText(canvas, "Page", Anchor::Bottom, {}, {76, 52}, "", 22, colours::Ink);
  label.GetComponent<Text>()->outline = true;
  layout.previous = RectOf(previous);
  layout.next = RectOf(next);
  layout.pageLabel = RectOf(label);
}

}  // namespace

// Builds the gallery in drawing order: the stadium and camera, the canvas with its backdrop and
// title, the tiles, the bottom buttons, then the card and the reset question on top. The tiles
// come before the card they open, so they are connected to it in a second pass. The layout is
// arranged last, when its parts have been registered.
void BuildDreamRoom(Scene& scene) {
  scene.CreateObject("Environment").AddComponent<Environment>();
  GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetLocalEulerAngles({52, 30, 0});
  sun.AddComponent<Light>().shadowDistance = 40;
  AddPitch(scene, PitchView::CloseUp);
  AddGoals(scene);
  GameObject& cam = scene.CreateObject(names::MainCamera);
  cam.tag = tags::MainCamera;
  auto& lens = cam.AddComponent<Camera>();
  lens.fieldOfView = 50;
  lens.farClipPlane = 300;
  cam.transform().localPosition = {0, 9, -60};
  // From 9 m up and 30 m behind the target, the camera looks down at about 17 degrees.
  cam.transform().LookAt({0, 0, -30});

  GameObject& room = scene.CreateObject("DreamRoom");
  auto& dream = room.AddComponent<DreamRoom>();
  auto& ding = room.AddComponent<AudioSource>();
  ding.clip = Clips::Get("spark");
  // DreamRoom gets the sound source here, and further down the star counter and the tiles.
  dream.spark = &ding;
  auto& ui = room.AddComponent<UIArchive>();

  GameObject& canvas = widgets::AddCanvas(scene, "Canvas");
  // The gallery grows whole with the text size; GalleryLayout arranges it for the room left.
  // Two rows of its smaller tiles need 752 × 423 canvas units, so at 200 % a 1280 × 720 window
  // shows it 1.7×.
  Canvas& surface = *canvas.GetComponent<Canvas>();
  surface.growsWithText = true;
  surface.leastSize = {752, 423};
  auto& layout = canvas.AddComponent<GalleryLayout>();
  layout.canvas = &surface;
  Transform& c = canvas.transform();
  // The stadium stands still behind the tiles: drawn once as a picture, not every frame.
  GameObject& still = widgets::AddImage(c, "Backdrop", Anchor::Stretch, {}, {}, Sprite{});
  // Zero offsets on a stretched image make it fill the canvas to its edges.
  still.GetComponent<RectTransform>()->SetOffsets({0, 0}, {0, 0});
  still.GetComponent<Image>()->raycastTarget = false;
  still.AddComponent<CameraStill>().camera = &lens;
  GameObject& title = AddLocalText(c, "Title", Anchor::Top, {0, 12}, {700, 60}, "dreamTitle", 46, colours::Gold);
  title.GetComponent<Text>()->outline = true;
  layout.title = RectOf(title);
  layout.totalStar =
      RectOf(widgets::AddImage(c, "TotalStar", Anchor::TopRight, {-150, 18}, {44, 44}, Sprites::Star(), colours::Gold));
  GameObject& counter =
      widgets::AddText(c, "StarCounter", Anchor::TopRight, {-24, 12}, {120, 56}, "", 38, colours::Gold, TextAnchor::MiddleLeft);
  dream.starCounter = counter.GetComponent<Text>();
  layout.starCounter = RectOf(counter);
  dream.starCounter->outline = true;

  // One spark for the whole gallery: it moves onto each star as it is awarded.
  GameObject& sparkObject = widgets::AddGroup(c, "Spark", Anchor::Center, {}, {10, 10});
  // Even bits are gold stars of 22 units and odd ones white circles of 14, five of each. None
  // takes the pointer, so the spark cannot block the tile it sits on.
  for (int k = 0; k < 10; ++k)
    widgets::AddImage(sparkObject.transform(), "Bit", Anchor::Center, {}, {k % 2 ? 14.0f : 22.0f, k % 2 ? 14.0f : 22.0f},
                      k % 2 ? Sprites::Circle() : Sprites::Star(), k % 2 ? Color::White() : colours::Gold)
        .GetComponent<Image>()
        ->raycastTarget = false;
  auto& spark = sparkObject.AddComponent<StarSpark>();
  layout.spark = &sparkObject;
  // The spark stays inactive until an award needs it.
  sparkObject.SetActive(false);

  Ref<GameObject> canvasRef = &canvas;
  // A factory for the glow, shared by the tiles. It normally hangs the glow on the canvas; if the
  // canvas has gone, it makes a bare object in the given scene instead, because the signature must
  // return a live object by reference.
  Prefab shine = [canvasRef](Scene& s) -> GameObject& {
    GameObject& glow = canvasRef ? widgets::AddImage(canvasRef->transform(), "Shine", Anchor::Center, {}, {80, 80},
                                                     Sprites::Circle(), colours::Gold.WithAlpha(0.8f))
                                 : s.CreateObject("Shine");
    // The bare object from the fallback has no Image, hence the check.
    if (auto* image = glow.GetComponent<Image>()) image->raycastTarget = false;
    glow.AddComponent<StarShine>();
    return glow;
  };

  // Tiles are laid out first; the card and the question are drawn over them.
  GameObject& grid = widgets::AddGroup(c, "Tiles", Anchor::Top, {0, 0}, {0, 0});
  // Remembers the displays so that they can be given to DreamRoom and, once the card exists,
  // connected to it.
  std::vector<ArchiveDisplay*> tiles;
  // The language is read once here, so the tile names are those of the language set when the scene
  // is built.
  const bool english = English();
  for (const Achive& record : Achive::All()) {
    // The id also indexes the eighteen sticker colours without a bounds check, so it must stay
    // within 0 to 17. A new achievement needs a new colour in `kStickers` as well.
    const int id = record.id;
    GameObject& tile = widgets::AddButton(grid.transform(), "Tile" + std::to_string(id), Anchor::Top, {}, GalleryLayout::kTile,
                                          "", colours::Tile);
    Transform& t = tile.transform();
    GalleryLayout::Tile parts;
    parts.tile = RectOf(tile);
    GameObject& sticker = widgets::AddImage(t, "Sticker", Anchor::Top, {0, 8}, {50, 50}, Sprites::Circle(),
                                            kStickers[static_cast<std::size_t>(id)]);
    sticker.GetComponent<Image>()->raycastTarget = false;
    parts.sticker = RectOf(sticker);
    // Ringed: white alone is too faint on the lighter stickers.
    GameObject& number = widgets::AddText(t, "Number", Anchor::Top, {0, 8}, {50, 50}, std::to_string(id + 1), 26, Color::White());
    number.GetComponent<Text>()->outline = true;
    parts.number = RectOf(number);
    GameObject& name = widgets::AddText(t, "Name", Anchor::Top, {0, 58}, {186, 36}, english ? record.archName : record.archNameRu,
                                        19, colours::Ink);
    name.GetComponent<Text>()->sizeGroup = "galleryNames";
    parts.name = RectOf(name);
    auto& display = tile.AddComponent<ArchiveDisplay>();
    display.achive = record;
    // A special achievement has a single star, in the middle and stored in `image4`. The others
    // have three, 48 units apart, in `image` to `image3`. The fields of the other kind are left
    // unset, so code that reads them must allow for that.
    if (record.special) {
      display.image4 = &AddStarPlace(t, "Star4", Anchor::Bottom, {0, -6}, 42);
      parts.stars.emplace_back(RectOf(display.image4->gameObject()));
    } else {
      display.image = &AddStarPlace(t, "Star1", Anchor::Bottom, {-48, -6}, 42);
      display.image2 = &AddStarPlace(t, "Star2", Anchor::Bottom, {0, -6}, 42);
      display.image3 = &AddStarPlace(t, "Star3", Anchor::Bottom, {48, -6}, 42);
      // Listed from left to right, so the layout receives three stars for an ordinary tile and one
      // for a special tile.
      for (Image* place : {display.image.get(), display.image2.get(), display.image3.get()})
        parts.stars.emplace_back(RectOf(place->gameObject()));
    }
    // The tile's parts are added only after its stars have been listed, because the vector stores
    // a copy and later additions to `parts` would not reach it.
    layout.tiles.push_back(parts);
    display.starFull = Sprites::Star();
    display.starEmpty = Sprites::StarOutline();
    display.stickeSprite = Sprites::Circle();
    display.stickeColor = kStickers[static_cast<std::size_t>(id)];
    display.shine = shine;
    // The tiles share this one spark, so it can be at only one star at a time.
    display.spark = &spark;
    tiles.push_back(&display);
    // The first achievement holds the preferred focus, which gives keyboard and gamepad users a
    // starting point.
    if (id == 0) tile.GetComponent<Button>()->preferredFocus = true;
    // A new Ref is made on each pass and captured by value, so each button opens its own tile's
    // achievement.
    Ref<ArchiveDisplay> d = &display;
    tile.GetComponent<Button>()->onClick.AddListener([d] {
      if (ArchiveDisplay* live = d.get()) live->OpenAchiv();
    });
  }
  // DreamRoom receives the displays in the order of `Achive::All()`.
  for (ArchiveDisplay* d : tiles) dream.achives.emplace_back(d);

  GameObject& back = AddLocalButton(c, "Back", Anchor::BottomLeft, {24, -20}, {240, 62}, "backToMenu", colours::Plain,
                                    Color::White(), 26);
  back.GetComponent<Button>()->backButton = true;
  back.GetComponent<Button>()->onClick.AddListener([] { Scenes::Load("MainMenu"); });
  layout.back = RectOf(back);
  GameObject& reset = AddLocalButton(c, "Reset", Anchor::BottomRight, {-24, -20}, {300, 62}, "dreamReset", colours::Warn,
                                     Color::White(), 24);
  Ref<UIArchive> u = &ui;
  // This button only raises the question; the erasing hangs on the question's own "yes" button.
  reset.GetComponent<Button>()->onClick.AddListener([u] {
    if (UIArchive* live = u.get()) live->AskClearPrefs();
  });
  layout.reset = RectOf(reset);
  GameObject& keys = AddPromptText(c, "Keys", Anchor::Bottom, {0, -90}, {900, 26}, "dreamKeys", 18, colours::Quiet);
  keys.GetComponent<Text>()->outline = true;
  layout.keys = RectOf(keys);
  AddPageButtons(c, layout);

  // Created after the tiles and the bottom buttons, so the card and its blocker cover them.
  CardParts card = AddCard(c, ui, layout);
  // The displays all point to the same card widgets, so only one achievement can be shown at a
  // time, and opening a tile must refill whatever the previous one left there.
  for (ArchiveDisplay* d : tiles) {
    d->achObject = card.card;
    d->aName = card.title;
    d->desc = card.description;
    d->value1 = card.values[0];
    d->value2 = card.values[1];
    d->value3 = card.values[2];
    d->achive_image = card.places[0];
    d->achive_image2 = card.places[1];
    d->achive_image3 = card.places[2];
    // Place 3 goes with the tile's `image4`, the star of a special achievement.
    d->achive_image4 = card.places[3];
    d->stickeImage = card.sticker;
  }
  // Added after the card, so the question is drawn above it too.
  AddResetQuestion(c, ui, layout);
  // Must stay last: the tiles, the page buttons and others were created without a usable position,
  // and a part registered after this call would miss this first arrangement. The reference
  // resolution serves as the size to arrange for.
  layout.Arrange(surface.referenceResolution);
}

}  // namespace pr::scenes
