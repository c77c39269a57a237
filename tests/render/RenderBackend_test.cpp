// Choosing how a window draws: the option, the variable, and telling a CPU rasterizer from a GPU.
#include "platform/render/RenderBackend.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

using namespace engine;

// Feeds fixed strings to three pure functions and checks their answers; no window or renderer is
// opened. One test sorts renderer names into CPU and GPU. The other checks how an option or
// variable is parsed, then how the two are ranked.
TEST(RenderBackendTest, OpenGlOnTheCpuIsToldFromAGpu) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  // "LLVMPIPE" needs a match that ignores case. The Radeon name contains "LLVM" yet is a GPU, so
  // matching on that word alone would be wrong.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer (swrast)", true},
      {"LLVMPIPE", true},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},  // not OpenGL at all
  };
  for (const Case& c : cases)
    EXPECT_EQ(isSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RenderBackendTest, TheOptionWinsOverTheVariableAndABadVariableMeansAuto) {
  log::setQuiet(true);
  EXPECT_EQ(parseRenderBackend("software"), RenderBackend::Software);
  EXPECT_EQ(parseRenderBackend("gpu"), RenderBackend::Gpu);
  EXPECT_EQ(parseRenderBackend("auto"), RenderBackend::Auto);
  EXPECT_FALSE(parseRenderBackend("GPU").has_value());
  EXPECT_FALSE(parseRenderBackend("").has_value());

  EXPECT_EQ(chooseRenderBackend(RenderBackend::Gpu, "software"), RenderBackend::Gpu);
  EXPECT_EQ(chooseRenderBackend(std::nullopt, "software"), RenderBackend::Software);
  // With no option the variable decides; unset, empty and unknown values all end as Auto.
  EXPECT_EQ(chooseRenderBackend(std::nullopt, nullptr), RenderBackend::Auto);
  EXPECT_EQ(chooseRenderBackend(std::nullopt, ""), RenderBackend::Auto);
  EXPECT_EQ(chooseRenderBackend(std::nullopt, "vulkan"), RenderBackend::Auto);
}
