#pragma once
namespace engine {
class Engine;
}

namespace teko {
// The devices' and water's object templates: push button, trampoline, ladder, rope (and the hero's
// rope joint), grating, hidden place marker, bubble whirl, water area, underwater backdrop, bubble
// and splash.
void registerDevices(engine::Engine& engine);
}  // namespace teko
