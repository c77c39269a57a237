#include "platform/render/RenderBackend.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "platform/Log.h"

namespace engine {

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
  if (option) return *option;
  if (!variable || !*variable) return RenderBackend::Auto;
  if (auto b = parseRenderBackend(variable)) return *b;
  log::warn("render: ", kRendererVariable, "='", variable,
            "' is not auto, gpu or software; choosing by itself");
  return RenderBackend::Auto;
}

bool machineHasGpuDevice() {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const char* device : {"/dev/nvidia0", "/dev/dxg"})
    if (fs::exists(device, ec)) return true;
  for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
}

bool isSoftwareRasterizer(std::string_view s) {
  std::string lower(s);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 3> kNames = {"llvmpipe", "softpipe", "swrast"};
  return std::any_of(kNames.begin(), kNames.end(),
                     [&](std::string_view n) { return lower.find(n) != std::string::npos; });
}

}  // namespace engine
