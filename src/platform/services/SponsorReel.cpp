/*
 * Plays a timed reel of sponsor cards on a canvas of its own and reports how it ended through a
 * callback. The ad service checks the request and calls Open, which builds the widgets, hands them
 * to the component and raises the shared count of showing reels. From then on Update advances the
 * time, card and countdown until End runs. Both End and OnDestroy lower the count, and `ended_`
 * makes sure that this happens once per reel.
 */
#include "platform/services/SponsorReel.h"

#include <array>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/Widgets.h"

namespace pr {
namespace {

struct Sponsor {
  const char* name;
  Color card, ink;
};
// The boards round the pitch carry the same names.
const std::array<Sponsor, 6> kSponsors = {{
    {"FIZZ COLA", Color::Bytes(200, 20, 30), Color::White()},
    {"VOLTA BANK", Color::Bytes(20, 60, 170), Color::Bytes(255, 220, 40)},
    {"KICK SPORTS", Color::Bytes(20, 20, 24), Color::Bytes(90, 230, 90)},
    {"NORDAIR", Color::Bytes(240, 240, 240), Color::Bytes(20, 60, 170)},
    {"PIXEL TV", Color::Bytes(250, 170, 20), Color::Bytes(20, 20, 24)},
    {"MEGABURGER", Color::Bytes(30, 140, 60), Color::White()},
}};
// 15 seconds over 6 sponsors gives each card 2.5 seconds.
constexpr float kPerSponsor = SponsorReel::kLength / kSponsors.size();
int g_showing = 0;

// Puts the number in place of the first "{0}", which is three characters long, or appends it when
// the text has none. "Ends in {0}" and "Ends in" both become "Ends in 8".
std::string WithNumber(std::string format, int n) {
  auto at = format.find("{0}");
  if (at == std::string::npos) return format + " " + std::to_string(n);
  return format.replace(at, 3, std::to_string(n));
}

class SponsorReelService : public AdService {
 public:
  void Initialize(std::string_view, bool) override { initialized_ = true; }
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(std::string_view placement) const override { return placement == "rewardedVideo" && !SponsorReel::Showing(); }
  void Show(std::string_view placement, std::function<void(ShowResult)> done) override {
    // A request that cannot be shown is answered with Failed before Show returns, so a caller is
    // not left waiting for a reel that never opens.
    if (!Advertising::Available() || placement != "rewardedVideo" || !Engine::HasCurrent()) {
      if (done) done(ShowResult::Failed);
      return;
    }
    SponsorReel::Open(std::move(done));
  }

 private:
  bool initialized_ = false;
};

}  // namespace

std::unique_ptr<AdService> MakeSponsorReelService() { return std::make_unique<SponsorReelService>(); }

bool SponsorReel::Showing() { return g_showing > 0; }

SponsorReel& SponsorReel::Open(std::function<void(ShowResult)> done) {
  Scene& scene = Engine::Current().scene();
  GameObject& root = widgets::AddCanvas(scene, "SponsorReel");
  root.GetComponent<Canvas>()->sortOrder = 1000;
  Transform& c = root.transform();
  const ReelTexts& texts = Advertising::Texts();
  // The card fills the window and takes every pointer, so nothing behind it is pressed.
  GameObject& card = widgets::AddPanel(c, "Card", Anchor::Stretch, {}, {}, kSponsors[0].card);
  card.GetComponent<RectTransform>()->SetOffsets({-20, -20}, {20, 20});
  Transform& k = card.transform();
  widgets::AddText(k, "Title", Anchor::StretchTop, {0, 60}, {-80, 44}, texts.title, 30, Color(1, 1, 1, 0.85f))
      .GetComponent<Text>()
      ->outline = true;
  GameObject& name = widgets::AddText(k, "Sponsor", Anchor::StretchMiddle, {0, -10}, {-100, 200}, "", 120, Color::White());
  name.GetComponent<Text>()->outline = true;
  GameObject& count = widgets::AddText(k, "Countdown", Anchor::BottomLeft, {70, -60}, {420, 50}, "", 30,
                                       Color(1, 1, 1, 0.9f), TextAnchor::MiddleLeft);
  count.GetComponent<Text>()->outline = true;
  GameObject& skip = widgets::AddButton(k, "SkipReel", Anchor::BottomRight, {-60, -50}, {240, 76}, texts.skip,
                                        Color::Bytes(20, 24, 34, 230), Color::White(), 32);
  skip.GetComponent<Button>()->preferredFocus = true;
  // Stays hidden until Update sees kSkipAfter pass.
  skip.SetActive(false);

  auto& reel = root.AddComponent<SponsorReel>();
  reel.done_ = std::move(done);
  reel.card_ = &card;
  reel.skip_ = &skip;
  reel.name_ = name.GetComponent<Text>();
  reel.countdown_ = count.GetComponent<Text>();
  // The listener holds a Ref and tests it, so a click that arrives after the reel is gone does
  // nothing.
  Ref<SponsorReel> self = &reel;
  skip.GetComponent<Button>()->onClick.AddListener([self] {
    if (self) self->Skip();
  });
  // Must follow the assignments above, because the card and name are reached through those
  // references. `sponsor_` starts at -1, so index 0 counts as a change and is drawn.
  reel.ShowSponsor(0);
  ++g_showing;
  return reel;
}

void SponsorReel::ShowSponsor(int index) {
  if (index == sponsor_) return;
  sponsor_ = index;
  // The modulo keeps the index within the table: 6 would show the first sponsor again.
  const Sponsor& s = kSponsors[static_cast<std::size_t>(index) % kSponsors.size()];
  if (GameObject* card = card_.get()) card->GetComponent<Image>()->color = s.card;
  if (Text* name = name_.get()) {
    name->text = s.name;
    name->color = s.ink;
  }
}

void SponsorReel::Update() {
  if (ended_) return;
  elapsed_ += Time::UnscaledDelta();
  // Tested before the running time, so a press in the very frame the reel runs out still counts as
  // Skipped. These inputs do not wait for kSkipAfter, which only governs the button.
  if (Input::BackPressed() || Input::PadPressed(PadButton::B)) {
    Skip();
    return;
  }
  if (elapsed_ >= kLength) {
    End(ShowResult::Finished);
    return;
  }
  // At 7.6 seconds, 7.6 / 2.5 is 3.04, so card 3 shows, and the 7.4 seconds left are rounded up to
  // 8. Rounding up keeps the countdown from reading 0 while the reel still runs.
  ShowSponsor(static_cast<int>(elapsed_ / kPerSponsor));
  if (Text* count = countdown_.get())
    count->text = WithNumber(Advertising::Texts().endsIn, static_cast<int>(std::ceil(kLength - elapsed_)));
  if (GameObject* skip = skip_.get(); skip && elapsed_ >= kSkipAfter) skip->SetActive(true);
}

void SponsorReel::End(ShowResult result) {
  if (ended_) return;
  // Set before Destroy, so that OnDestroy finds the reel ended and does not lower the count a
  // second time.
  ended_ = true;
  --g_showing;
  Destroy(gameObject());
  // The callback comes last, when Showing no longer counts this reel, so it may ask for another
  // one.
  if (auto done = std::move(done_)) done(result);
}

void SponsorReel::OnDestroy() {
  // Taken away with its scene before it ended: nothing is reported to a scene that is gone.
  if (!ended_) {
    ended_ = true;
    --g_showing;
  }
}

}  // namespace pr
