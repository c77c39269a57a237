// The game's name and version, shown in the window title and the logs.
namespace teko {
const char* gameTitle() { return "Teko's World"; }
}  // namespace teko
