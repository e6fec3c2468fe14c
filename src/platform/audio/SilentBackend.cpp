// The backend for headless runs, --mute and machines without a sound device: every voice plays
// for as long as its clip lasts at its pitch (or forever when looping) and nobody hears it.
#include <cmath>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace pr {
namespace {

// Imitates playback with a clock and no sound: Upload keeps just a clip's length, and each voice
// holds an offset that moves only when Advance is called. Voice and buffer handles are indexes
// into voices_ and lengths_. Destroyed slots are marked unused and handed out again, and Find
// turns bad or unused handles into null, which the methods ignore.
class SilentBackend final : public AudioBackend {
 public:
  std::string Description() const override { return "silent"; }

  Buffer Upload(const AudioClip& clip) override {
    lengths_.push_back(clip.length());
    return static_cast<Buffer>(lengths_.size() - 1);
  }

  Voice CreateVoice() override {
    // Reuses a free slot before growing, so the kMaxVoices limit counts live voices: the list
    // grows only when every slot is in use.
    for (std::size_t i = 0; i < voices_.size(); ++i)
      if (!voices_[i].used) {
        voices_[i] = VoiceState{};
        voices_[i].used = true;
        return static_cast<Voice>(i);
      }
    if (voices_.size() >= static_cast<std::size_t>(kMaxVoices)) return kNone;
    voices_.push_back(VoiceState{});
    voices_.back().used = true;
    return static_cast<Voice>(voices_.size() - 1);
  }

  void DestroyVoice(Voice voice) override {
    if (VoiceState* v = Find(voice)) *v = VoiceState{};
  }

  void Play(Voice voice, Buffer buffer, const VoiceParams& params) override {
    VoiceState* v = Find(voice);
    if (!v || buffer < 0 || buffer >= static_cast<Buffer>(lengths_.size())) return;
    v->length = lengths_[static_cast<std::size_t>(buffer)];
    v->params = params;
    v->offset = 0;
    // An empty clip never starts, which also keeps a zero length out of the fmod in Advance.
    v->playing = v->length > 0;
    v->paused = false;
  }
  void Stop(Voice voice) override {
    if (VoiceState* v = Find(voice)) {
      v->playing = false;
      v->paused = false;
      v->offset = 0;
    }
  }
  void Pause(Voice voice) override {
    // Only a playing voice can be paused, and Resume needs that mark, so resuming a stopped or
    // finished voice does nothing.
    if (VoiceState* v = Find(voice); v && v->playing) {
      v->playing = false;
      v->paused = true;
    }
  }
  void Resume(Voice voice) override {
    if (VoiceState* v = Find(voice); v && v->paused) {
      v->playing = true;
      v->paused = false;
    }
  }
  void Set(Voice voice, const VoiceParams& params) override {
    // Leaves the offset alone; a new pitch or loop setting counts from the next Advance.
    if (VoiceState* v = Find(voice)) v->params = params;
  }
  bool IsPlaying(Voice voice) const override {
    const VoiceState* v = Find(voice);
    return v && v->playing;
  }
  float Offset(Voice voice) const override {
    const VoiceState* v = Find(voice);
    return v ? v->offset : 0.0f;
  }
  void SetListener(Vec3, Vec3, Vec3, float) override {}

  void Advance(float seconds) override {
    for (VoiceState& v : voices_) {
      if (!v.playing) continue;
      // The offset is in clip time: 0.5 s at pitch 2 moves it by 1 s. A negative pitch counts as
      // 0, so the voice stands still.
      v.offset += seconds * std::max(v.params.pitch, 0.0f);
      if (v.offset < v.length) continue;
      if (v.params.loop) {
        // Keeps the overshoot, even across several loops: offset 3.2 in a 1.5 s clip becomes 0.2.
        v.offset = std::fmod(v.offset, v.length);
      } else {
        v.playing = false;
        v.offset = 0;
      }
    }
  }

 private:
  struct VoiceState {
    bool used = false;
    bool playing = false;
    bool paused = false;
    float offset = 0;
    float length = 0;
    VoiceParams params;
  };
  VoiceState* Find(Voice voice) {
    if (voice < 0 || voice >= static_cast<Voice>(voices_.size()) || !voices_[static_cast<std::size_t>(voice)].used) return nullptr;
    return &voices_[static_cast<std::size_t>(voice)];
  }
  // Borrows the non-const lookup so the handle check exists once; that lookup modifies nothing.
  const VoiceState* Find(Voice voice) const { return const_cast<SilentBackend*>(this)->Find(voice); }

  std::vector<float> lengths_;
  std::vector<VoiceState> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace pr
