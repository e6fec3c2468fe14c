#pragma once
// The main menu's areas, one builder each; BuildMainMenu (scenes/MainMenu.cpp) calls them in
// order. The menu's canvas grows whole with the text size; each panel lays itself out for a
// wide canvas and, flowing or with NarrowPlacement, for a narrow or short one.
#include "meta/UIMainMenu.h"
#include "platform/render/Camera.h"
#include "platform/ui/FlowWhenSmall.h"
#include "platform/ui/Widgets.h"

namespace pr::scenes::menu {

/// The menu's palette.
namespace colours {
inline const Color Shade{0.03f, 0.05f, 0.1f, 0.8f};
inline const Color Card{0.06f, 0.09f, 0.16f, 0.88f};
inline const Color Gold = Color::Bytes(255, 214, 40);
inline const Color Go = Color::Bytes(26, 132, 60);  // white on it: 4.7:1
inline const Color Plain = Color::Bytes(56, 70, 98);
inline const Color Quiet = Color::Bytes(160, 170, 190);
inline const Color Ink = Color::Bytes(225, 232, 245);
}  // namespace colours

/// Clicks call `handler` on the menu while it lives.
void OnClick(GameObject& button, UIMainMenu& menu, void (UIMainMenu::*handler)());

/// A panel's body: `panel` as built where the canvas holds `belowSize` units, else a scrolling
/// column, its rows `spacing` apart, between the bars `under` and `over` (`insets` from them and
/// the sides). The rows go into `content`; the bars are placed for the flow by the caller.
struct FlowingBody {
  FlowWhenSmall& flow;
  Transform& content;
};
FlowingBody AddFlowingBody(Transform& parent, GameObject& panel, Vec2 belowSize, Vec4 insets,
                           std::vector<Ref<RectTransform>> under, std::vector<Ref<RectTransform>> over, float spacing);

/// The stadium behind the menu, the camera, the music and the click sound.
Camera& AddMenuBackdrop(Scene& scene, UIMainMenu& menu);
/// The camera's view as a still picture behind the panels (the stadium stands still behind a
/// menu, and a picture costs a software renderer far less than the stadium each frame).
void AddStillBackdrop(Transform& canvas, Camera& camera);
/// The main panel: money, stars, best and last run (and watching the best), play and the other
/// ways on, the daily run's card.
GameObject& AddMainPanel(Transform& canvas, UIMainMenu& menu);
/// The daily run's card, beside the records on the main panel.
void AddDailyPanel(Transform& cards, UIMainMenu& menu);
/// The booster panel with the entry fee and the sponsor reel's free run.
void AddBoosterPanel(Transform& canvas, UIMainMenu& menu);
/// The settings panel: language, vibration and the volumes.
void AddSettingsPanel(Transform& canvas, UIMainMenu& menu);
/// The accessibility page that the settings panel opens: the controls' bindings, the stick and
/// the assists.
GameObject& AddAccessPanel(Transform& canvas, GameObject& settingsPanel);
/// The leaderboard's panel on `canvas`, opened by the main panel's leaderboard button.
void AddLeaderboard(Transform& canvas, GameObject& mainPanel, UIMainMenu& menu);
/// The sound and music volume rows of the settings' list, as built from `top` down (canvas
/// units), 132 high.
void AddVolumeSliders(Transform& content, float top, FlowWhenSmall& flow);
/// A row of the settings' list: laid over the whole panel as built, flowing its caption and
/// controls while the list flows.
GameObject& AddSettingsRow(Transform& content, const std::string& name);
/// A row's caption, the settings' captions growing alike.
GameObject& AddRowCaption(Transform& row, FlowWhenSmall& flow, std::string name, Vec2 at, Vec2 size, std::string_view key);
/// The loading panel with its progress bar, and the two warnings.
void AddLoadingAndWarnings(Transform& canvas, UIMainMenu& menu);

}  // namespace pr::scenes::menu
