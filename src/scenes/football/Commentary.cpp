// The commentary: coloured lines sliding in from the right under the top edge, one row each.
#include <algorithm>

#include "pitch/Comment.h"
#include "pitch/CommentSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "scenes/football/FootballAreas.h"

namespace pr::scenes {
namespace {

constexpr float kStartX = 1305;  // canvas units from the left edge: just off the right one; it comes to rest 40 in
constexpr float kFirstRowY = 96;  // just under the stamina bar, above the scoreboard most of the time
constexpr float kWidest = 1100;

/// As wide as the window leaves room for where a line comes to rest (a long line in a tall window
/// takes smaller letters instead of running off its right edge).
float LineWidth(const GameObject& layer) {
  const Canvas* canvas = layer.GetComponent<Canvas>();
  if (!canvas || !Engine::HasCurrent()) return kWidest;
  const float room = UiSystem::For(Engine::Current()).CanvasSize(*canvas).x - Comment::kStopAt - 20;
  return std::clamp(room, 200.0f, kWidest);
}

/// One commentary line's text, off the right edge.
GameObject& Line(Transform& parent, const char* name, float width) {
  GameObject& line = widgets::AddText(parent, name, Anchor::TopLeft, {kStartX, kFirstRowY}, {width, 60}, "", 38,
                                      Color::White(), TextAnchor::MiddleLeft);
  Text* t = line.GetComponent<Text>();
  t->outline = true;
  t->outlineWidth = 3;
  t->wrap = false;
  return line;
}

}  // namespace

void AddCommentary(Scene& scene) {
  GameObject& canvas = widgets::AddCanvas(scene, "CommentCanvas");
  canvas.GetComponent<Canvas>()->sortOrder = 3;
  auto& display = scene.CreateObject("CommentSystem").AddComponent<CommentSystem>();
  display.canvas = &canvas;
  display.rowHeight = 56;
  Ref<GameObject> layer = &canvas;
  display.comment_prefab = [layer](Scene& s) -> GameObject& {
    GameObject& line = layer ? Line(layer->transform(), "Comment", LineWidth(*layer.get())) : s.CreateObject("Comment");
    line.AddComponent<Comment>();
    return line;
  };
  // A hidden line of the same look: the scene's texts are prepared when it starts, so the
  // letters and their outline are baked before the first comment slides in.
  GameObject& look = Line(canvas.transform(), "CommentLook", LineWidth(canvas));
  look.GetComponent<Text>()->prepareAhead = true;
  look.SetActive(false);
}

}  // namespace pr::scenes
