#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/FlowWhenSmall.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace pr {

struct LayoutFrame {
  Rect rect;               // the parent's rectangle, in its units
  RectTransform::Map map;  // those units to window pixels
  float alpha = 1;
  bool raycast = true;
  float growth = 1;        // how much larger texts here are still to grow
  ScrollView* scroll = nullptr;  // the list these elements are items of, or lie in
  bool scrolledAway = false;     // out of its list's window: laid out, not shown
  bool checkItems = false;       // these elements show only where the list's window holds them
};

namespace {

ScrollView* ScrollViewOf(const GameObject& object) {
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (ScrollView* s = t->gameObject().GetComponent<ScrollView>(); s && s->enabled()) return s;
  return nullptr;
}

bool Within(const GameObject* object, const GameObject& ancestor) {
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

}  // namespace

UiSystem& UiSystem::For(Engine& engine) { return engine.System<UiSystem>(); }

// The renderer is looked up, never made here: a system added while the engine walks its systems
// would pull the list from under it.
PixelSize UiSystem::screenSize() const {
  Renderer* renderer = Engine::HasCurrent() ? Engine::Current().FindSystem<Renderer>() : nullptr;
  return renderer ? renderer->ScreenSize() : PixelSize{1280, 720};
}

Vec2 UiSystem::CanvasSize(const Canvas& canvas) const { return canvas.SizeFor(screenSize(), textSize_); }

void UiSystem::SceneBuilt() {
  InstallLocator();
  textsPreparedFor_ = {};
}

void UiSystem::SceneUnloading() {
  navigator_.Reset();
  pointers_.clear();
  hover_.clear();
  elements_.clear();
  scrolledAway_.clear();
  focusSeen_ = {};
}

void UiSystem::InstallLocator() {
  if (locatorInstalled_ || !Engine::HasCurrent()) return;
  if (auto* input = Engine::Current().FindSystem<InputSystem>()) {
    input->SetButtonLocator([this](std::string_view name) { return LocateButton(name); });
    locatorInstalled_ = true;
  }
}

void UiSystem::Layout() {
  elements_.clear();
  scrolledAway_.clear();
  if (!Engine::HasCurrent()) return;
  Scene& scene = Engine::Current().scene();
  // Panels that flow in a small canvas choose their placements first.
  for (FlowWhenSmall* f : std::vector<FlowWhenSmall*>(FlowWhenSmall::Active()))
    if (&f->gameObject().scene() == &scene && f->isActiveAndEnabled()) f->Follow();
  std::vector<Canvas*> canvases;
  for (Canvas* c : Canvas::Active())
    if (&c->gameObject().scene() == &scene) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  PixelSize screen = screenSize();
  for (Canvas* canvas : canvases) {
    if (!canvas->isActiveAndEnabled()) continue;
    float scale = canvas->ScaleFor(screen, textSize_);
    Vec2 size = canvas->SizeFor(screen, textSize_);
    // What the canvas grew by itself, its texts need not grow again.
    LayoutFrame root{{0, 0, size.x, size.y}, {{0, 0}, {scale, scale}}, 1, true, textSize_ / canvas->ZoomFor(screen, textSize_)};
    Visit(canvas->gameObject(), root);
  }
  KeepGroupsInStep();
}

void UiSystem::KeepGroupsInStep() {
  std::map<std::string, float, std::less<>> least;  // each group's smallest growth that fits
  std::vector<std::pair<Text*, const RectTransform*>> grouped;
  for (const Element& e : elements_) {
    auto* text = dynamic_cast<Text*>(e.graphic);
    if (!text || text->sizeGroup.empty()) continue;
    text->groupScale = 0;
    grouped.emplace_back(text, e.rect);
    const float base = text->fontSize * e.rect->pixelScale().y;
    if (text->text.empty() || base <= 0) continue;
    const float scale = text->FittedPixelHeight(*e.rect) / base;
    auto [it, fresh] = least.try_emplace(text->sizeGroup, scale);
    if (!fresh) it->second = std::min(it->second, scale);
  }
  for (auto [text, rect] : grouped)
    if (auto it = least.find(text->sizeGroup); it != least.end()) text->groupScale = it->second;
}

void UiSystem::Visit(GameObject& object, const LayoutFrame& parent) {
  if (!object.activeInHierarchy()) return;
  LayoutFrame frame = parent;
  RectTransform* rt = object.GetComponent<RectTransform>();
  bool isCanvas = object.GetComponent<Canvas>() != nullptr;
  if (rt && !isCanvas) {
    // A flow on its own (not placed by a list or another flow) takes the height its lines need.
    FlowLayout* flow = object.GetComponent<FlowLayout>();
    Transform* up = object.transform().parent();
    const bool placed = up && (up->gameObject().GetComponent<FlowLayout>() || up->gameObject().GetComponent<ScrollView>());
    if (FlowWhenSmall* small = object.GetComponent<FlowWhenSmall>(); small && small->enabled()) small->FitBetweenBars();
    rt->Layout(parent.rect, parent.map, parent.growth);
    if (flow && flow->enabled() && !placed && rt->anchorMin.y == rt->anchorMax.y) {
      rt->sizeDelta.y = flow->Arrange(rt->localRect().width);
      rt->Layout(parent.rect, parent.map, parent.growth);
    }
    frame.rect = rt->localRect();
    frame.map = rt->childMap();
    frame.growth = parent.growth / rt->grown();
    // An item of a list shows only while its list's window holds it whole; of a group that
    // flows inside the list, each part that the window holds shows.
    frame.checkItems = false;
    if (parent.checkItems && !parent.scrolledAway && !parent.scroll->Shows(rt->screenRect())) {
      if (flow && !flow->together && !object.GetComponent<Graphic>())
        frame.checkItems = true;
      else
        frame.scrolledAway = true;
    }
    if (parent.scroll && parent.scroll->content.get() == rt) frame.checkItems = true;
    if (ScrollView* list = object.GetComponent<ScrollView>(); list && list->enabled()) {
      list->Arrange(rt->localRect());
      frame.scroll = list;
    }
  } else if (rt) {
    // A canvas's own rectangle is the whole canvas.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {};
    rt->anchoredPosition = {};
    rt->Layout(parent.rect, parent.map);
  }
  // A progress bar moves its fill before the fill is laid out.
  if (Slider* slider = object.GetComponent<Slider>(); slider && slider->enabled()) slider->ApplyToFill();
  if (CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
    frame.alpha *= Clamp01(group->alpha);
    frame.raycast = frame.raycast && group->blocksRaycasts && group->interactable;
  }
  Graphic* graphic = object.GetComponent<Graphic>();
  if (auto* text = dynamic_cast<Text*>(graphic)) text->growth = frame.growth;
  if (frame.scrolledAway) {
    if (Button* b = object.GetComponent<Button>(); b && rt && frame.raycast)
      scrolledAway_.push_back({b, frame.scroll, elements_.size()});
  } else if (rt && graphic && graphic->enabled()) {
    elements_.push_back({rt, graphic, frame.alpha, frame.raycast && graphic->raycastTarget});
  }
  for (Transform* child : object.transform().children()) {
    GameObject& c = child->gameObject();
    if (c.GetComponent<Canvas>()) continue;  // a canvas of its own: laid out as a root
    Visit(c, frame);
  }
}

void UiSystem::SetTextSize(float factor) { textSize_ = std::clamp(factor, 1.0f, 2.0f); }

GameObject* UiSystem::HitTest(Vec2 p) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    if (!it->raycast) continue;
    const Rect& r = it->rect->screenRect();
    if (r.Contains(p.x, p.y)) return &it->rect->gameObject();
  }
  return nullptr;
}

GameObject* UiSystem::HandlerObject(GameObject* hit) const {
  for (GameObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    for (const auto& c : o->components())
      if (c->enabled() && dynamic_cast<PointerHandler*>(c.get())) return o;
    if (o->GetComponent<Canvas>()) return nullptr;
  }
  return nullptr;
}

template <class F>
void UiSystem::Send(GameObject* target, F&& call) {
  if (!target || !target->activeInHierarchy()) return;
  // Handlers may add components; take the list first.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target->components())
    if (c->enabled() && dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
  for (Ref<Component>& h : handlers)
    if (Component* c = h.get(); c && c->enabled()) call(*dynamic_cast<PointerHandler*>(c));
}

void UiSystem::BeforeUpdate(float) {
  InstallLocator();
  Layout();
  ProcessPointers();
  // Pointer handlers may have opened or closed panels.
  if (!Input::Touches().empty()) Layout();
  if (!focusPaused) navigator_.Step(ReachableButtons(), Time::UnscaledDelta());
  BringFocusIntoView();
}

void UiSystem::BringFocusIntoView() {
  Button* focused = navigator_.showing() ? navigator_.focused() : nullptr;
  if (focused == focusSeen_.get()) return;
  focusSeen_ = Ref<Button>(focused);
  if (!focused) return;
  if (ScrollView* list = ScrollViewOf(focused->gameObject())) {
    list->ScrollIntoView(focused->gameObject());
    Layout();
  }
}

std::vector<FocusNavigator::Candidate> UiSystem::ReachableButtons() const {
  // In drawing order, the scrolled-away buttons where they would be drawn, so Tab reads a list
  // in the same order however far it is scrolled.
  std::vector<std::pair<std::size_t, FocusNavigator::Candidate>> found;
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    const Element& e = elements_[i];
    Button* b = e.rect->GetComponent<Button>();
    if (!b || !b->enabled() || !b->interactable) continue;
    const Rect& r = e.rect->screenRect();
    if (r.width <= 0 || r.height <= 0) continue;
    bool seen = false;
    for (const auto& [order, c] : found) seen = seen || c.button == b;
    if (seen) continue;
    if (HandlerObject(HitTest({r.x + r.width / 2, r.y + r.height / 2})) != &b->gameObject()) continue;
    found.push_back({2 * i + 1, {b, r}});  // after the scrolled-away ones visited before it
  }
  // Buttons scrolled out of a list the pointer could reach: the focus may go there, and the list
  // follows it.
  for (const Away& away : scrolledAway_) {
    Button* b = away.button;
    const RectTransform* list = away.list ? away.list->GetComponent<RectTransform>() : nullptr;
    const RectTransform* rt = b->GetComponent<RectTransform>();
    if (!list || !rt || !b->enabled() || !b->interactable || !b->gameObject().activeInHierarchy()) continue;
    const Rect& w = list->screenRect();
    if (!Within(HandlerObject(HitTest({w.x + w.width / 2, w.y + w.height / 2})), away.list->gameObject())) continue;
    if (rt->screenRect().width > 0 && rt->screenRect().height > 0) found.push_back({2 * away.order, {b, rt->screenRect()}});
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<FocusNavigator::Candidate> out;
  out.reserve(found.size());
  for (const auto& [order, c] : found) out.push_back(c);
  return out;
}

void UiSystem::UpdateHover(int id, Vec2 position, bool present) {
  GameObject* now = present ? HandlerObject(HitTest(position)) : nullptr;
  Ref<GameObject>& before = hover_[id];
  if (before.get() == now) return;
  PointerEvent e{id, position, position};
  Send(before.get(), [&](PointerHandler& h) { h.OnPointerExit(e); });
  before = Ref<GameObject>(now);
  Send(now, [&](PointerHandler& h) { h.OnPointerEnter(e); });
}

void UiSystem::ProcessPointers() {
  // Hover: the mouse wherever it is, and every finger that is down.
  std::vector<int> seen;
  if (Input::MousePresent()) {
    UpdateHover(kMouseTouchId, Input::MousePosition(), true);
    seen.push_back(kMouseTouchId);
  }
  for (const Touch& t : Input::Touches()) {
    bool down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled;
    if (t.fingerId == kMouseTouchId && Input::MousePresent()) continue;
    UpdateHover(t.fingerId, t.position, down);
    if (down) seen.push_back(t.fingerId);
  }
  for (auto& [id, target] : hover_)
    if (target && std::find(seen.begin(), seen.end(), id) == seen.end()) UpdateHover(id, {}, false);

  for (const Touch& t : Input::Touches()) {
    switch (t.phase) {
      case TouchPhase::Began: {
        GameObject* target = HandlerObject(HitTest(t.position));
        pointers_[t.fingerId] = Pointer{Ref<GameObject>(target), t.position};
        PointerEvent e{t.fingerId, t.position, t.position};
        Send(target, [&](PointerHandler& h) { h.OnPointerDown(e); });
        break;
      }
      case TouchPhase::Moved: {
        auto it = pointers_.find(t.fingerId);
        if (it == pointers_.end()) break;
        PointerEvent e{t.fingerId, t.position, it->second.pressPosition};
        Send(it->second.pressed.get(), [&](PointerHandler& h) { h.OnDrag(e); });
        break;
      }
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: case TouchPhase::Cancelled: {
        auto it = pointers_.find(t.fingerId);
        if (it == pointers_.end()) break;
        Pointer p = it->second;
        pointers_.erase(it);
        GameObject* pressed = p.pressed.get();
        PointerEvent e{t.fingerId, t.position, p.pressPosition};
        Send(pressed, [&](PointerHandler& h) { h.OnPointerUp(e); });
        if (t.phase == TouchPhase::Ended && pressed && HandlerObject(HitTest(t.position)) == pressed)
          Send(pressed, [&](PointerHandler& h) { h.OnPointerClick(e); });
        break;
      }
    }
  }
}

void UiSystem::Render() {
  if (!Engine::HasCurrent()) return;
  Renderer* renderer = Engine::Current().FindSystem<Renderer>();
  listMade_ = false;
  if (!renderer || !renderer->DrawsPixels()) return;
  if (!(textsPreparedFor_ == renderer->ScreenSize())) PrepareTexts(*renderer);
  BuildList();
  renderer->SubmitUi(list_);
}

void UiSystem::PrepareTexts(Renderer& renderer) {
  Layout();  // shown texts at the sizes their boxes hold now
  const PixelSize screen = renderer.ScreenSize();
  textsPreparedFor_ = screen;
  std::vector<std::shared_ptr<Texture>> atlases;
  for (Text* text : Engine::Current().scene().FindObjectsOfType<Text>(true)) {
    if (!text->prepareAhead && !text->gameObject().activeInHierarchy()) continue;
    // Window pixels per canvas unit: the canvas's scale, times each element's on the way down.
    float scale = 1;
    const Canvas* canvas = nullptr;
    for (Transform* t = &text->transform(); t && !canvas; t = t->parent()) {
      scale *= t->localScale.y;
      canvas = t->gameObject().GetComponent<Canvas>();
    }
    if (!canvas) continue;
    const float pixelScale = scale * canvas->ScaleFor(screen, textSize());
    const float growth = std::max(1.0f, textSize() / canvas->ZoomFor(screen, textSize()));
    // A hidden text has no box laid out yet: it is baked at its size grown by the text size.
    const RectTransform* rect = text->GetComponent<RectTransform>();
    const float height = text->gameObject().activeInHierarchy() && rect
                             ? text->DrawnPixelHeight(*rect)
                             : std::floor(text->fontSize * pixelScale * growth);
    std::shared_ptr<Texture> atlas = text->Prepare(height, pixelScale);
    if (atlas && std::find(atlases.begin(), atlases.end(), atlas) == atlases.end()) atlases.push_back(std::move(atlas));
  }
  for (const std::shared_ptr<Texture>& atlas : atlases) renderer.PrepareTexture(atlas);
}

void UiSystem::BuildList() {
  Layout();
  list_.Clear();
  for (const Element& e : elements_) e.graphic->Draw(list_, *e.rect, e.alpha);
  navigator_.Draw(list_, ReachableButtons());
  listMade_ = true;
}

const UiDrawList& UiSystem::lastDrawList() {
  if (!listMade_ && Engine::HasCurrent()) BuildList();
  return list_;
}

std::vector<std::string> UiSystem::VisibleTexts() {
  Layout();
  std::vector<std::string> shown;
  for (const Element& e : elements_)
    if (const auto* text = dynamic_cast<const Text*>(e.graphic); text && !text->text.empty() && text->DrawColor(e.alpha).a > 0)
      shown.push_back(text->text);
  return shown;
}

Button* UiSystem::FindButton(std::string_view name) const { return pr::FindButton(name); }

std::optional<Vec2> UiSystem::LocateButton(std::string_view name) {
  Layout();
  Button* b = FindButton(name);
  if (!b) return std::nullopt;
  const RectTransform* rt = b->GetComponent<RectTransform>();
  if (!rt) return std::nullopt;
  // Out of its list's window: scrolled to first, as a player would.
  for (const Away& away : scrolledAway_)
    if (away.button == b && away.list) {
      away.list->ScrollIntoView(b->gameObject());
      Layout();
      break;
    }
  const Rect& r = rt->screenRect();
  Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  if (HandlerObject(HitTest(centre)) != &b->gameObject()) return std::nullopt;
  return centre;
}

bool UiKeysTaken() {
  if (!Engine::HasCurrent()) return false;
  UiSystem* ui = Engine::Current().FindSystem<UiSystem>();
  return ui && ui->focus().keysTaken();
}

void PauseUiFocus(bool paused) {
  if (!Engine::HasCurrent()) return;
  if (UiSystem* ui = Engine::Current().FindSystem<UiSystem>()) ui->focusPaused = paused;
}

Button* FindButton(std::string_view name) {
  if (!Engine::HasCurrent()) return nullptr;
  for (Button* b : Engine::Current().scene().FindObjectsOfType<Button>())
    if (b->enabled() && b->gameObject().name == name) return b;
  return nullptr;
}

}  // namespace pr
