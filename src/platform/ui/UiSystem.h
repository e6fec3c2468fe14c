#pragma once
// The interface: lays out every Canvas's elements, sends pointer events to them and draws them
// over the 3D view.
//
// In the frame: at BeforeUpdate (frame step 5, after input was read at step 1 and before any
// Update) it lays out and hit-tests this frame's touches and the mouse, so button events and the
// joystick's axes are ready for every Update. At Render (step 8, before the renderer draws) it
// lays out again with what the Updates changed and hands the frame's draw list to the renderer.
// Headless, with the null renderer, all of this runs the same; only nothing is shown.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderTypes.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subsystem.h"
#include "platform/ui/FocusNavigator.h"

namespace pr {

class Button;
class Canvas;
class Engine;
class GameObject;
class Graphic;
class RectTransform;
class Renderer;
class ScrollView;
struct PointerEvent;

class UiSystem : public Subsystem {
 public:
  /// The engine's interface, installed on first use.
  static UiSystem& For(Engine& engine);

  void SceneBuilt() override;
  void SceneUnloading() override;
  void BeforeUpdate(float seconds) override;
  void Render() override;
  /// Before the renderer (Renderer::kOrder), so the list is drawn this frame.
  int Order() const override { return 900; }

  /// Lays out every canvas for the current window size (done at BeforeUpdate and Render).
  void Layout();
  /// The topmost element under a window point that takes pointer events, or null.
  GameObject* HitTest(Vec2 screen) const;
  /// The active button on an object of this name, or null.
  Button* FindButton(std::string_view name) const;
  /// The centre of that button in window pixels, when a pointer there would reach it (it is not
  /// covered by something else); a button scrolled out of its list's window is scrolled to first.
  std::optional<Vec2> LocateButton(std::string_view name);
  /// What the last Render handed to the renderer. A renderer that draws nothing (headless) is
  /// handed none, so the list is made when read, from the interface as it stands.
  const UiDrawList& lastDrawList();
  /// The texts the interface draws as it stands, in drawing order: on active objects, enabled, not
  /// empty and not wholly transparent.
  std::vector<std::string> VisibleTexts();
  /// Window size in pixels, from the renderer.
  PixelSize screenSize() const;
  /// The size in canvas units `canvas` lays its panels out in now: the window's, at the text size.
  Vec2 CanvasSize(const Canvas& canvas) const;
  /// The keys' focus (moved at BeforeUpdate, after the pointers).
  FocusNavigator& focus() { return navigator_; }
  /// While on, keys and gamepad buttons leave the focus alone (a control waiting for its new
  /// key must get Escape and the d-pad); pointers still press buttons.
  bool focusPaused = false;
  /// The buttons a pointer could press now, in drawing order, as laid out last.
  std::vector<FocusNavigator::Candidate> ReachableButtons() const;

  /// The player's text size, 1 (as laid out) … 2: every text is drawn up to this much larger, as
  /// far as its box holds it, and panels that grow with the text grow whole as far as their
  /// parent holds them. The 3D world keeps its size.
  void SetTextSize(float factor);
  float textSize() const { return textSize_; }

  /// A graphic as laid out last: its rectangle, and the alpha of the groups around it.
  struct Element {
    RectTransform* rect;
    Graphic* graphic;
    float alpha;
    bool raycast;
  };
  /// What the last layout drew, in drawing order.
  const std::vector<Element>& laidOut() const { return elements_; }

 private:
  struct Pointer {
    Ref<GameObject> pressed;
    Vec2 pressPosition;
  };
  void Visit(GameObject& object, const struct LayoutFrame& frame);
  void ProcessPointers();
  void UpdateHover(int id, Vec2 position, bool present);
  /// The object whose handlers take events for a hit: the hit itself or its nearest ancestor with
  /// a pointer handler.
  GameObject* HandlerObject(GameObject* hit) const;
  template <class F> void Send(GameObject* target, F&& call);
  void InstallLocator();
  void BuildList();
  /// Texts of one size group shown now grow by the least of their growths.
  void KeepGroupsInStep();
  /// Bakes the fonts at the sizes the scene's texts draw at, the shown ones and the hidden ones
  /// marked Text::prepareAhead, and hands their atlases to the renderer: a panel's first showing
  /// (the results at the end of a run) then costs no bake and no upload.
  void PrepareTexts(Renderer& renderer);
  /// A list scrolls the button the focus moved to into view.
  void BringFocusIntoView();

  std::vector<Element> elements_;  // in drawing order
  struct Away {
    Button* button;
    ScrollView* list;
    std::size_t order;  // where in elements_ it would have been drawn
  };
  std::vector<Away> scrolledAway_;  // buttons laid out last but out of their list's window
  Ref<Button> focusSeen_;           // the focus as its list last followed it
  std::map<int, Pointer> pointers_;
  std::map<int, Ref<GameObject>> hover_;
  UiDrawList list_;
  FocusNavigator navigator_;
  bool listMade_ = false;  // list_ is this frame's
  PixelSize textsPreparedFor_;  // the window size the scene's texts were prepared for; none yet
  bool locatorInstalled_ = false;
  float textSize_ = 1;
};

/// The active button named `name` in the current engine's interface, or null.
Button* FindButton(std::string_view name);
/// This frame's Enter, A, Escape, Start or B already pressed a button through the focus.
bool UiKeysTaken();
/// Pauses or resumes the current engine's keys' focus (UiSystem::focusPaused).
void PauseUiFocus(bool paused);

}  // namespace pr
