// The hat shop: three hats on mannequin heads on pedestals at the centre spot, the ring turning
// round as the player browses, and the money, price and buttons over them.
#include <cmath>

#include "meta/ShopUI.h"
#include "meta/Turntable.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "run/ViewWidth.h"
#include "scenes/SceneTexts.h"
#include "scenes/ShopLayout.h"
#include "scenes/Scenes.h"
#include "scenes/stadium/Hats.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {
namespace {

namespace colours {
const Color Shade{0.03f, 0.05f, 0.1f, 0.8f};
const Color Gold = Color::Bytes(255, 214, 40);
const Color Go = Color::Bytes(26, 132, 60);  // white on it: 4.7:1
const Color Plain = Color::Bytes(56, 70, 98);
const Color Warn = Color::Bytes(200, 40, 40);
const Color Quiet = Color::Bytes(160, 170, 190);
}  // namespace colours

constexpr float kRingRadius = 2.6f;  // metres from the ring's pivot to each place
// At a radius of 2.6 m, 40 degrees puts a neighbour 1.67 m to the side (2.6 × sin 40°) and 0.61 m
// further back than the centre place (2.6 − 2.6 × cos 40°).
constexpr float kPlaceAngle = 40;    // degrees between the centre and a neighbour
constexpr float kShownScale = 1.45f;  // a head and hat in the shop, against one on the pitch

/// A pedestal with a mannequin head, and every hat on it, hidden: the shop shows one at a time.
std::vector<Ref<GameObject>> AddPlace(Scene& scene, Transform& ring, const char* name, float degrees, bool turning) {
  GameObject& place = scene.CreateObject(name, &ring);
  const float a = degrees * kDeg2Rad;
  // Angle 0 is the side of the ring nearest the camera, hence the minus on z. Positive degrees go
  // towards +x, so the "Right" place is built with +40 and the "Left" one with −40.
  place.transform().localPosition = {kRingRadius * std::sin(a), 0, -kRingRadius * std::cos(a)};
  Solid(scene, "Shadow", Mesh::Cylinder(), Paint(Color::Bytes(30, 80, 30)), {0.12f, 0.005f, 0.1f}, {1.05f, 0.005f, 1.05f},
        &place.transform());
  // The cylinder mesh is 2 units tall, so a y scale of 0.45 gives a pedestal 0.9 m high, and the
  // centre at 0.45 stands it on the ground. The trim below follows the same rule: 0.91 ± 0.03
  // straddles the top edge.
  Solid(scene, "Pedestal", Mesh::Cylinder(), Paint(Color::Bytes(235, 235, 240)), {0, 0.45f, 0}, {0.8f, 0.45f, 0.8f},
        &place.transform());
  Solid(scene, "Trim", Mesh::Cylinder(), Paint(colours::Gold), {0, 0.91f, 0}, {0.86f, 0.03f, 0.86f}, &place.transform());
  GameObject& head = scene.CreateObject("Mannequin", &place.transform());
  head.transform().localPosition = {0, 1.0f, 0};
  // The scale sits on the mannequin, so neck, head and hat slot grow together and a hat keeps its
  // fit. The slot ends up 1 + 0.31 × 1.45 = 1.45 m above the ground, the height the camera looks
  // at.
  head.transform().localScale = Vec3::One() * kShownScale;
  Solid(scene, "Neck", Mesh::Cylinder(), Paint(Color::Bytes(200, 200, 210)), {0, 0.04f, 0}, {0.1f, 0.04f, 0.1f},
        &head.transform());
  Solid(scene, "Head", Mesh::Sphere(), Paint(Color::Bytes(225, 225, 232)), {0, 0.2f, 0}, {0.24f, 0.26f, 0.24f},
        &head.transform());
  GameObject& top = scene.CreateObject("HatSlot", &head.transform());
  top.transform().localPosition = {0, 0.31f, 0};
  // Of the three places the centre one alone asks for this. The Turntable goes on the slot, the
  // parent of the hats, and not on the mannequin.
  if (turning) top.AddComponent<Turntable>();
  std::vector<Ref<GameObject>> hats;
  // The position in the returned list is the hat's number. The centre, left and right lists are
  // all filled by this loop, so one index means the same hat in each of them and in the shop's
  // prices and names.
  for (int i = 0; i < kHatCount; ++i) {
    GameObject& hat = AddHatModel(scene, i, &top.transform());
    hat.SetActive(false);
    hats.emplace_back(&hat);
  }
  return hats;
}

// The handler is a pointer to a ShopUI method, so one helper wires every button of the shop; the
// text comes localised from AddLocalButton.
GameObject& AddShopButton(Transform& parent, const char* name, Anchor anchor, Vec2 at, Vec2 size, std::string_view key,
                          Color color, ShopUI& shop, void (ShopUI::*handler)()) {
  GameObject& b = AddLocalButton(parent, name, anchor, at, size, key, color, Color::White(), 30);
  // The listener holds a Ref and not the reference passed in. When the Ref yields null the click
  // does nothing, where a plain reference would be called on a dead object.
  Ref<ShopUI> s = &shop;
  b.GetComponent<Button>()->onClick.AddListener([s, handler] {
    if (ShopUI* live = s.get()) (live->*handler)();
  });
  return b;
}

// Builds the world half and hands the shop what it works with: the ring, the three hat lists and
// the snow. The ShopUI must exist already.
void AddStage(Scene& scene, ShopUI& shop) {
  scene.CreateObject("Environment").AddComponent<Environment>();
  GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetLocalEulerAngles({50, 20, 0});
  // No shadow map: a software renderer keeps its 60 frames only without one; each pedestal
  // stands on a painted shadow of its own instead.
  sun.AddComponent<Light>().shadows = false;
  AddPitch(scene, PitchView::CloseUp);
  AddBoards(scene);

  GameObject& cam = scene.CreateObject(names::MainCamera);
  cam.tag = tags::MainCamera;
  auto& lens = cam.AddComponent<Camera>();
  lens.fieldOfView = 40;
  lens.farClipPlane = 300;
  // 44 degrees across show about 3.2 m on each side at the neighbours' distance of 8 m, and their
  // trims reach 2.1 m. Moving the camera nearer or widening the ring uses up that margin.
  cam.AddComponent<ViewWidth>().minHorizontalDegrees = 44;  // all three places, in a tall window too
  cam.transform().localPosition = {0, 2.6f, -7.4f};
  cam.transform().LookAt({0, 1.45f, 0.6f});

  GameObject& ring = scene.CreateObject("Ring");
  // The pivot is pushed back by the radius, so the centre place, one radius in front of it, lands
  // on the origin. A turn of the ring by 40 degrees brings a neighbour exactly there.
  ring.transform().localPosition = {0, 0, kRingRadius};
  shop.ring = &ring;
  shop.items = AddPlace(scene, ring.transform(), "Centre", 0, true);
  shop.leftItems = AddPlace(scene, ring.transform(), "Left", -kPlaceAngle, false);
  shop.rightItems = AddPlace(scene, ring.transform(), "Right", kPlaceAngle, false);

  GameObject& snow = scene.CreateObject("Snow");
  snow.transform().localPosition = {0, 4, -3};
  auto& fall = snow.AddComponent<ParticleSystem>();
  fall.ApplyPreset(ParticlePreset::Snow);
  // Shape and rate are set after the preset, so that the preset cannot overwrite them.
  fall.shapeScale = {7, 0.3f, 4};
  fall.emissionRate = 70;
  snow.SetActive(false);
  shop.snow = &snow;
}

// Gives null for an object without a RectTransform. ShopLayout passes over empty references, so
// such a part would stay where it was built.
RectTransform* RectOf(GameObject& o) { return o.GetComponent<RectTransform>(); }

// Most parts are created with empty positions and sizes, because ShopLayout places them. A new
// part therefore needs a field there and a line in Arrange, or it keeps no size. The bar and the
// coin are the same in every arrangement and carry their real numbers here.
void AddPanel(Scene& scene, ShopUI& shop) {
  GameObject& canvas = widgets::AddCanvas(scene, "Canvas");
  // The interface grows whole with the text size; ShopLayout arranges it for the room left.
  // It needs 720 × 405 canvas units, so at 200 % a 1280 × 720 window shows it 1.78×.
  Canvas& surface = *canvas.GetComponent<Canvas>();
  surface.growsWithText = true;
  surface.leastSize = {720, 405};
  auto& layout = canvas.AddComponent<ShopLayout>();
  layout.canvas = &surface;
  Transform& c = canvas.transform();
  widgets::AddPanel(c, "TopBar", Anchor::StretchTop, {0, 0}, {0, 64}, colours::Shade);
  widgets::AddImage(c, "Coin", Anchor::TopLeft, {22, 16}, {32, 32}, Sprites::Circle(), colours::Gold);
  // Cash, hat name and price start empty and take no dictionary key: their Text goes to the shop,
  // which holds the values they show.
  GameObject& cash = widgets::AddText(c, "Cash", Anchor::TopLeft, {}, {}, "", 36, colours::Gold, TextAnchor::MiddleLeft);
  shop.cash = cash.GetComponent<Text>();
  layout.cash = RectOf(cash);
  GameObject& title = AddLocalText(c, "Title", Anchor::Top, {}, {}, "shopTitle", 42, colours::Gold);
  title.GetComponent<Text>()->outline = true;
  layout.title = RectOf(title);

  GameObject& bottom = widgets::AddGroup(c, "Counter", Anchor::Bottom, {}, {});
  layout.counter = RectOf(bottom);
  Transform& b = bottom.transform();
  GameObject& name = widgets::AddText(b, "HatName", Anchor::Top, {}, {}, "", 38, Color::White());
  name.GetComponent<Text>()->outline = true;
  shop.hatName = name.GetComponent<Text>();
  layout.hatName = RectOf(name);
  GameObject& price = widgets::AddText(b, "Price", Anchor::Top, {}, {}, "", 34, colours::Gold);
  price.GetComponent<Text>()->outline = true;
  shop.price = price.GetComponent<Text>();
  layout.price = RectOf(price);

  layout.previous =
      RectOf(AddShopButton(b, "PreHat", Anchor::Bottom, {}, {96, 84}, "shopPrev", colours::Plain, shop, &ShopUI::PreHat));
  GameObject& next = AddShopButton(b, "NextHat", Anchor::Bottom, {}, {96, 84}, "shopNext", colours::Plain, shop, &ShopUI::NextHat);
  next.GetComponent<Button>()->preferredFocus = true;
  layout.next = RectOf(next);
  // Buy, Equip and the worn group are all placed on the same spot at the foot of the counter, so
  // no more than one of them may be active at a time.
  shop.BuyButton = &AddShopButton(b, "Buy", Anchor::Bottom, {}, {}, "shopBuy", colours::Go, shop, &ShopUI::Buy);
  layout.buy = RectOf(*shop.BuyButton);
  shop.EquipButton = &AddShopButton(b, "Equip", Anchor::Bottom, {}, {}, "shopEquip", colours::Go, shop, &ShopUI::Equip);
  layout.equip = RectOf(*shop.EquipButton);
  // The worn marker carries the way to take the hat off.
  GameObject& worn = widgets::AddGroup(b, "Equiped", Anchor::Bottom, {}, {});
  layout.worn = RectOf(worn);
  GameObject& badge = AddLocalText(worn.transform(), "Worn", Anchor::Top, {}, {}, "shopWorn", 30, colours::Gold);
  badge.GetComponent<Text>()->outline = true;
  // Badge and button are placed within the worn group, not the counter. The group is 130 units
  // high: 40 for the badge at the top and 84 for the button at the bottom leave 6 between.
  layout.wornBadge = RectOf(badge);
  layout.unEquip = RectOf(AddShopButton(worn.transform(), "UnEquip", Anchor::Bottom, {}, {}, "shopUnEquip", colours::Plain, shop,
                                        &ShopUI::UnEquip));
  shop.Equiped = &worn;

  GameObject& notice = widgets::AddPanel(c, "NotEnough", Anchor::Center, {}, {}, colours::Warn);
  // The label stretches over its panel, so it follows whatever size the layout gives the notice.
  AddLocalText(notice.transform(), "Text", Anchor::Stretch, {}, {}, "shopNotEnough", 32, Color::White());
  notice.SetActive(false);
  shop.notEnought = &notice;
  layout.notice = RectOf(notice);

  GameObject& back = AddShopButton(c, "Back", Anchor::BottomLeft, {}, {}, "backToMenu", colours::Plain, shop, &ShopUI::Back);
  back.GetComponent<Button>()->backButton = true;
  layout.back = RectOf(back);
  GameObject& keys = AddPromptText(c, "Keys", Anchor::Bottom, {}, {}, "shopKeys", 18, colours::Quiet);
  keys.GetComponent<Text>()->outline = true;
  layout.keys = RectOf(keys);
  // Must stay last: Arrange skips references not yet set, and LateUpdate arranges again only when
  // the canvas size changes. A part assigned after this call would stay unplaced until then.
  layout.Arrange(surface.referenceResolution);
}

}  // namespace

// The ShopUI comes first, since the stage and the panel both write their objects into it and the
// buttons bind to it.
void BuildShop(Scene& scene) {
  GameObject& ui = scene.CreateObject("ShopUI");
  auto& shop = ui.AddComponent<ShopUI>();
  // Prices and names are copied in hat order and must stay in step with the hat models, which are
  // looked up by the same index.
  shop.itemsPrice.assign(kHatPrices.begin(), kHatPrices.end());
  shop.names.assign(kHatNames.begin(), kHatNames.end());
  auto& click = ui.AddComponent<AudioSource>();
  click.clip = Clips::Get("click");
  // A source holds one clip, so the coin gets a source of its own on a child object beside the
  // click.
  GameObject& till = scene.CreateObject("Till", &ui.transform());
  auto& coin = till.AddComponent<AudioSource>();
  coin.clip = Clips::Get("coin");
  shop.audio = &click;
  shop.cashAudio = &coin;
  AddStage(scene, shop);
  AddPanel(scene, shop);
}

}  // namespace pr::scenes
