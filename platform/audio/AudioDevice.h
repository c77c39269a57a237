#pragma once
// Engine-internal: the one mixer of the process, opened on first need with a fixed format so
// that decoded clip lengths are the same on every machine.
namespace engine::audio {
inline constexpr int kRate = 44100;
inline constexpr int kChannels = 2;
inline constexpr int kBytesPerFrame = 4;  // 16-bit stereo
inline constexpr int kMixChannels = 32;

bool ensureOpen();
bool isOpen();
void close();
class Owner;
}  // namespace engine::audio
