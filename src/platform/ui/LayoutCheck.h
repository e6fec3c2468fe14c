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
/// One line for each visible text drawn at less than `least` of the size the player asked for:
/// its font size at its scale, grown by what is left of the text size (Text::growth), as a
/// panel that grows with the text shows it. A text that had to shrink to fit its box, where its
/// panel could have grown or reflowed, shows here.
std::vector<std::string> ShrunkTexts(UiSystem& ui, float least = 0.85f);
/// "Canvas/Panel/Title": where an element sits, for the faults' lines.
std::string ElementPath(const GameObject& object);
/// Whether the graphic drawn `index`th in the last layout is mostly hidden at `point` (window
/// pixels) by panels drawn over it that cover half the window or more, as a dialog's shade
/// hides what it stands in front of.
bool HiddenAt(const UiSystem& ui, std::size_t index, float x, float y);

}  // namespace pr
