/*
 * Copies the component's colours and wave settings into a material, then removes the component.
 * The InstancedRenderer's material is taken first, and a MeshRenderer's only when there is none.
 */
#include "pitch/InstancingScript.h"

#include "platform/render/InstancedRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"

namespace pr {
namespace {

void Configure(Material& m, const InstancingScript& s) {
  m.SetColor("Color_01", s.Color1);
  m.SetColor("Color_02", s.Color2);
  m.SetFloat("Speed", s.speed);
  m.SetFloat("Height", s.height);
  m.SetFloat("Sway", s.sway);
  m.enableInstancing = true;
}

}  // namespace

void InstancingScript::Awake() {
  if (auto* batch = GetComponent<InstancedRenderer>(); batch && batch->material) {
    // Cloned before it is configured, so these values don't reach others sharing the material.
    batch->material = batch->material->Clone();
    Configure(*batch->material, *this);
  } else if (auto* mesh = GetComponent<MeshRenderer>(); mesh && mesh->material) {
    Configure(mesh->MaterialInstance(), *this);
  }
  Destroy(*this);
}

}  // namespace pr
