#pragma once
// A pressable element: pointer down, up and click events with listeners, and a tint on its
// graphic for hover, press and disabled. The game finds a button by its object's name
// (FindButton, UiSystem.h) and listens: button->onClick.AddListener([this] { Play(); }).
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace pr {

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  /// Tints of the target graphic.
  Color normalColor = Color::White();
  Color highlightedColor{0.9f, 0.9f, 0.9f, 1};
  Color pressedColor{0.7f, 0.7f, 0.7f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
  /// Seconds of real time a tint takes to change.
  float fadeDuration = 0.08f;
  /// The graphic that shows the tint; null: the first graphic on this object.
  Ref<Graphic> targetGraphic;

  // --- Keys and gamepad (FocusNavigator.h) ------------------------------------------------------
  /// Arrows and the stick can move the focus here.
  bool navigable = true;
  /// Takes the focus when the panel it is on comes up (else the top-left button does).
  bool preferredFocus = false;
  /// Escape, Start or the gamepad's B press it while it can be reached: the way back of its panel.
  bool backButton = false;
  /// The keys' focus is on it (drawn with a ring, tinted as hovered).
  bool isFocused() const { return focused_; }
  void SetFocused(bool focused) { focused_ = focused; }

  UiEvent onPointerDown;
  UiEvent onPointerUp;
  UiEvent onClick;

  /// A pointer went down on it and has not lifted.
  bool isPressed() const { return pressedBy_ >= 0; }
  /// A pointer is over it.
  bool isHovered() const { return hovers_ > 0; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  Color TargetTint() const;
  int pressedBy_ = -1;
  int hovers_ = 0;
  bool focused_ = false;
  bool tintStarted_ = false;
};

}  // namespace pr
