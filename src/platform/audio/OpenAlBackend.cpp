// Sound through OpenAL Soft. Our world has x right, y up and z forward; OpenAL's has z towards
// the listener, so z flips on the way in (otherwise left and right would swap).
#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace pr {
namespace {

// Plays clips through OpenAL sources and buffers, which callers know only as indexes into sources_
// and buffers_. Source turns a voice index into an OpenAL name, or 0 for a bad or destroyed one,
// and the voice methods then do nothing or report silence. Destroyed voices leave a zero slot that
// CreateVoice fills again, so the other indexes stay valid. MakeOpenAlBackend opens the device and
// makes a context current before it builds the backend, because the constructor already issues
// OpenAL calls; the backend then owns both until its destructor.
ALfloat Al(float v) { return static_cast<ALfloat>(v); }

/// ALSA prints its own complaints to stderr while OpenAL probes for a device; we say once, in our
/// own words, that there is no sound, so those lines are held back for the probe.
ALCdevice* OpenDefaultDeviceQuietly() {
  int saved = dup(STDERR_FILENO);
  int devNull = open("/dev/null", O_WRONLY);
  // Redirects only when both descriptors exist, since without the saved copy stderr could not be
  // put back. The redirect covers the whole process, so anything other threads print during the
  // probe is lost too.
  if (saved >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (saved >= 0 && devNull >= 0) dup2(saved, STDERR_FILENO);
  if (devNull >= 0) close(devNull);
  if (saved >= 0) close(saved);
  return device;
}

class OpenAlBackend final : public AudioBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    // Gain falls as reference distance over distance, held constant inside the reference distance
    // and beyond the maximum; Set supplies both limits per voice.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Zero turns Doppler shift off, so movement does not alter a voice's pitch.
    alDopplerFactor(0.0f);
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    description_ = std::string("OpenAL Soft (") + (name ? name : "default device") + ")";
  }
  // Order matters: sources go first, because OpenAL refuses to delete a buffer still attached to
  // one. The context is released before it is destroyed, and the device closes last.
  ~OpenAlBackend() override {
    for (ALuint s : sources_)
      if (s) alDeleteSources(1, &s);
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  std::string Description() const override { return description_; }

  Buffer Upload(const AudioClip& clip) override {
    std::vector<std::int16_t> pcm(clip.samples().size());
    // Clamping comes before the conversion because an out-of-range float to int16 cast is
    // undefined. 1.5 becomes 32767, 0.5 becomes 16383 and -1 becomes -32767.
    std::transform(clip.samples().begin(), clip.samples().end(), pcm.begin(),
                   [](float s) { return static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f); });
    ALuint buffer = 0;
    // Clears any error left by an earlier call, so the check below sees only alGenBuffers.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return kNone;
    // OpenAL copies the data during this call, so pcm may go when the method returns.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip.sampleRate());
    buffers_.push_back(buffer);
    return static_cast<Buffer>(buffers_.size() - 1);
  }

  Voice CreateVoice() override {
    // Slots minus free slots is the number of live voices: 10 slots with 3 free make 7.
    if (static_cast<int>(sources_.size()) - free_ >= kMaxVoices) return kNone;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return kNone;
    for (std::size_t i = 0; i < sources_.size(); ++i)
      if (!sources_[i]) {
        sources_[i] = source;
        --free_;
        return static_cast<Voice>(i);
      }
    sources_.push_back(source);
    return static_cast<Voice>(sources_.size() - 1);
  }

  // A second call for the same voice finds 0 and changes nothing, so free_ is not counted twice.
  // The index may be handed out again, so callers must drop it.
  void DestroyVoice(Voice voice) override {
    if (ALuint s = Source(voice)) {
      alSourceStop(s);
      alDeleteSources(1, &s);
      sources_[static_cast<std::size_t>(voice)] = 0;
      ++free_;
    }
  }

  void Play(Voice voice, Buffer buffer, const VoiceParams& params) override {
    ALuint s = Source(voice);
    if (!s || buffer < 0 || buffer >= static_cast<Buffer>(buffers_.size())) return;
    // OpenAL rejects a new buffer on a playing or paused source, so it is stopped first.
    // Parameters are set before playing, so the first samples already have the right gain and
    // place.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffers_[static_cast<std::size_t>(buffer)]));
    Set(voice, params);
    alSourcePlay(s);
  }
  void Stop(Voice voice) override {
    if (ALuint s = Source(voice)) alSourceStop(s);
  }
  void Pause(Voice voice) override {
    if (ALuint s = Source(voice)) alSourcePause(s);
  }
  void Resume(Voice voice) override {
    // The paused check matters: alSourcePlay would restart a playing source from the beginning and
    // start a stopped one.
    if (ALuint s = Source(voice); s && State(s) == AL_PAUSED) alSourcePlay(s);
  }
  void Set(Voice voice, const VoiceParams& p) override {
    ALuint s = Source(voice);
    if (!s) return;
    // OpenAL rejects a negative gain and a pitch of zero or less, so both are brought into range
    // first.
    alSourcef(s, AL_GAIN, Al(std::max(p.gain, 0.0f)));
    alSourcef(s, AL_PITCH, Al(std::clamp(p.pitch, 0.01f, 4.0f)));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    alSourcei(s, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
    if (p.spatial) {
      alSource3f(s, AL_POSITION, Al(p.position.x), Al(p.position.y), Al(-p.position.z));
      // With a rolloff of 1, a minDistance of 2 and a maxDistance of 40, a sound 8 away plays at
      // 2/8 = 0.25; past 40 it stays at 0.05 and does not fade to nothing.
      alSourcef(s, AL_REFERENCE_DISTANCE, Al(std::max(p.minDistance, 0.01f)));
      alSourcef(s, AL_MAX_DISTANCE, Al(std::max(p.maxDistance, p.minDistance)));
      alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
      // The position is relative to the listener here, so zero puts the sound at the ear. It is
      // set each time because the voice may have been spatial before.
      alSource3f(s, AL_POSITION, 0, 0, 0);
      alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
    }
  }
  bool IsPlaying(Voice voice) const override {
    ALuint s = Source(voice);
    return s && State(s) == AL_PLAYING;
  }
  float Offset(Voice voice) const override {
    ALuint s = Source(voice);
    if (!s) return 0;
    ALfloat seconds = 0;
    alGetSourcef(s, AL_SEC_OFFSET, &seconds);
    return seconds;
  }
  void SetListener(Vec3 position, Vec3 forward, Vec3 up, float gain) override {
    alListener3f(AL_POSITION, Al(position.x), Al(position.y), Al(-position.z));
    // Forward then up, with z flipped as for positions: our forward (0, 0, 1) becomes (0, 0, -1),
    // the way an OpenAL listener faces by default.
    ALfloat orientation[6] = {Al(forward.x), Al(forward.y), Al(-forward.z), Al(up.x), Al(up.y), Al(-up.z)};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, Al(std::max(gain, 0.0f)));
  }

 private:
  ALuint Source(Voice voice) const {
    if (voice < 0 || voice >= static_cast<Voice>(sources_.size())) return 0;
    return sources_[static_cast<std::size_t>(voice)];
  }
  static ALint State(ALuint s) {
    ALint state = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    return state;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::string description_;
  std::vector<ALuint> buffers_;
  std::vector<ALuint> sources_;  // 0 where a voice was destroyed
  // Number of zero slots in sources_; CreateVoice and DestroyVoice keep the two in step.
  int free_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeOpenAlBackend(std::string* why) {
  ALCdevice* device = OpenDefaultDeviceQuietly();
  if (!device) {
    if (why) *why = "no sound device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  // On failure everything opened so far is released here, context before device, as no backend
  // exists yet to do it.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    if (why) *why = "the sound device would not start";
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace pr
