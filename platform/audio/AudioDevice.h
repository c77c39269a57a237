#pragma once
// Engine-internal: the one mixer of the process, opened on first need with a fixed format so
// that decoded clip lengths are the same on every machine. The format is the clips' own (44.1 kHz
// mono 16-bit, as tools/assetgen writes them): a clip in another format is converted on load
// into a buffer the mixer keeps at several times the clip's size, so every effect would cost
// that. The game pans nothing; SDL spreads the mono mix over the speakers.
namespace engine::audio {
inline constexpr int kRate = 44100;
inline constexpr int kChannels = 1;
inline constexpr int kBytesPerFrame = 2;  // 16-bit mono
inline constexpr int kMixChannels = 32;

bool ensureOpen();
bool isOpen();
void close();
class Owner;
}  // namespace engine::audio
