#pragma once
// A check of the interface as laid out now, for tests and tools: whether every text shows whole
// and apart from the others.
#include <cstddef>
#include <string>
#include <vector>

namespace pr {

class GameObject;
class UiSystem;

/// One line for each fault of the visible texts (none: all is well): a text's box that leaves
/// the window or the panel it sits on, letters that run out of their box or onto a button the
/// text is not on, and two texts whose letters overlap.
std::vector<std::string> LayoutFaults(UiSystem& ui);
/// One line for each visible text on a canvas that scales with the text size drawn at less than
/// `share` of its asked size (its font size at the canvas's scale times the text size), unless
/// the window is too small for the canvas to grow that far.
std::vector<std::string> SmallTextFaults(UiSystem& ui, float share = 0.85f);
/// "Canvas/Panel/Title": where an element sits, for the faults' lines.
std::string ElementPath(const GameObject& object);
/// Whether the graphic drawn `index`th in the last layout is mostly hidden at `point` (window
/// pixels) by panels drawn over it that cover half the window or more, as a dialog's shade
/// hides what it stands in front of.
bool HiddenAt(const UiSystem& ui, std::size_t index, float x, float y);

}  // namespace pr
