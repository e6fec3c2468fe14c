/*
 * Records a match as its starting state, frame durations, input events and checksums, and later
 * sets that state again and feeds the rest back. mode_ picks the direction; SceneBuilding starts
 * either one, and AfterFrame, called by the loop, counts frames in frame_, the number by which
 * both sides place events and checksums. In recording, Finish closes the record and hands it on;
 * in playing, Feed supplies the input until over() is true. Watch and StopWatching switch one
 * session between the two, and Watch has to come before the match scene is loaded.
 */
#include "app/ReplaySession.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "app/WorldChecksum.h"
#include "core/DevMode.h"
#include "core/SavedKeys.h"
#include "meta/AccessSettings.h"
#include "meta/UIMainMenu.h"
#include "pitch/PrisonBar.h"
#include "platform/device/Device.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/services/LocalClock.h"
#include "platform/storage/Prefs.h"

namespace pr::app {
namespace {

std::uint8_t BoosterBits() {
  std::uint8_t bits = 0;
  if (UIMainMenu::photo) bits |= ReplayRecord::kPhoto;
  if (UIMainMenu::energy) bits |= ReplayRecord::kEnergy;
  if (UIMainMenu::speed) bits |= ReplayRecord::kSpeed;
  if (UIMainMenu::coat) bits |= ReplayRecord::kCoat;
  return bits;
}

// Must mirror BoosterBits bit for bit; a booster whose bit is clear is switched off, not left as
// it was.
void SetBoosters(std::uint8_t bits) {
  UIMainMenu::photo = bits & ReplayRecord::kPhoto;
  UIMainMenu::energy = bits & ReplayRecord::kEnergy;
  UIMainMenu::speed = bits & ReplayRecord::kSpeed;
  UIMainMenu::coat = bits & ReplayRecord::kCoat;
}

}  // namespace

// Clears the store first, so a key the record lacks is missing in the replay too instead of
// keeping its present value. An entry that is neither int nor float is taken as a string.
void RestoreSavedKeys(const std::vector<Prefs::Entry>& entries) {
  Prefs::DeleteAll();
  for (const Prefs::Entry& e : entries) {
    if (auto* i = std::get_if<int>(&e.value)) Prefs::SetInt(e.key, *i);
    else if (auto* f = std::get_if<float>(&e.value)) Prefs::SetFloat(e.key, *f);
    else Prefs::SetString(e.key, std::get<std::string>(e.value));
  }
}

namespace {

/// A stick event that only repeats where the stick already is changes nothing: it is left out.
class StickMemory {
 public:
  // Events other than stick moves are never repeats. The first move of a device is not one either,
  // and after that only changes get through: (0.5, 0), (0.5, 0), (0.6, 0) records the first and
  // third. Removing a pad or losing focus forgets positions, so the next move is recorded even if
  // it equals the last.
  bool Repeats(const InputEvent& e) {
    if (e.kind == InputEvent::Kind::PadRemoved) sticks_.erase(e.device);
    if (e.kind == InputEvent::Kind::FocusLost) sticks_.clear();
    if (e.kind != InputEvent::Kind::PadStick) return false;
    auto [it, fresh] = sticks_.try_emplace(e.device, e.value);
    if (fresh) return false;
    bool same = it->second.x == e.value.x && it->second.y == e.value.y;
    it->second = e.value;
    return same;
  }

 private:
  std::map<int, Vec2> sticks_;
};

}  // namespace

const char* GameVersion() { return PITCHRUN_VERSION; }

// Zero until the results have paid: a run left before its end is no one's best.
std::int64_t RunIncome() { return PrisonBar::paid ? PrisonBar::lastPayout.money_income : 0; }

ReplaySession& ReplaySession::Record(Engine& engine, Finished finished) {
  auto* session = new ReplaySession(engine, Mode::Recording);
  session->finished_ = std::move(finished);
  engine.AddSystem(std::unique_ptr<Subsystem>(session));
  return *session;
}

ReplaySession& ReplaySession::Play(Engine& engine, ReplayRecord record) {
  auto* session = new ReplaySession(engine, Mode::Playing);
  session->record_ = std::move(record);
  engine.AddSystem(std::unique_ptr<Subsystem>(session));
  return *session;
}

InputSystem* ReplaySession::Input() const { return engine_.FindSystem<InputSystem>(); }

void ReplaySession::SceneBuilding(const std::string& name) {
  // While playing, started_ stays true until Watch or StopWatching, so a match scene built a
  // second time does not restart the replay.
  if (name != kRecordedScene || started_) return;
  if (mode_ == Mode::Recording) BeginRecording();
  else BeginPlaying();
}

void ReplaySession::SceneUnloading() {
  if (mode_ == Mode::Recording) Finish();
}

void ReplaySession::BeginRecording() {
  started_ = true;
  justStarted_ = true;
  frame_ = 0;
  record_ = ReplayRecord{};
  record_.gameVersion = GameVersion();
  record_.seed = Random::CurrentSeed();
  record_.randomState = Random::State();
  record_.clock = engine_.clock();
  if (Renderer* renderer = engine_.FindSystem<Renderer>()) {
    record_.headless = !renderer->DrawsPixels();
    record_.screenWidth = renderer->ScreenSize().width;
    record_.screenHeight = renderer->ScreenSize().height;
  }
  record_.region = Device::Region();
  record_.language = Device::SystemLanguage();
  record_.boosters = BoosterBits();
  record_.dev = DevMode::on;
  const LocalClock::Anchor local = LocalClock::CurrentAnchor();
  record_.localTime = local.local;
  record_.localTimeAt = local.gameTime;
  record_.hat = std::to_string(Prefs::GetInt(keys::CurItem));
  record_.prefs = Prefs::All();
  // Calmer effects the desktop asked for are not saved, yet they change what a run draws from the
  // generator: the record keeps them as a saved choice, so the replay runs as the run did.
  if (!Prefs::HasKey(keys::CalmEffects) && AccessSettings::CalmEffects()) {
    record_.prefs.push_back({std::string(keys::CalmEffects), 1});
    std::sort(record_.prefs.begin(), record_.prefs.end(), [](const Prefs::Entry& a, const Prefs::Entry& b) { return a.key < b.key; });
  }
  InputSystem* input = Input();
  if (!input) return;
  record_.held = input->state().HeldAsEvents();
  record_.lastDevice = input->state().lastDevice();
  // Stamp 0 marks input already queued when the match began; BeginPlaying hands it over as waiting
  // input rather than through Feed.
  for (const InputEvent& e : input->waiting()) record_.events.push_back({0, e});
  auto sticks = std::make_shared<StickMemory>();
  // The tap holds this, so Finish has to remove it. frame_ counts finished frames, so an event
  // heard now belongs to frame_ + 1.
  input->SetEventTap([this, sticks](const InputEvent& e) {
    if (!sticks->Repeats(e)) record_.events.push_back({frame_ + 1, e});
  });
}

// A second call returns at once because started_ is cleared, so a match that is unloaded before
// the program closes is handed on once. A record without a finished frame is discarded.
void ReplaySession::Finish() {
  if (mode_ != Mode::Recording || !started_) return;
  started_ = false;
  if (InputSystem* input = Input()) input->SetEventTap(nullptr);
  // Events heard in a frame that never finished belong to no recorded frame.
  while (!record_.events.empty() && record_.events.back().frame > frame_) record_.events.pop_back();
  record_.income = RunIncome();
  if (finished_ && frame_ > 0) finished_(std::move(record_));
  record_ = ReplayRecord{};
}

void ReplaySession::Watch(ReplayRecord record) {
  // Must run while mode_ is still Recording, or Finish would return early and the running match
  // would lose its record.
  Finish();
  mode_ = Mode::Playing;
  record_ = std::move(record);
  started_ = justStarted_ = false;
  frame_ = 0;
  nextEvent_ = nextCheck_ = 0;
  mismatch_.reset();
}

void ReplaySession::StopWatching() {
  // The feed calls back into this session and reads its record, which is emptied below.
  if (InputSystem* input = Input()) input->SetFeed(nullptr);
  mode_ = Mode::Recording;
  record_ = ReplayRecord{};
  started_ = justStarted_ = false;
  frame_ = 0;
}

void ReplaySession::BeginPlaying() {
  started_ = true;
  justStarted_ = true;
  frame_ = 0;
  RestoreSavedKeys(record_.prefs);
  AccessSettings::ApplyControls();  // the bindings the recorded run read its keys with
  // A generator that cannot be set back would play another run: stopped before its first frame.
  if (!Random::SetState(record_.randomState)) mismatch_ = 0;
  engine_.clock() = record_.clock;
  LocalClock::SetAnchor({record_.localTime, record_.localTimeAt});
  Device::SetRegion(record_.region);
  Device::SetSystemLanguage(record_.language);
  SetBoosters(record_.boosters);
  DevMode::on = record_.dev;
  std::deque<InputEvent> waiting;
  while (nextEvent_ < record_.events.size() && record_.events[nextEvent_].frame == 0)
    waiting.push_back(record_.events[nextEvent_++].event);
  if (InputSystem* input = Input()) input->SetFeed([this](std::deque<InputEvent>& q) { Feed(q); }, record_.held, std::move(waiting),
                                             record_.lastDevice);
}

// Events were recorded in frame order, so one index is enough: with 89 frames run, this queues
// what is stamped 90 or less and stops at 91.
void ReplaySession::Feed(std::deque<InputEvent>& queue) {
  while (nextEvent_ < record_.events.size() && record_.events[nextEvent_].frame <= frame_ + 1)
    queue.push_back(record_.events[nextEvent_++].event);
}

void ReplaySession::AfterFrame() {
  if (!started_) return;
  if (std::exchange(justStarted_, false)) return;  // the frame that built the match is not one of its own
  // Counted before the checks, so the checksum stamped 90 is taken after the 90th frame on both
  // sides.
  ++frame_;
  if (mode_ == Mode::Recording) {
    record_.frameTimes.push_back(engine_.clock().unscaledDelta);
    if (frame_ % kCheckEvery == 0) record_.checks.push_back({frame_, WorldChecksum(engine_)});
    return;
  }
  if (nextCheck_ < record_.checks.size() && record_.checks[nextCheck_].frame == frame_) {
    if (record_.checks[nextCheck_].hash != WorldChecksum(engine_)) mismatch_ = frame_;
    ++nextCheck_;
  }
}

float ReplaySession::NextFrameTime() const {
  // frame_ is also the index of the next duration: after 10 frames, frameTimes[10] is the
  // eleventh.
  if (mode_ == Mode::Playing && started_ && !justStarted_ && frame_ < record_.frameTimes.size())
    return record_.frameTimes[frame_];
  return Time::kHeadlessFrameTime;
}

bool ReplaySession::over() const {
  return mismatch_.has_value() || (started_ && !justStarted_ && frame_ >= record_.frameTimes.size());
}

double ReplaySession::playedSeconds() const {
  double s = 0;
  // Adds up recorded durations, so pausing and speed do not affect it: 90 frames of 1/30 s count
  // as 3 s at 4× too.
  for (std::uint32_t i = 0; i < frame_ && i < record_.frameTimes.size(); ++i) s += record_.frameTimes[i];
  return s;
}

double ReplaySession::recordedSeconds() const {
  double s = 0;
  for (float t : record_.frameTimes) s += t;
  return s;
}

}  // namespace pr::app
