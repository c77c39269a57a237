// The game's executable draws and saves screenshots headless and in a window (the platform's
// dummy display stands in for a real one).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the game's executable as a child process through the shell, then judges it by its exit
// status and the PNG files it leaves. Each test writes into a temporary directory that the fixture
// creates before it and deletes after it. Images are read back as a size and a sampled colour
// count.
struct Shot {
  int w = 0, h = 0, colours = 0;
};

// Size and a rough count of distinct colours (a blank frame has one).
Shot readShot(const fs::path& file) {
  Shot s;
  SDL_Surface* img0 = IMG_Load(file.string().c_str());
  // A missing or unreadable file gives 0 x 0 with no colours, so the caller's size check fails.
  if (!img0) return s;
  // Four bytes per pixel in a known order is what lets the loop step by x * 4 and compare whole
  // pixels.
  SDL_Surface* img = SDL_ConvertSurfaceFormat(img0, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(img0);
  s.w = img->w;
  s.h = img->h;
  std::vector<uint32_t> seen;
  // Every seventh pixel both ways: 92 x 52 samples for a 640 x 360 image, which keeps the linear
  // search short.
  for (int y = 0; y < img->h; y += 7)
    for (int x = 0; x < img->w; x += 7) {
      uint32_t p =
          *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(img->pixels) + y * img->pitch + x * 4);
      if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
    }
  s.colours = static_cast<int>(seen.size());
  SDL_FreeSurface(img);
  return s;
}

int run(const std::string& args) {
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + TEKO_RUNNER +
                    " " + args + " > /dev/null 2>&1";
  // Zero means that the shell ran the command and it exited with 0.
  return std::system(cmd.c_str());
}

struct RunnerScreenshotTest : ::testing::Test {
  // The process id keeps test processes running at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("teko_shots_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(RunnerScreenshotTest, HeadlessAndWindowedRunsSaveTheComposedView) {
  for (const char* mode : {"--headless", ""}) {
    SCOPED_TRACE(*mode ? mode : "windowed");
    fs::path file = dir / (std::string(*mode ? "headless" : "windowed") + ".png");
    ASSERT_EQ(run(std::string(mode) + " --frames 3 --data-dir " + dir.string() + " --screenshot " +
                  file.string()),
              0);
    Shot s = readShot(file);
    EXPECT_EQ(s.w, 640);
    EXPECT_EQ(s.h, 360);
    EXPECT_GT(s.colours, 1) << "the frame was drawn, not just cleared";
  }
}

TEST_F(RunnerScreenshotTest, ScreenshotEveryNthFrame) {
  fs::path file = dir / "f.png";
  // Frames count from 0, so five frames at every second one save 0, 2 and 4, with the six-digit
  // number put before the extension.
  ASSERT_EQ(run("--headless --frames 5 --screenshot-every 2 --data-dir " + dir.string() +
                " --screenshot " + file.string()),
            0);
  for (const char* n : {"f_000000.png", "f_000002.png", "f_000004.png"}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(readShot(dir / n).w, 640);
  }
  EXPECT_FALSE(fs::exists(dir / "f_000001.png"));
}

}  // namespace
