// The end of a run in the match: the capture bar's results component and its timer, the results
// panel (the picture, eight rows of the fifteen result lines, the buttons with "Play again"), the camera that takes
// the picture to share, and the leaderboard panel.
#include "core/SceneNames.h"
#include "meta/PlayAgain.h"
#include "pitch/Leaderboard.h"
#include "pitch/LeaderboardPanel.h"
#include "pitch/MoneyMaddnessScale.h"
#include "pitch/PrisonBar.h"
#include "pitch/ResultsControls.h"
#include "pitch/ShareSocial.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/RowPager.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "run/CameraMove.h"
#include "run/EnemyCount.h"
#include "scenes/football/ResultsLayout.h"
#include "scenes/LeaderboardPanelLayout.h"
#include "scenes/SceneTexts.h"
#include "scenes/football/FootballAreas.h"

namespace pr::scenes {
namespace {

const Color kPanel{0.04f, 0.06f, 0.11f, 0.8f};
const Color kRowA{1, 1, 1, 0.07f};
const Color kRowB{1, 1, 1, 0.02f};
const Color kGold = Color::Bytes(255, 214, 60);
const Color kMoney = Color::Bytes(120, 230, 120);

// The eight rows' captions: then (but for the total) the count line and the pay line.
constexpr const char* kCaptions[ResultsLayout::kRows] = {"resTime",  "resGoals", "resKills",    "resFlag",
                                                         "resStars", "resCones", "resBonuses", "resTotal"};

constexpr float kRowGap = ResultsLayout::kRowGap;

// One result line's text object, hidden until the reveal reaches it; the layout places it.
GameObject& Line(Transform& row, int line, float fontSize, Color color) {
  GameObject& o = widgets::AddText(row, "Line" + std::to_string(line), Anchor::Right, {}, {100, ResultsLayout::kRowHeight - kRowGap},
                                   "", fontSize, color, TextAnchor::MiddleRight);
  o.GetComponent<Text>()->sizeGroup = "resultValues";
  o.SetActive(false);
  return o;
}

void AddRows(Transform& rows, PrisonBar& bar, ResultsLayout& layout) {
  constexpr float kW = ResultsLayout::kRowsWidth;
  constexpr float kH = ResultsLayout::kRowHeight;
  for (int r = 0; r < ResultsLayout::kRows; ++r) {
    bool total = r == ResultsLayout::kRows - 1;
    GameObject& row = widgets::AddPanel(rows, "Row" + std::to_string(r), Anchor::TopLeft, {0, r * kH}, {kW, kH - kRowGap},
                                        total ? Color{kGold.r, kGold.g, kGold.b, 0.18f} : (r % 2 ? kRowB : kRowA));
    row.GetComponent<Graphic>()->raycastTarget = false;
    // The caption shows with the row's first line: it is that line's child.
    int first = total ? 14 : 2 * r;
    GameObject& count = total ? Line(row.transform(), 14, 36, kGold) : Line(row.transform(), first, 30, Color::White());
    GameObject& caption = AddLocalText(count.transform(), "Caption", Anchor::Left, {}, {100, kH - kRowGap}, kCaptions[r],
                                       total ? 30 : 25, total ? kGold : Color{0.85f, 0.88f, 0.95f, 1}, TextAnchor::MiddleLeft);
    caption.GetComponent<Text>()->sizeGroup = "resultCaptions";
    bar.score_logs[static_cast<std::size_t>(first)] = count.GetComponent<Text>();
    ResultsLayout::Row parts{row.GetComponent<RectTransform>(), count.GetComponent<RectTransform>(),
                             caption.GetComponent<RectTransform>(), {}, total};
    if (!total) {
      GameObject& pay = Line(row.transform(), first + 1, 30, kMoney);
      bar.score_logs[static_cast<std::size_t>(first + 1)] = pay.GetComponent<Text>();
      parts.pay = pay.GetComponent<RectTransform>();
    }
    layout.rowParts.push_back(parts);
  }
  for (int line = 0; line < RunPayout::kLines; ++line) {
    bar.scoreLabels.push_back(&bar.score_logs[static_cast<std::size_t>(line)]->gameObject());
  }
}

/// Where the rows take pages: the page buttons round "2 / 3" under them.
void AddRowPages(Transform& panel, GameObject& rows, ResultsLayout& layout) {
  auto& pager = rows.AddComponent<RowPager>();
  pager.gap = kRowGap;
  pager.followFilled = true;
  for (const ResultsLayout::Row& r : layout.rowParts) pager.rows.push_back(r.band);
  GameObject& pages = AddPageButtons(panel, pager, {"PreviousPage", "NextPage", Anchor::TopLeft, {}, {400, 44}, 72, 26,
                                                     Color{0.85f, 0.88f, 0.95f, 1}});
  layout.pager = &pager;
  layout.pages = pages.GetComponent<RectTransform>();
}

}  // namespace

void AddResults(Scene& scene) {
  EnemyCount* registry = scene.FindObjectOfType<EnemyCount>(true);
  GameObject* playerObject = scene.FindIncludingInactive(names::Player);
  // The results component sits on the capture bar (the registry's on-screen group, above the bar
  // it drains): the bar's frame and the escape prompt go at the end, the timer stays till the reveal ends.
  GameObject* hud = scene.FindIncludingInactive(names::StewardHud);
  GameObject& captureBar = hud ? *hud : scene.CreateObject("CaptureBar");
  PrisonBar& bar = captureBar.AddComponent<PrisonBar>();
  bar.player = playerObject;
  // This stadium's stands come closer than the default end view allows: its corner view stands
  // inside the south-east corner, looking the same way.
  bar.endView0 = {{68, 14, -48}, {13, -70.4f, 0}};
  bar.outer = scene.FindIncludingInactive(names::DeathBar);
  bar.inner = registry ? registry->redCircle : Ref<GameObject>{};
  GameObject& timerBack = widgets::AddPanel(captureBar.transform(), "RunTimer", Anchor::Top, {-365, 18}, {210, 62},
                                            Color{0.05f, 0.05f, 0.08f, 0.72f});
  timerBack.GetComponent<Graphic>()->raycastTarget = false;
  GameObject& timer = widgets::AddText(timerBack.transform(), "Text", Anchor::Stretch, {}, {}, "00:00:000", 30,
                                       Color::White());
  bar.score = timer.GetComponent<Text>();
  bar.touch = scene.FindIncludingInactive(names::Controls);
  bar.enemyGenerator = scene.FindIncludingInactive(names::EnemyGenerator);
  bar.blueWarn = registry ? registry->blueWarn : Ref<GameObject>{};
  if (MoneyMaddnessScale* gauge = scene.FindObjectOfType<MoneyMaddnessScale>(true)) bar.MoneyMaddnessUI = gauge->maddnesUI;
  // The scoreboard stays: here it is a screen built into a stand, not an overlay, and taking it
  // away would leave a hole in the end views.
  if (GameObject* camObject = scene.FindIncludingInactive(names::MainCamera)) bar.cam = camObject->GetComponent<CameraMove>();
  AudioSource& whistle = scene.CreateObject("EndWhistle").AddComponent<AudioSource>();
  whistle.clip = Clips::Get("whistle");
  whistle.playOnAwake = false;
  bar.audioEnd = &whistle;

  // The picture to share: a camera of its own behind the player, looking at him and whoever holds him.
  GameObject& shot = scene.CreateObject("PlayerCamera", playerObject ? &playerObject->transform() : nullptr);
  shot.transform().localPosition = {0, 4.2f, 7.5f};
  shot.transform().SetLocalEulerAngles({24, 180, 0});
  Camera& shotLens = shot.AddComponent<Camera>();
  shotLens.fieldOfView = 45;
  shotLens.targetTexture = RenderTarget::Create(1280, 720);
  shot.SetActive(false);
  bar.playerCamera = &shotLens;

  // The results panel.
  GameObject& canvasObject = widgets::AddCanvas(scene, "ResultsCanvas");
  Canvas& canvas = *canvasObject.GetComponent<Canvas>();
  canvas.sortOrder = 10;
  // The panel grows whole with the text size, compact where that leaves it less room. It needs
  // 720 × 405 canvas units, so at 200 % a 1280 × 720 window (or a 720 × 1280 one) shows it 1.78×
  // and its texts grow the rest into their boxes where they can.
  canvas.growsWithText = true;
  canvas.leastSize = {720, 405};
  auto& layout = canvasObject.AddComponent<ResultsLayout>();
  layout.canvas = &canvas;
  layout.timer = timerBack.GetComponent<RectTransform>();

  GameObject& points = widgets::AddPanel(canvasObject.transform(), names::Results, Anchor::Center, {}, {1220, 690}, kPanel);
  Transform& p = points.transform();
  bar.points = &points;
  layout.panel = points.GetComponent<RectTransform>();
  layout.title = AddLocalText(p, "Title", Anchor::Top, {0, 18}, {1160, 70}, "runOverTitle", 52, kGold)
                     .GetComponent<RectTransform>();
  GameObject& frameOfPicture = widgets::AddPanel(p, "Picture", Anchor::TopLeft, {30, 110}, ResultsLayout::kPicture,
                                                 Color{0, 0, 0, 0.6f});
  GameObject& picture = widgets::AddImage(frameOfPicture.transform(), "Screen", Anchor::Stretch, {}, {}, Sprite{});
  picture.GetComponent<RectTransform>()->SetOffsets({6, 6}, {-6, -6});
  picture.GetComponent<Image>()->preserveAspect = true;
  bar.screen = picture.GetComponent<Image>();
  layout.picture = frameOfPicture.GetComponent<RectTransform>();

  GameObject& rows = widgets::AddGroup(p, "Rows", Anchor::TopRight, {-30, 104},
                                       {ResultsLayout::kRowsWidth, ResultsLayout::kRows * ResultsLayout::kRowHeight});
  layout.rows = rows.GetComponent<RectTransform>();
  AddRows(rows.transform(), bar, layout);
  AddRowPages(p, rows, layout);

  GameObject& buttons = widgets::AddGroup(p, "Buttons", Anchor::Bottom, {0, -62}, {1160, 84});
  layout.buttons = buttons.GetComponent<RectTransform>();
  auto addButton = [&](const char* name, const char* key, Color colour) -> GameObject& {
    GameObject& b = AddLocalButton(buttons.transform(), name, Anchor::Left, {}, {200, 76}, key, colour);
    layout.buttonRow.push_back(b.GetComponent<RectTransform>());
    b.transform().GetChild(0)->gameObject().GetComponent<Text>()->sizeGroup = "resultButtons";
    return b;
  };
  // Dark enough for white labels to stand out by 4.5:1.
  GameObject& shareButton = addButton("Share", "resShare", Color::Bytes(40, 110, 200));
  GameObject& boardButton = addButton("Leaderboard", "resLeaderboard", Color::Bytes(90, 70, 170));
  GameObject& watchButton = addButton("WatchReplay", "resWatch", Color::Bytes(20, 110, 120));
  GameObject& againButton = addButton(names::PlayAgain, "resPlayAgain", Color::Bytes(160, 90, 10));
  GameObject& continueButton = addButton(names::Continue, "resContinue", Color::Bytes(26, 132, 60));
  // Under its label, the fee for the same boosters, or why it can't be paid.
  againButton.transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->SetOffsets({4, 2}, {-4, -26});
  GameObject& againReason = widgets::AddText(againButton.transform(), "Reason", Anchor::StretchBottom, {0, -4},
                                             {-8, 26}, "", 17, Color{1, 0.95f, 0.85f, 1});
  layout.hint = AddPromptText(p, "Keys", Anchor::Bottom, {0, -14}, {1160, 36}, "resKeys", 22, Color{0.75f, 0.8f, 0.9f, 1})
                    .GetComponent<RectTransform>();
  // The panel shows at the end of every run: its texts are baked when the match starts.
  for (Text* text : points.GetComponentsInChildren<Text>(true)) text->prepareAhead = true;
  points.SetActive(false);

  GameObject& services = scene.CreateObject("ResultsServices");
  ShareSocial& share = services.AddComponent<ShareSocial>();
  bar.share = &share;
  Leaderboard& leaderboard = services.AddComponent<Leaderboard>();
  leaderboard.leaderboardId = bar.leaderboardId;
  LeaderboardPanel& boardPanel = services.AddComponent<LeaderboardPanel>();
  AddLeaderboardPanel(canvasObject.transform(), boardPanel);
  ResultsControls& controls = services.AddComponent<ResultsControls>();
  controls.points = &points;
  controls.leaderboard = &leaderboard;
  controls.leaderboardPanel = &boardPanel;
  controls.prompt = layout.hint->gameObject().GetComponent<ActionPrompt>();
  PlayAgain& again = services.AddComponent<PlayAgain>();
  again.button = againButton.GetComponent<pr::Button>();
  again.reason = againReason.GetComponent<Text>();
  Ref<PlayAgain> againRef = &again;
  controls.canPlayAgain = [againRef] { return againRef && PlayAgain::CanPay(); };
  controls.playAgain = [againRef] { return againRef && againRef->Begin(); };

  Ref<ShareSocial> shareRef = &share;
  Ref<Leaderboard> boardRef = &leaderboard;
  Ref<ResultsControls> controlsRef = &controls;
  shareButton.GetComponent<pr::Button>()->onClick.AddListener([shareRef] { if (shareRef) shareRef->Share(); });
  boardButton.GetComponent<pr::Button>()->onClick.AddListener([boardRef] { if (boardRef) boardRef->ShowLeaderBoardUI(); });
  continueButton.GetComponent<pr::Button>()->onClick.AddListener([controlsRef] { if (controlsRef) controlsRef->Continue(); });
  watchButton.GetComponent<pr::Button>()->onClick.AddListener([controlsRef] { if (controlsRef) controlsRef->WatchReplay(); });
  againButton.GetComponent<pr::Button>()->onClick.AddListener([controlsRef] { if (controlsRef) controlsRef->PlayAgain(); });
}

}  // namespace pr::scenes
