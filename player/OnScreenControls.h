#pragma once
// The on-screen controls of a level: the direction pad, the A and B action buttons and the up
// and down arrow buttons, on a canvas of their own (template "OnScreenControls"). The hero puts
// them into its scene when it starts and the scene has none. Objects by name: "DPad",
// "ActionButtons" with "A_Button" and "B_Button", "ControlsUpButton", "ControlsDownButton".
namespace engine {
class Engine;
}

namespace teko {

inline constexpr const char* kOnScreenControlsTemplate = "OnScreenControls";

void registerOnScreenControls(engine::Engine& engine);

}  // namespace teko
