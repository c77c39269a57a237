/*
 * Runs the game from the command line: options are parsed and the files they name are checked,
 * then the engine and its modules are built, the first scene is loaded and frames are stepped
 * until a limit, an awaited event or a quit. Key changes from a replay or from triggers go in
 * before a frame's step, and its events and trace are read after it. Screenshots, the recording
 * and the preferences are finished after the loop. The exit code is 2 for bad options, files or
 * scene names, and 1 when the window doesn't open or an awaited event never came.
 */
#include "platform/Runner.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/Engine.h"
#include "platform/FramePacer.h"
#include "platform/Input.h"
#include "platform/InputTriggers.h"
#include "platform/KeyLines.h"
#include "platform/TraceLine.h"
#include "platform/Window.h"
#include "platform/audio/Audio.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace fs = std::filesystem;

// The level range and the event names are repeated here as plain text, so a change in
// parseOptions() needs one here too.
std::string usage() {
  return "usage: tekos-world [options]\n"
         "  --headless              no window and no sound; 1/60 s frames as fast as possible\n"
         "  --fullscreen            start in fullscreen (F11 or Alt+Enter toggles)\n"
         "  --renderer auto|gpu|software\n"
         "                          how a window draws (default auto: the GPU unless OpenGL\n"
         "                          runs in software; also $TEKOS_WORLD_RENDERER)\n"
         "  --level N               start level N (1-120)\n"
         "  --level-file PATH       play a level map file directly\n"
         "  --scene NAME            start in the named scene (MenuScene, GameScene)\n"
         "  --frames N              stop after N frames\n"
         "  --until finish|death    stop when the level is finished or the hero has died\n"
         "                          ('finish,death': at whichever comes first)\n"
         "  --input FILE            replay input: '<frame> <key> down|up' lines, '#' comments\n"
         "  --record FILE           write the player's input in the same format (headless: the\n"
         "                          key changes the replay and the triggers made)\n"
         "  --triggers FILE         key changes on conditions: '<frame>', '+<n>' frames after the\n"
         "                          line before, or '<field>>=<value>' on the trace (hero.x)\n"
         "  --list-templates        print the names of the registered object templates and stop\n"
         "  --trace FILE            write one JSON object per frame (JSON Lines)\n"
         "  --screenshot FILE       save the last frame as PNG\n"
         "  --screenshot-every N    save every Nth frame as FILE with the frame number\n"
         "  --data-dir DIR          keep saved progress in DIR\n"
         "  --seed N                seed of the random source (default 1)\n"
         "  --push-message JSON     deliver a push message, e.g. '{\"from\": \"news\"}'\n"
         "  --cheats                developer keys: G shows the second hero, Q logs the level's\n"
         "                          highest possible score\n"
         "  --help                  show this help\n";
}

namespace {
// The number must fill the whole string: "12x", " 12" and "+12" fail, and so does a value too
// large for T. A minus sign is accepted for signed types only.
template <typename T>
bool parseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
ParsedOptions fail(const std::string& line) { return {std::nullopt, 2, line + "\n" + usage()}; }
}  // namespace

std::vector<std::string> untilEvents(const std::string& until) {
  std::vector<std::string> out;
  std::istringstream parts(until);
  for (std::string part; std::getline(parts, part, ',');) out.push_back(part);
  // getline() gives no empty part after a final comma. Adding it here turns "finish," into
  // "finish" and "", which parseOptions() then refuses.
  if (!until.empty() && until.back() == ',') out.emplace_back();
  return out;
}

// Arguments are taken from left to right, and the first error or --help ends the parsing at once.
// A repeated option overwrites the earlier value.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
  RunnerOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on, so the loop doesn't take the value for an option. At the end of the list it
    // leaves i and out alone, and the error message then shows ''.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") return {std::nullopt, 0, usage()};
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--renderer") {
      if (!value(v) || !(o.renderer = parseRenderBackend(v)))
        return fail("tekos-world: --renderer needs 'auto', 'gpu' or 'software', got '" + v + "'");
    } else if (a == "--cheats") {
      o.cheats = true;
    } else if (a == "--level") {
      int n = 0;
      if (!value(v) || !parseNumber(v, n) || n < 1 || n > 120)
        return fail("tekos-world: --level needs a level number from 1 to 120, got '" + v + "'");
      o.level = n;
    } else if (a == "--level-file") {
      if (!value(v) || v.empty()) return fail("tekos-world: --level-file needs a file");
      o.levelFile = v;
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return fail("tekos-world: --scene needs a scene name");
      o.scene = v;
    } else if (a == "--frames") {
      uint64_t n = 0;
      // Zero is refused because runMain() uses a limit of 0 for "no limit".
      if (!value(v) || !parseNumber(v, n) || n == 0)
        return fail("tekos-world: --frames needs a positive number, got '" + v + "'");
      o.frames = n;
    } else if (a == "--until") {
      // One of the two, or both ("finish,death": whichever comes first, as the solver asks).
      bool known = value(v) && !v.empty();
      // Each part has to be known, so "finish,jump" is refused as a whole. A missing value leaves
      // v empty, which gives no parts, and known is already false.
      for (const std::string& part : untilEvents(v))
        known = known && (part == "finish" || part == "death");
      if (!known)
        return fail("tekos-world: --until needs 'finish', 'death' or 'finish,death', got '" + v +
                    "'");
      o.until = v;
    } else if (a == "--input") {
      if (!value(o.inputFile) || o.inputFile.empty())
        return fail("tekos-world: --input needs a file");
    } else if (a == "--record") {
      if (!value(o.recordFile) || o.recordFile.empty())
        return fail("tekos-world: --record needs a file");
    } else if (a == "--triggers") {
      if (!value(o.triggersFile) || o.triggersFile.empty())
        return fail("tekos-world: --triggers needs a file");
    } else if (a == "--list-templates") {
      o.listTemplates = true;
    } else if (a == "--trace") {
      if (!value(o.traceFile) || o.traceFile.empty())
        return fail("tekos-world: --trace needs a file");
    } else if (a == "--screenshot") {
      if (!value(o.screenshotFile) || o.screenshotFile.empty())
        return fail("tekos-world: --screenshot needs a file");
    } else if (a == "--screenshot-every") {
      int n = 0;
      if (!value(v) || !parseNumber(v, n) || n < 1)
        return fail("tekos-world: --screenshot-every needs a positive number, got '" + v + "'");
      o.screenshotEvery = n;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty())
        return fail("tekos-world: --data-dir needs a folder");
    } else if (a == "--push-message") {
      nlohmann::json doc;
      // The parser is told not to throw. A missing value leaves doc null and broken text gives a
      // discarded value; neither is an object, so one test catches both.
      if (value(v)) doc = nlohmann::json::parse(v, nullptr, false);
      if (!doc.is_object())
        return fail("tekos-world: --push-message needs a JSON object, got '" + v + "'");
      o.pushMessage = v;
    } else if (a == "--seed") {
      uint64_t n = 0;
      if (!value(v) || !parseNumber(v, n))
        return fail("tekos-world: --seed needs a whole number, got '" + v + "'");
      o.seed = n;
    } else {
      return fail("tekos-world: unknown option '" + a + "'");
    }
  }
  // Checked after the loop because the two options may come in either order.
  if (o.screenshotEvery > 0 && o.screenshotFile.empty())
    return fail("tekos-world: --screenshot-every needs --screenshot FILE");
  return {o, 0, {}};
}

// Events keep the order of the file and aren't sorted. The frame loop takes them from the front,
// so a line with a smaller frame than the one before it waits for that one.
bool readReplay(const std::string& file, std::vector<ReplayEvent>& out, std::string& error) {
  std::vector<KeyLine> lines;
  if (!readKeyLines(file, "input", lines, error)) return false;
  for (const KeyLine& line : lines) {
    const auto& w = line.words;
    uint64_t frame = 0;
    if (w.size() < 3 || !parseNumber(w[0], frame)) {
      error = keyLineError(file, line, "expected '<frame> <key> down|up'");
      return false;
    }
    ReplayEvent e{frame, key::Unknown, false};
    // The key and its direction start at word 1, after the frame number. An empty answer means
    // both were understood.
    if (std::string why = parseKeyChange(w, 1, e.key, e.down); !why.empty()) {
      error = keyLineError(file, line, why);
      return false;
    }
    out.push_back(e);
  }
  return true;
}

namespace {

// "shots/a.png" at frame 42 becomes "shots/a_000042.png". The zeros keep the files in frame order
// when sorted by name, up to frame 999999.
std::string numbered(const std::string& file, uint64_t frame) {
  fs::path p(file);
  char num[32];
  std::snprintf(num, sizeof num, "%06llu", static_cast<unsigned long long>(frame));
  return (p.parent_path() / (p.stem().string() + "_" + num + p.extension().string())).string();
}

bool screenshot(Engine& engine, const std::string& file) {
  bool saved = false;
  // Modules are asked in turn until one reports a saved picture; the rest are then skipped.
  engine.forEachModule([&](EngineModule& m) {
    if (!saved) saved = m.saveScreenshot(file);
  });
  if (!saved) log::warn("screenshot: nothing draws frames; ", file, " not written");
  return saved;
}

bool writable(const std::string& file) {
  // Append mode creates a missing file but keeps what an existing one holds, so a run that stops
  // during start-up doesn't empty an earlier trace or recording.
  std::ofstream f(file, std::ios::app);
  return static_cast<bool>(f);
}

}  // namespace

#if defined(__GLIBC__)
constexpr int kMapAllocationsFrom = 256 * 1024;
#endif

// Things that can be checked without the engine come first, so a wrong option or an unreadable
// file ends the run before a window opens.
int runMain(int argc, char** argv, const GameSetup& setup) {
  const auto started = std::chrono::steady_clock::now();
#if defined(__GLIBC__)
  // Decoded and converted pictures (up to 2 MB each) are freed right after upload. With its
  // threshold left to adjust itself, the allocator puts the next ones on the heap, where they
  // leave freed pages behind (about 2.5 MB resident); a fixed threshold keeps them mapped apart
  // and gives them back on free.
  mallopt(M_MMAP_THRESHOLD, kMapAllocationsFrom);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  ParsedOptions parsed = parseOptions(args);
  if (!parsed.options) {
    // Requested help is normal output and goes to stdout; an error with its usage text goes to
    // stderr.
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  RunnerOptions opt = *parsed.options;

  std::vector<ReplayEvent> replay;
  if (!opt.inputFile.empty()) {
    std::string error;
    if (!readReplay(opt.inputFile, replay, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }
  InputTriggers triggers;
  if (!opt.triggersFile.empty()) {
    std::string error;
    if (!triggers.read(opt.triggersFile, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }
  if (!opt.levelFile.empty() && !fs::is_regular_file(opt.levelFile)) {
    std::fprintf(stderr, "tekos-world: cannot read level file '%s'\n", opt.levelFile.c_str());
    return 2;
  }
  for (const std::string* out : {&opt.traceFile, &opt.recordFile}) {
    if (!out->empty() && !writable(*out)) {
      std::fprintf(stderr, "tekos-world: cannot write '%s'\n", out->c_str());
      return 2;
    }
  }
  // A data folder that can't be made or written doesn't stop the game: the preference store says
  // once, in the log and on screen, why progress isn't saved, and keeps trying.
  fs::path dataDir = opt.dataDir.empty() ? Preferences::defaultDataDir() : fs::path(opt.dataDir);

  // SDL reads these variables when it starts its video and audio, so they are set before any
  // module is built. The final 1 replaces a value already in the environment.
  if (opt.headless) {
    // No display and no sound device: the platform's dummy drivers.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  EngineConfig config;
  config.headless = opt.headless;
  config.seed = opt.seed;
  config.dataDir = dataDir;
  Engine engine(config);
  Input& input = engine.addModule(std::make_unique<Input>());
  // Stays null in a headless run and is passed on to the renderer like that. The frame loop uses
  // it only when a window was opened.
  Window* window = nullptr;
  if (!opt.headless) {
    Window::Config wc;
    wc.fullscreen = opt.fullscreen;
    window = &engine.addModule(std::make_unique<Window>(engine, wc));
    if (!window->ok()) {
      std::fprintf(stderr, "tekos-world: cannot open a window (try --headless)\n");
      return 1;
    }
    // Input records by itself only with a window. A headless run writes the key changes gathered
    // in injected instead.
    input.setRecording(!opt.recordFile.empty());
  }
  // Drawing, sound and the interface run headless too (software drawing, the silent sound
  // device), so screenshots, clip lengths and pointer replays behave as in a window.
  engine.addModule(std::make_unique<UiSystem>(engine));
  Renderer::Config rc;
  rc.backend = chooseRenderBackend(opt.renderer, std::getenv(kRendererVariable));
  Renderer& renderer = engine.addModule(std::make_unique<Renderer>(engine, window, rc));
  engine.addModule(std::make_unique<Audio>(engine));

  // Setup runs even when --scene is given, so the scenes it registers can be named there; the
  // option then replaces the name setup returned. With no name from either, an empty scene lets
  // the engine run.
  std::string first = setup ? setup(engine, opt) : std::string();
  if (!opt.scene.empty()) first = opt.scene;
  if (first.empty()) {
    engine.registerScene("Empty", [](Scene&) {});
    first = "Empty";
  }
  if (opt.listTemplates) {
    std::fflush(stdout);
    for (const std::string& name : engine.templateNames()) std::printf("%s\n", name.c_str());
    std::fflush(stdout);
    return 0;
  }
  if (!engine.hasScene(first)) {
    std::fprintf(stderr, "tekos-world: unknown scene '%s'\n%s", first.c_str(), usage().c_str());
    return 2;
  }
  engine.loadSceneNow(first);

  std::ofstream trace;
  // Emptied only now, after the scene name has been checked.
  if (!opt.traceFile.empty()) trace.open(opt.traceFile, std::ios::trunc);

  // 0 means no limit. With --until alone the limit is 60 * 60 * 15 = 54000 frames, so a level that
  // never ends still stops the run.
  uint64_t maxFrames = opt.frames.value_or(0);
  if (!opt.until.empty() && !opt.frames) maxFrames = 60ull * 60 * 15;  // 15 minutes of play
  // A headless run with nothing to end it stops after one frame. With a replay it goes on for 120
  // frames past the last line's frame, 2 seconds at 1/60 s: a last key at frame 300 gives a limit
  // of 420.
  if (opt.headless && !opt.frames && opt.until.empty() && opt.inputFile.empty()) maxFrames = 1;
  if (opt.headless && !opt.frames && opt.until.empty() && !replay.empty())
    maxFrames = replay.back().frame + 120;

  size_t nextReplay = 0;
  // What the replay and the triggers pressed, for --record in headless runs.
  std::vector<ReplayEvent> injected;
  nlohmann::ordered_json lastLine;
  bool haveLastLine = false;
  std::string outcome;
  const std::vector<std::string> stopEvents = untilEvents(opt.until);
  uint64_t frame = 0;
  SystemFrameClock clock;
  FramePacer pacer(clock);
  const double headlessDelta = 1.0 / 60.0;
  for (; !engine.quitRequested(); ++frame) {
    // Tested before the step, so a limit of 3 runs frames 0, 1 and 2.
    if (maxFrames && frame >= maxFrames) break;
    // The <= also lets through a line whose frame has already passed. It is noted in injected with
    // the frame it was really played on.
    while (nextReplay < replay.size() && replay[nextReplay].frame <= frame) {
      input.injectKey(replay[nextReplay].key, replay[nextReplay].down);
      injected.push_back({frame, replay[nextReplay].key, replay[nextReplay].down});
      ++nextReplay;
    }
    // Conditions are tested on the trace of the frame before, since this one hasn't been stepped
    // yet. On the first frame there is none, and null is passed.
    for (const ReplayEvent& e : triggers.due(frame, haveLastLine ? &lastLine : nullptr)) {
      input.injectKey(e.key, e.down);
      injected.push_back(e);
    }
    double delta = headlessDelta;
    if (!opt.headless) {
      // The display's period when its vsync paces the frames, else the target rate's.
      bool byDisplay = renderer.hardware() && pacer.vsyncTrusted();
      // A display at 60 Hz gives about 0.0167 s. The max() keeps a target rate of zero or less
      // from dividing by zero or giving a negative period; it counts as 1 frame per second.
      double period = byDisplay ? 1.0 / window->refreshRate()
                                : 1.0 / std::max(1, engine.time().targetFrameRate);
      delta = pacer.beginFrame(period);
    }
    engine.step(delta);

    bool finished = false;
    // The loop doesn't stop at the first match: when both awaited events fall in one frame, the
    // later one in the list becomes the outcome.
    for (auto& e : engine.frameEvents())
      if (std::find(stopEvents.begin(), stopEvents.end(), e) != stopEvents.end()) {
        outcome = e;
        finished = true;
      }
    // Triggers read their fields from this line, so it is built for them even when no trace file
    // is written.
    if (trace.is_open() || !triggers.empty()) {
      TraceLine line;
      line.set("frame", frame);
      line.set("time", TraceLine::round4(engine.time().time));
      line.set("timeScale", TraceLine::round4(engine.time().timeScale));
      line.set("scene", engine.scene().name());
      // Set to null first, so the field is there even if no trace writer fills it.
      line.set("level", nullptr);
      for (auto& w : engine.traceWriters()) w(line);
      line.set("events", engine.frameEvents());
      // Works out whether the loop will end after this frame, using the same limit as the test at
      // its top: with a limit of 3, frame 2 is the last. Only that line gets an outcome, and only
      // with --until.
      bool lastFrame = finished || (maxFrames && frame + 1 >= maxFrames) || engine.quitRequested();
      if (lastFrame && !opt.until.empty()) line.set("outcome", finished ? outcome : "none");
      if (trace.is_open()) trace << line.data.dump() << '\n';
      // Moved out after the line has been written to the file; the triggers see it at the start of
      // the next frame.
      lastLine = std::move(line.data);
      haveLastLine = true;
    }
    // With N = 10 this saves frames 0, 10, 20 and so on. The single picture after the loop is then
    // left out.
    if (opt.screenshotEvery > 0 && frame % static_cast<uint64_t>(opt.screenshotEvery) == 0)
      screenshot(engine, numbered(opt.screenshotFile, frame));
    if (finished) {
      ++frame;
      break;
    }
    if (!opt.headless) {
      if (renderer.presentCount() == 1 && renderer.presentedLastFrame()) {
        // How long a player waits for the first picture.
        auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
        log::info("first frame shown ", static_cast<int>(ms.count()), " ms after start");
      }
      pacer.endFrame(renderer.presentWaitedForDisplay());
    }
  }
  if (!opt.screenshotFile.empty() && opt.screenshotEvery == 0)
    screenshot(engine, opt.screenshotFile);
  // Both sources write the '<frame> <key> down|up' form that readReplay() takes, so a recording
  // can be given back with --input.
  if (!opt.recordFile.empty()) {
    std::ofstream rec(opt.recordFile, std::ios::trunc);
    rec << "# recorded input: <frame> <key> down|up\n";
    for (auto& l : input.recorded()) rec << l << '\n';
    if (opt.headless)
      for (const ReplayEvent& e : injected)
        rec << e.frame << ' ' << keyName(e.key) << ' ' << (e.down ? "down" : "up") << '\n';
  }
  engine.quit();
  // This last save runs on the main thread and waits for the disk. Its result doesn't change the
  // exit code.
  engine.prefs().writeIfDirty();
  // Reached when the frame limit or a quit came before the awaited event; the 1 lets a calling
  // script tell this from success.
  if (!opt.until.empty() && outcome.empty()) {
    log::warn("the run ended without '", opt.until, "'");
    return 1;
  }
  return 0;
}

}  // namespace engine
