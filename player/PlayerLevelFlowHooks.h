#pragma once
// Installs what the level flow gives the hero: its sensors' forwarders in the "Player" template
// (the large trigger, the hidden-place sensor, the leaving-the-view watcher), the HUD and advert
// slots of PlayerHooks, and the hero operations this flow defines (Squat, Die).
namespace teko {

void installLevelFlowHooks();

}  // namespace teko
