#pragma once
// A list of rows shown a page at a time where its room is short: the rows of the page stand one
// under another from the top of their parent, each at its own height, and the others hide. The
// page buttons turn it (mouse, keys and gamepad reach them through the focus) and a label says
// which page shows; with one page they hide. With followFilled the page follows the last row
// that has something shown in it, as the rows fill in one by one, until the player turns it.
// The rows are anchored at their parent's top.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace pr {

class GameObject;
class Text;
class Transform;

class RowPager : public Component {
 public:
  std::vector<Ref<RectTransform>> rows;
  /// Canvas units of height the rows may take; 0: all on one page.
  float room = 0;
  /// Canvas units between one row and the next.
  float gap = 0;
  bool followFilled = false;
  /// Rows with nothing shown in them hide and take no room (a list shorter than its places).
  bool hideEmpty = false;
  /// Shown only when there are pages to turn.
  Ref<GameObject> controls;
  /// "2 / 3".
  Ref<Text> label;

  void Next();
  void Previous();
  int page() const { return page_; }
  int pages() const { return static_cast<int>(firstRows_.size()); }

  /// Each showing starts from the first page.
  void OnEnable() override;
  /// After the updates, so rows filled in this frame show on the page they land on.
  void LateUpdate() override;
  /// Places and shows the rows now (a layout that changed `room` calls it at once).
  void Apply();

 private:
  void Paginate();
  int PageOf(int row) const;
  int LastFilled() const;
  bool Filled(int row) const;
  std::vector<int> firstRows_{0};  // each page's first row
  int page_ = 0;
  int followed_ = -1;  // the last filled row the page went to
  bool turnedByHand_ = false;
};

/// The page buttons under a pager: "<" and ">" at the ends of a group, the "2 / 3" label between.
struct PageButtons {
  const char* previousName;
  const char* nextName;
  Anchor anchor;
  Vec2 position;
  Vec2 size;  // of the group; the buttons are as high
  float buttonWidth;
  int labelSize;
  Color labelColour;
};
/// Builds them under `parent` for `pager`, hidden until there are pages; returns the group.
GameObject& AddPageButtons(Transform& parent, RowPager& pager, const PageButtons& look);

}  // namespace pr
