/*
 * Splits a column of rows into pages by height and shows one page. Apply does the whole job each
 * time: it splits the rows afresh, brings the page number into range, then stacks the page's rows
 * and hides the others. LateUpdate runs it every frame, so changes to the rows, their heights or
 * `room` need no notice. Turning a page by hand stops the following of filled rows until the
 * component is next enabled.
 */
#include "platform/ui/RowPager.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace pr {

void RowPager::Next() {
  turnedByHand_ = true;
  page_ = pages() > 0 ? (page_ + 1) % pages() : 0;
  Apply();
}

void RowPager::Previous() {
  turnedByHand_ = true;
  // Adding pages() - 1 steps back without going negative: from page 0 of 3, (0 + 2) % 3 is 2, the
  // last page.
  page_ = pages() > 0 ? (page_ + pages() - 1) % pages() : 0;
  Apply();
}

void RowPager::OnEnable() {
  page_ = 0;
  followed_ = -1;
  turnedByHand_ = false;
}

// Looks at the children's own active flags, not the row's, so a row hidden for being on another
// page still counts as filled.
bool RowPager::Filled(int row) const {
  const RectTransform* r = rows[static_cast<std::size_t>(row)].get();
  if (!r) return false;
  for (const Transform* child : r->transform().children())
    if (child->gameObject().activeSelf()) return true;
  return false;
}

void RowPager::Paginate() {
  // There is at least one page, even with no rows; the clamp and the lookups in Apply rely on it.
  firstRows_.assign(1, 0);
  float used = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RectTransform* r = rows[i].get();
    if (!r || (hideEmpty && !Filled(static_cast<int>(i)))) continue;
    const float h = r->sizeDelta.y;
    // A row taller than the room still gets a page of its own.
    if (room > 0 && used > 0 && used + h > room) {
      firstRows_.push_back(static_cast<int>(i));
      used = 0;
    }
    used += h + gap;
  }
}

int RowPager::PageOf(int row) const {
  // The first rows are in ascending order, so the last one not past `row` marks its page.
  int page = 0;
  for (std::size_t p = 0; p < firstRows_.size(); ++p)
    if (firstRows_[p] <= row) page = static_cast<int>(p);
  return page;
}

int RowPager::LastFilled() const {
  int last = -1;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (Filled(i)) last = i;
  return last;
}

void RowPager::LateUpdate() {
  if (followFilled && !turnedByHand_) {
    const int filled = LastFilled();
    // Acts only when the last filled row changes, in either direction; with none filled it goes to
    // the first page.
    if (filled != followed_) {
      followed_ = filled;
      page_ = PageOf(std::max(0, filled));
    }
  }
  Apply();
}

void RowPager::Apply() {
  Paginate();
  // The number of pages may have dropped since the page was chosen.
  page_ = std::clamp(page_, 0, pages() - 1);
  const int first = firstRows_[static_cast<std::size_t>(page_)];
  const int end = page_ + 1 < pages() ? firstRows_[static_cast<std::size_t>(page_ + 1)] : static_cast<int>(rows.size());
  float y = 0;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    RectTransform* r = rows[static_cast<std::size_t>(i)].get();
    if (!r) continue;
    const bool shown = i >= first && i < end && !(hideEmpty && !Filled(i));
    if (shown) {
      r->anchoredPosition.y = y;
      y += r->sizeDelta.y + gap;
    }
    if (r->gameObject().activeSelf() != shown) r->gameObject().SetActive(shown);
  }
  if (GameObject* c = controls.get(); c && c->activeSelf() != (pages() > 1)) c->SetActive(pages() > 1);
  if (Text* t = label.get()) t->text = std::to_string(page_ + 1) + " / " + std::to_string(pages());
}

GameObject& AddPageButtons(Transform& parent, RowPager& pager, const PageButtons& look) {
  GameObject& pages = widgets::AddGroup(parent, "Pages", look.anchor, look.position, look.size);
  const Color kPageButton = Color::Bytes(70, 80, 110);
  const Vec2 button{look.buttonWidth, look.size.y};
  GameObject& back = widgets::AddButton(pages.transform(), look.previousName, Anchor::Left, {}, button, "<", kPageButton);
  GameObject& on = widgets::AddButton(pages.transform(), look.nextName, Anchor::Right, {}, button, ">", kPageButton);
  GameObject& label = widgets::AddText(pages.transform(), "Page", Anchor::Stretch, {}, {}, "", look.labelSize, look.labelColour);
  label.GetComponent<RectTransform>()->SetOffsets({look.buttonWidth + 4, 0}, {-look.buttonWidth - 4, 0});
  // The listeners hold a Ref and test it before each call, not a bare pointer to the pager.
  Ref<RowPager> held = &pager;
  back.GetComponent<Button>()->onClick.AddListener([held] { if (held) held->Previous(); });
  on.GetComponent<Button>()->onClick.AddListener([held] { if (held) held->Next(); });
  pager.controls = &pages;
  pager.label = label.GetComponent<Text>();
  // Apply turns the group on once there is more than one page.
  pages.SetActive(false);
  return pages;
}

}  // namespace pr
