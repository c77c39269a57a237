/*
 * Settles which renderer is asked for and offers the probes that tell whether OpenGL would run on
 * a real graphics device. The choice is plain text parsing with a fallback to auto; the probes
 * look at device files, the X server and the driver's name, and do not depend on each other.
 */
#include "platform/render/RenderBackend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "platform/Log.h"

namespace engine {

// The match is exact and case-sensitive, so "GPU" gives nothing.
std::optional<RenderBackend> parseRenderBackend(std::string_view name) {
  if (name == "auto") return RenderBackend::Auto;
  if (name == "gpu") return RenderBackend::Gpu;
  if (name == "software") return RenderBackend::Software;
  return std::nullopt;
}

std::string_view renderBackendName(RenderBackend backend) {
  switch (backend) {
    case RenderBackend::Gpu:
      return "gpu";
    case RenderBackend::Software:
      return "software";
    case RenderBackend::Auto:
      break;
  }
  return "auto";
}

RenderBackend chooseRenderBackend(std::optional<RenderBackend> option, const char* variable) {
  // An explicit auto counts as a choice too and keeps the variable from being read.
  if (option) return *option;
  if (!variable || !*variable) return RenderBackend::Auto;
  if (auto b = parseRenderBackend(variable)) return *b;
  log::warn("render: ", kRendererVariable, "='", variable,
            "' is not auto, gpu or software; choosing by itself");
  return RenderBackend::Auto;
}

bool machineHasGpuDevice() {
  namespace fs = std::filesystem;
  // With an error code the filesystem calls report failure instead of throwing; a missing /dev/dri
  // just skips the loop.
  std::error_code ec;
  for (const char* device : {"/dev/nvidia0", "/dev/dxg"})
    if (fs::exists(device, ec)) return true;
  for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
}

bool onXServerWithoutDirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL needs the caller's version in the struct before it fills in the rest.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  // The platform loaded the X library already; ask it without linking it.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  // RTLD_NOLOAD yields a handle only for a library already in the process. Without one the
  // question stays open, and the answer is false.
  if (!x11) return false;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
  bool without = false;
  if (query) {
    int op = 0, event = 0, error = 0;
    // Either extension is enough for direct rendering, so both must be absent.
    without = !query(info.info.x11.display, "DRI3", &op, &event, &error) &&
              !query(info.info.x11.display, "DRI2", &op, &event, &error);
  }
  // Gives back only the reference taken by dlopen above.
  dlclose(x11);
  return without;
#else
  (void)window;
  return false;
#endif
}

bool isSoftwareRasterizer(std::string_view s) {
  std::string lower(s);
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 3> kNames = {"llvmpipe", "softpipe", "swrast"};
  return std::any_of(kNames.begin(), kNames.end(),
                     [&](std::string_view n) { return lower.find(n) != std::string::npos; });
}

}  // namespace engine
