#pragma once
// A burst of sparks on an interface element: its child images fly out from the centre and fade,
// once per Play. The gallery moves it onto each star it awards.
#include "platform/scene/Component.h"

namespace pr {

class StarSpark : public Component {
 public:
  float duration = 0.6f;  // seconds of real time
  float reach = 90;       // canvas units the sparks fly

  void Play();
  bool playing() const { return age_ < duration; }

  /// Each frame: moves and fades the sparks while playing.
  void Update() override;

 private:
  void Place(float t);
  float age_ = 1e9f;
};

}  // namespace pr
