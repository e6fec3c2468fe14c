/*
 * Turns feed entries into comment objects, each with its own DrawComment routine that creates it,
 * picks its row and destroys it after kLifetime. shown_ pairs each object with its row, and
 * FreeRow prunes it before choosing, so lines on screen together do not share a row.
 */
#include "pitch/CommentSystem.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pr {

void CommentSystem::AddComment(std::string t, Color c) { RunFeeds::AddComment(std::move(t), c); }

void CommentSystem::Start() { com.clear(); }

void CommentSystem::Update() {
  if (!com.empty()) StartRoutine(DrawComment(), "DrawComment");
}

Routine CommentSystem::DrawComment() {
  // Without a prefab the routine ends before pop_front, so the entries stay queued.
  if (com.empty() || !comment_prefab) co_return;
  GameObject* parent = canvas.get();
  GameObject& made = Instantiate(comment_prefab, {}, {}, parent ? &parent->transform() : nullptr);
  // Copied, because pop_front destroys the element.
  const ComClass entry = com.front();
  com.pop_front();
  if (Text* t = made.GetComponent<Text>()) {
    t->text = entry.text;
    t->color = entry.color;
  }
  const int row = FreeRow();
  if (auto* r = made.GetComponent<RectTransform>()) r->anchoredPosition.y += static_cast<float>(row) * rowHeight;
  Ref<GameObject> comment = &made;
  shown_.emplace_back(comment, row);
  co_await Seconds(kLifetime);
  // The comment may have destroyed itself during the wait, which leaves nothing to do here.
  if (GameObject* c = comment.get()) Destroy(*c);
}

int CommentSystem::FreeRow() {
  std::erase_if(shown_, [](const auto& s) { return !s.first || s.first->destroyPending(); });
  // With rows 0 and 2 taken, the search stops at 1.
  int row = 0;
  while (std::any_of(shown_.begin(), shown_.end(), [row](const auto& s) { return s.second == row; })) ++row;
  return row;
}

}  // namespace pr
