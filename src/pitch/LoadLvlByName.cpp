/*
 * Passes the scene name set on the component to the loader.
 */
#include "pitch/LoadLvlByName.h"

#include "platform/scene/Engine.h"

namespace pr {

void LoadLvlByName::LoadLvl() { Scenes::Load(lvlName); }

}  // namespace pr
