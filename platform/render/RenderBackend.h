#pragma once
// Which renderer draws in a window. A software OpenGL (a machine without a GPU) costs several
// times what the engine's own software path does, so "auto" uses the GPU only when the OpenGL
// driver is a real one. The choice comes from --renderer, else $TEKOS_WORLD_RENDERER, else auto.
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;

namespace engine {

enum class RenderBackend { Auto, Gpu, Software };

inline constexpr const char* kRendererVariable = "TEKOS_WORLD_RENDERER";

// "auto", "gpu" or "software"; nothing for anything else.
std::optional<RenderBackend> parseRenderBackend(std::string_view name);
std::string_view renderBackendName(RenderBackend backend);
// The option's choice if given, else the variable's (a bad value warns once and means auto).
RenderBackend chooseRenderBackend(std::optional<RenderBackend> option, const char* variable);
// False when the machine shows no graphics device at all (no DRM node, no vendor device), so that
// OpenGL could only run on the CPU: "auto" then needs no trial OpenGL context.
bool machineHasGpuDevice();
// True when the window is on an X server that offers no direct rendering (neither DRI3 nor DRI2:
// a virtual display such as Xvfb): OpenGL there runs on the CPU whatever the machine has.
bool onXServerWithoutDirectRendering(SDL_Window* window);
// True for the OpenGL renderer strings of rasterizers that run on the CPU.
bool isSoftwareRasterizer(std::string_view glRendererString);

}  // namespace engine
