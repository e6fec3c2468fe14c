#include "pitch/StopAtRange.h"

#include "platform/time/Time.h"

namespace pr {

void StopAtRange::Update() {
  if (!sphere) return;
  Transform& t = transform();
  const Vec3 target = sphere->transform().position();
  if (!got) {
    t.LookAt(target);
    t.Translate(t.forward() * (kPace * Time::Delta()));
    dis = (target - t.position()).Length();
    if (dis < kRange) got = true;
    return;
  }
  // Stays put while the sphere stands at the centre of the ground.
  t.SetPosition(t.position() - Vec3{target.x, 0, target.z});
}

}  // namespace pr
