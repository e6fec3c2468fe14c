// The commentary: coloured lines sliding in from the right under the top edge, one row each.
#include "pitch/Comment.h"
#include "pitch/CommentSystem.h"
#include "platform/ui/Widgets.h"
#include "scenes/football/FootballAreas.h"

namespace pr::scenes {
namespace {

constexpr float kStartX = 1305;  // canvas units from the left edge: just off the right one; it comes to rest 40 in
constexpr float kFirstRowY = 96;  // just under the stamina bar, above the scoreboard most of the time

}  // namespace

void AddCommentary(Scene& scene) {
  GameObject& canvas = widgets::AddCanvas(scene, "CommentCanvas");
  canvas.GetComponent<Canvas>()->sortOrder = 3;
  auto& display = scene.CreateObject("CommentSystem").AddComponent<CommentSystem>();
  display.canvas = &canvas;
  display.rowHeight = 56;
  Ref<GameObject> layer = &canvas;
  display.comment_prefab = [layer](Scene& s) -> GameObject& {
    Transform* parent = layer ? &layer->transform() : nullptr;
    GameObject& line = parent ? widgets::AddText(*parent, "Comment", Anchor::TopLeft, {kStartX, kFirstRowY}, {1100, 60},
                                                 "", 38, Color::White(), TextAnchor::MiddleLeft)
                              : s.CreateObject("Comment");
    if (Text* t = line.GetComponent<Text>()) {
      t->outline = true;
      t->outlineWidth = 3;
      t->wrap = false;
    }
    line.AddComponent<Comment>();
    return line;
  };
}

}  // namespace pr::scenes
