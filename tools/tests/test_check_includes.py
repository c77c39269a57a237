"""The include check on small trees: what it accepts and each kind of include it refuses."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import check_includes  # noqa: E402

CMAKE = """
teko_folder_library(platform
  PUBLIC_LINKS nlohmann_json::nlohmann_json
  PRIVATE_LINKS SDL2::SDL2 box2d::box2d)
teko_folder_library(core USES platform PRIVATE_LINKS ZLIB::ZLIB)
teko_folder_library(enemies USES core platform)
teko_folder_library(objects USES core platform)
teko_folder_library(player USES objects enemies core platform)
"""


class CheckIncludesTest(unittest.TestCase):
    def tree(self, files):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        root = pathlib.Path(tmp.name)
        (root / "CMakeLists.txt").write_text(CMAKE)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        return root

    def test_reads_the_allowed_folders_from_the_library_declarations(self):
        uses = check_includes.allowed_uses(CMAKE)
        self.assertEqual(uses["platform"], {"platform"})
        self.assertEqual(uses["core"], {"core", "platform"})
        self.assertEqual(uses["player"], {"player", "objects", "enemies", "core", "platform"})

    def test_includes_down_the_graph_and_of_outside_libraries_pass(self):
        root = self.tree({
            "platform/Engine.cpp": '#include <SDL.h>\n#include <box2d/box2d.h>\n',
            "core/Game.cpp": '#include "core/Game.h"\n#include "platform/Engine.h"\n#include <vector>\n',
            "player/Hero.cpp": '#include "enemies/Enemy.h"\n#include "objects/Coin.h"\n',
        })
        self.assertEqual(check_includes.check(root), [])

    def test_each_forbidden_include_is_one_line_naming_file_and_line(self):
        cases = [
            ("core/Up.cpp", '#include "player/Hero.h"\n', "core/Up.cpp:1: core includes player/Hero.h"),
            ("enemies/Side.h", '// x\n#include "objects/Coin.h"\n', "enemies/Side.h:2: enemies includes objects/Coin.h"),
            ("core/Sdl.cpp", '#include <SDL.h>\n', "core/Sdl.cpp:1: core includes SDL.h"),
            ("objects/B2.cpp", '#  include <box2d/box2d.h>\n', "objects/B2.cpp:1: objects includes box2d/box2d.h"),
            ("core/Out.cpp", '#include "../player/Hero.h"\n', "core/Out.cpp:1: core includes ../player/Hero.h"),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                faults = check_includes.check(self.tree({name: text}))
                self.assertEqual(len(faults), 1, faults)
                self.assertTrue(faults[0].startswith(expected), faults[0])

    def test_main_fails_on_a_fault(self):
        root = self.tree({"core/Up.cpp": '#include "player/Hero.h"\n'})
        self.assertEqual(check_includes.main(["check_includes.py", str(root)]), 1)
        self.assertEqual(check_includes.main(["check_includes.py", str(self.tree({}))]), 0)


if __name__ == "__main__":
    unittest.main()
