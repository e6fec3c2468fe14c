#include "app/Setup.h"

#include <cstdio>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Clips.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"

namespace pr::app {
namespace {

std::unique_ptr<AudioBackend> SoundBackend(const Options& options) {
  // Headless and --mute ask for silence: no device, no notice.
  if (options.headless || options.mute) return MakeSilentBackend();
  std::string why;
  std::unique_ptr<AudioBackend> device = MakeOpenAlBackend(&why);
  if (device) return device;
  std::fprintf(stderr, "pitchrun: %s; playing on without sound\n", why.c_str());
  return MakeSilentBackend();
}

}  // namespace

bool InstallInterface(Engine& engine, const Options& options, std::string* why) {
  InputScript script;
  if (!options.input.empty()) {
    InputScriptParse parsed = LoadInputScript(options.input);
    if (!parsed.error.empty()) {
      if (why) *why = parsed.error;
      return false;
    }
    script = std::move(parsed.script);
  }

  auto input = std::make_unique<InputSystem>(options.headless ? nullptr : MakeSdlDeviceReader());
  // The window opens after this; look it up when it speaks.
  input->SetWindowHooks({[](int, int) {
                           if (Window* w = Window::Current()) w->NotifyResized();
                         },
                         [] {
                           if (Window* w = Window::Current()) w->ToggleFullscreen();
                         }});
  input->SetScript(std::move(script));
  engine.AddSystem(std::move(input));
  engine.AddSystem(std::make_unique<UiSystem>());

  std::unique_ptr<AudioBackend> backend = SoundBackend(options);
  bool audible = backend->Description() != "silent";
  engine.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
  // With a device, make every clip now so no frame of play waits for one; silent runs make each
  // on first use.
  if (audible) Clips::SynthesizeAll();
  return true;
}

}  // namespace pr::app
