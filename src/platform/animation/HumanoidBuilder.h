#pragma once
// Builds a humanoid figure from primitive meshes as child objects of a root, each part a joint
// (its origin at the joint, the mesh hanging from it), and puts a HumanoidFigure on the root.
// Figures share meshes (by size) and materials (by colour), whichever builder made them.
#include <memory>
#include <string>
#include <utility>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/HumanoidFigure.h"
#include "platform/scene/Scene.h"

namespace pr {

class Material;
class Mesh;

struct HumanoidColors {
  Color skin = Color::Bytes(224, 172, 138);
  Color shirt = Color::Bytes(40, 90, 200);
  Color shorts = Color::Bytes(245, 245, 245);
  Color socks = Color::Bytes(40, 90, 200);
  Color shoes = Color::Bytes(25, 25, 28);
  Color Of(HumanoidSurface surface) const;
};

class HumanoidBuilder {
 public:
  /// Beyond this many metres a figure is a few dozen pixels tall and a limb two or three wide:
  /// its parts are drawn as plain boxes.
  static constexpr float kFarMetres = 25;
  HumanoidDimensions size;
  HumanoidColors colors;
  /// When set, each figure gets an Animator playing it on its root.
  std::shared_ptr<const AnimatorController> controller;

  /// Adds the parts under `root` and a HumanoidFigure on it. The root stands on the ground.
  HumanoidFigure& Build(GameObject& root);
  /// A new object holding a figure, under `parent` when given.
  HumanoidFigure& Create(Scene& scene, std::string name, Transform* parent = nullptr);

 private:
  struct PartMeshSet {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Mesh> shadow;  // what the part casts into the shadow map (null: its mesh)
    std::shared_ptr<const Mesh> far;     // what it is drawn as far away (null: its mesh)
  };
  const PartMeshSet& PartMeshes(HumanoidPart part);
  std::shared_ptr<Material> MaterialOf(HumanoidSurface surface);
};

}  // namespace pr
