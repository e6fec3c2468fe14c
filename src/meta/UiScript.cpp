/*
 * Turns the results buttons into a scene load or a quit; newAch must be set before ClickToAgain
 * reads it.
 */
#include "meta/UiScript.h"

#include "platform/device/Device.h"
#include "platform/scene/Engine.h"

namespace pr {

void UiScript::ClickToAgain() { Scenes::Load(newAch ? "DreamRoom" : "MainMenu"); }

void UiScript::Exit() { Device::Quit(); }

}  // namespace pr
