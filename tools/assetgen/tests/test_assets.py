"""Checks of the committed assets against what the game's code relies on.

Run: python3 -m unittest discover -s tools/assetgen/tests
"""
import glob
import json
import os
import re
import struct
import sys
import tempfile
import unittest
import wave
from array import array

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import pal  # noqa: E402
from img import read_png  # noqa: E402

ROOT = pal.ROOT
A = os.path.join(ROOT, "assets")
THEMES = ["Castle_World", "Dungeon_World", "Underwater_World"] + ["World_%d" % i for i in range(1, 13)]
COLLISIONS = {"none", "solid", "oneway", "slope45_up", "slope45_down", "slope22_up_low", "slope22_up_high",
              "slope22_down_high", "slope22_down_low", "ladder", "water", "lava", "spikes"}

# The music manager's catalogue: one clip field per effect operation.
MANAGER_CLIPS = [
    "coinClip", "enemyStompClip", "jumpNormalClip", "jumpWaterClip", "pushButtonClip", "gratingsOpenClip",
    "hitBlockClip", "destroyBlockClip", "mushroomAppearClip", "punchingGloveClip", "fireworkClip", "portalClip",
    "randomRewardSwitchClip", "randomRewardGetClip", "treasureBoxClip", "boss9Sound", "playerGrowupClip",
    "shotClip", "enemyDeadClip", "playerDecreaseLifeClip", "enterPipeClip", "iceBlockClip", "runningTimeClip",
    "trampoline1Clip", "trampoline2Clip", "queenClip", "slidingEnemyBounceClip", "baloonClip", "enemyStoneClip",
    "explosionClip", "fallingBlockClip", "checkpointClip", "flyingFishClip", "ghostClip", "magnetCollected",
    "gameOverClip", "flagDownClip", "levelClearClip", "highscoreClip",
]


def load_json(path):
    with open(path) as f:
        return json.load(f)


def tile(img, i, cols=16, t=32):
    return img.sub((i % cols) * t, (i // cols) * t, t, t)


def opaque_count(img):
    return sum(1 for y in range(img.h) for x in range(img.w) if img.alpha(x, y))


def top_opaque(img, x):
    for y in range(img.h):
        if img.alpha(x, y):
            return y
    return None


class TileSets(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.layout = load_json(os.path.join(A, "tiles", "layout.json"))
        cls.tiles = cls.layout["tiles"]
        cls.images = {t: read_png(os.path.join(A, "tiles", t + ".png")) for t in THEMES}

    def test_layout_is_well_formed(self):
        self.assertEqual((self.layout["tileWidth"], self.layout["tileHeight"], self.layout["columns"]), (32, 32, 16))
        self.assertEqual([t["id"] for t in self.tiles], list(range(len(self.tiles))))
        names = [t["name"] for t in self.tiles]
        self.assertEqual(len(names), len(set(names)), "tile names must be unique")
        for t in self.tiles:
            self.assertIn(t["collision"], COLLISIONS, t)
        # every kind of collision the tile maps need is present at least once
        self.assertEqual({t["collision"] for t in self.tiles}, COLLISIONS)

    def test_every_theme_has_the_same_grid(self):
        sizes = {(im.w, im.h) for im in self.images.values()}
        self.assertEqual(len(sizes), 1, sizes)
        w, h = sizes.pop()
        self.assertEqual(w, 16 * 32)
        self.assertGreaterEqual((h // 32) * 16, len(self.tiles))

    def test_tiled_tilesets_match_layout_and_image(self):
        for theme, im in self.images.items():
            d = load_json(os.path.join(A, "tiles", theme + ".tsj"))
            self.assertEqual(d["type"], "tileset")
            self.assertEqual(d["image"], theme + ".png")
            self.assertEqual((d["imagewidth"], d["imageheight"]), (im.w, im.h))
            self.assertEqual((d["tilewidth"], d["tileheight"], d["columns"], d["margin"], d["spacing"]), (32, 32, 16, 0, 0))
            self.assertEqual(d["tilecount"], (im.w // 32) * (im.h // 32))
            got = {t["id"]: {p["name"]: p["value"] for p in t["properties"]} for t in d["tiles"]}
            for t in self.tiles:
                self.assertEqual(got[t["id"]]["collision"], t["collision"], (theme, t))

    def test_tiles_are_drawn_where_they_collide(self):
        for theme, im in self.images.items():
            for t in self.tiles:
                img = tile(im, t["id"])
                n = opaque_count(img)
                self.assertGreater(n, 20, "%s tile %s is (almost) empty" % (theme, t["name"]))
                if t["collision"] == "solid":
                    self.assertGreater(n, 32 * 32 * 0.4, "%s: solid %s" % (theme, t["name"]))
                if t["collision"] == "oneway":
                    top = sum(1 for x in range(32) if any(img.alpha(x, y) for y in range(3)))
                    self.assertGreater(top, 24, "%s: one-way %s has no walkable top" % (theme, t["name"]))

    def test_slope_surfaces_follow_their_collision(self):
        expect = {
            "slope45_up": lambda x: 31 - x, "slope45_down": lambda x: x,
            "slope22_up_low": lambda x: 31 - x / 2.0, "slope22_up_high": lambda x: 15 - x / 2.0,
            "slope22_down_high": lambda x: x / 2.0, "slope22_down_low": lambda x: 16 + x / 2.0,
        }
        for theme, im in self.images.items():
            for t in self.tiles:
                if t["collision"] in expect:
                    img = tile(im, t["id"])
                    for x in range(2, 30):
                        y = top_opaque(img, x)
                        self.assertIsNotNone(y)
                        self.assertLessEqual(abs(y - expect[t["collision"]](x)), 2.0,
                                             "%s %s column %d starts at %d" % (theme, t["name"], x, y))

    def test_themes_look_different(self):
        # the same ground tile must not be identical in two themes
        i = [t["id"] for t in self.tiles if t["name"] == "ground_top"][0]
        seen = {}
        for theme, im in self.images.items():
            key = bytes(b for row in tile(im, i).px for b in row)
            self.assertNotIn(key, seen, "%s and %s share the ground look" % (theme, seen.get(key)))
            seen[key] = theme


class Palette(unittest.TestCase):
    def test_every_pixel_uses_the_palette(self):
        allowed = {bytes(c[:3]) for c in pal.P.values()}
        files = (glob.glob(os.path.join(A, "tiles", "*.png")) + glob.glob(os.path.join(A, "sprites", "*.png"))
                 + glob.glob(os.path.join(A, "sprites", "backgrounds", "*.png")) + glob.glob(os.path.join(A, "ui", "*.png")))
        self.assertGreater(len(files), 40)
        for f in files:
            im = read_png(f)
            bad = set()
            for row in im.px:
                b = bytes(row)
                for i in range(0, len(b), 4):
                    if b[i + 3] and b[i:i + 3] not in allowed:
                        bad.add(b[i:i + 3].hex())
            self.assertFalse(bad, "%s uses colours outside the palette: %s" % (os.path.relpath(f, ROOT), sorted(bad)[:5]))


GROUPS = ["heroes", "enemies", "items", "blocks", "devices", "effects", "ui"]


class SpriteTables(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tables = {g: load_json(os.path.join(A, "sprites", g + ".json")) for g in GROUPS}
        cls.atlases = {g: read_png(os.path.join(A, "sprites", g + ".png")) for g in GROUPS}

    def test_rects_fit_do_not_overlap_and_are_drawn(self):
        for g, d in self.tables.items():
            im = self.atlases[g]
            self.assertEqual(d["image"], g + ".png")
            self.assertEqual(d["pixelsPerUnit"], 16)
            rects = []
            for name, s in d["sprites"].items():
                x, y, w, h = s["x"], s["y"], s["w"], s["h"]
                self.assertTrue(0 <= x and 0 <= y and x + w <= im.w and y + h <= im.h, (g, name))
                px, py = s["pivot"]
                self.assertTrue(0 <= px <= 1 and 0 <= py <= 1, (g, name))
                self.assertGreater(opaque_count(im.sub(x, y, w, h)), 0, "%s/%s is empty" % (g, name))
                if "border" in s:
                    l_, b_, r_, t_ = s["border"]
                    self.assertTrue(l_ + r_ < w and b_ + t_ < h, (g, name))
                rects.append((x, y, x + w, y + h, name))
            rects.sort()
            for i, a in enumerate(rects):
                for b in rects[i + 1:]:
                    if b[0] >= a[2]:
                        break
                    self.assertFalse(a[1] < b[3] and b[1] < a[3], "%s: %s overlaps %s" % (g, a[4], b[4]))

    def test_animation_frames_are_numbered_from_zero_and_share_a_size(self):
        for g, d in self.tables.items():
            anims = {}
            for name, s in d["sprites"].items():
                m = re.match(r"(.+)_(\d+)$", name)
                if m:
                    anims.setdefault(m.group(1), {})[int(m.group(2))] = (s["w"], s["h"], tuple(s["pivot"]))
            for base, frames in anims.items():
                self.assertEqual(sorted(frames), list(range(len(frames))), "%s/%s frames have gaps" % (g, base))
                self.assertEqual(len(set(frames.values())), 1, "%s/%s frames differ in size or pivot" % (g, base))

    def test_heroes_have_all_frame_sets(self):
        names = set(self.tables["heroes"]["sprites"])
        minimum = {"idle": 1, "jump": 1, "squat": 1, "shot": 1, "die": 1, "walk": 3, "swim": 2, "climb": 2}
        for hero in ("teko", "zerer", "davi", "vaz"):
            for build in ("small", "big"):
                for kind, n in minimum.items():
                    for i in range(n):
                        self.assertIn("%s_%s_%s_%d" % (hero, build, kind, i), names)

    def test_hero_sizes_and_ground_contact(self):
        d = self.tables["heroes"]["sprites"]
        im = self.atlases["heroes"]
        for name, s in d.items():
            hero, build, kind = name.split("_")[:3]
            spr = im.sub(s["x"], s["y"], s["w"], s["h"])
            x0, y0, x1, y1 = spr.bbox()
            height = y1 - y0
            if kind in ("idle", "walk", "shot"):
                lo, hi = (26, 32) if build == "small" else (40, 47)
                self.assertTrue(lo <= height <= hi, "%s is %d px tall" % (name, height))
                self.assertEqual(y1, s["h"], "%s does not stand on the bottom edge" % name)
            self.assertEqual(s["pivot"], [0.5, 0.0], name)

    def test_heroes_are_different_from_each_other(self):
        d = self.tables["heroes"]["sprites"]
        im = self.atlases["heroes"]
        pics = {}
        for hero in ("teko", "zerer", "davi", "vaz"):
            s = d[hero + "_small_idle_0"]
            pics[hero] = bytes(b for row in im.sub(s["x"], s["y"], s["w"], s["h"]).px for b in row)
        self.assertEqual(len(set(pics.values())), 4)

    def test_named_objects_exist(self):
        need = {
            "items": ["coin_0", "coin_3", "diamond_0", "mushroom", "flower_0", "star_0", "magnet", "dynamite", "weight",
                      "time", "bullets", "baloon_0", "treasure_box_closed", "treasure_box_open", "fairy_queen_0"],
            "blocks": ["block_bonus_0", "block_bonus_empty", "block_bonus_hidden", "exploding_obstacle"]
                      + ["%s_destroy_block_%s" % (t, k) for k in ("normal", "bonus", "destroyed") for t in THEMES]
                      + ["%s_stand_destroy_block_3" % t for t in THEMES],
            "devices": ["push_button_0", "trampoline_0", "portal_0", "checkpoint_off", "checkpoint_on", "finish_flag_0",
                        "finish_flag_pole", "castle", "grating", "rope_piece", "bonus_enter"]
                       + [t + "_ladder" for t in THEMES],
            "effects": ["bullet_0", "bullet_explosion_0", "dust_puff_0", "splash_0", "bubble_small", "sparkle_0",
                        "firework_red_0", "player_shield_0"],
            "enemies": ["walker_walk_0", "walker_die_0", "shell_walker_slide_0", "bee_walk_0", "bird_walk_0",
                        "cactus_walk_0", "fireball_walk_0", "fish_walk_0", "flying_fish_walk_0", "frog_jump_0",
                        "ghost_walk_0", "crawler_walk_0", "mole_fade_in_0", "mole_idle", "octopus_spr1",
                        "octopus_spr2", "sea_bomb_walk_0", "spider_walk_0", "spider_web", "cannon_shot_0",
                        "cannon_ball", "stone", "seed_plant_shot_0", "seed_plant_seed", "saw_0",
                        "electric_barrier_0", "fire_jet_0", "falling_block", "falling_block_landed",
                        "chain_ball", "rolling_stone_0", "punching_glove_0", "round_knife", "knife_gate_blade",
                        "boss_walk_0", "boss2_walk_0", "boss6_walk_0", "boss9_walk_0", "boss7_bullet_0",
                        "boss8_bullet_0"],
            "ui": ["window_frame", "button_rest", "button_pressed", "button_disabled", "dpad_normal", "dpad_left",
                   "dpad_right", "dpad_up", "dpad_down", "button_a_rest", "button_a_pressed", "button_b_rest",
                   "button_b_pressed", "button_up_rest", "button_up_pressed", "button_down_rest",
                   "button_down_pressed", "icon_coin", "icon_bullet", "icon_star_lit", "icon_star_unlit",
                   "icon_lock", "icon_sound_on", "icon_sound_off", "icon_pause", "icon_store", "level_button",
                   "level_badge_1_star", "level_badge_2_stars", "level_badge_3_stars", "level_castle", "wheel", "wheel_pointer_0"],
        }
        for g, names in need.items():
            for n in names:
                self.assertIn(n, self.tables[g]["sprites"], "%s/%s missing" % (g, n))


class Backgrounds(unittest.TestCase):
    def seam_ok(self, im):
        def coldiff(a, b):
            return sum(1 for y in range(im.h) if im.get(a, y) != im.get(b, y))
        # columns 4 apart share the dither phase, so only shapes make them differ;
        # the pairs across the wrap must not differ more than any pair inside
        inner = [coldiff(x, x + 4) for x in range(0, im.w - 4, 2)]
        across = [coldiff(im.w - 4 + k, k) for k in range(4)]
        return max(across) <= 1.15 * max(inner)

    def test_pairs_exist_tile_horizontally_and_layer_correctly(self):
        for t in THEMES:
            back = read_png(os.path.join(A, "sprites", "backgrounds", t + "_back.png"))
            front = read_png(os.path.join(A, "sprites", "backgrounds", t + "_front.png"))
            self.assertIn((back.w, back.h), ((640, 360), (1280, 360)), t)
            self.assertEqual(front.w, 640, t)
            self.assertTrue(all(back.alpha(x, y) == 255 for y in range(0, 360, 9) for x in range(0, back.w, 9)), t)
            self.assertTrue(any(front.alpha(x, 0) == 0 for x in range(640)), "%s front hides the whole sky" % t)
            self.assertTrue(self.seam_ok(back), "%s back has a seam" % t)
            self.assertTrue(self.seam_ok(front), "%s front has a seam" % t)

    def test_the_game_repeats_each_whole_layer(self):
        # the game draws a layer through its one-sprite table: a table narrower than the
        # picture repeats only a part of it
        for t in THEMES:
            for part in ("_back", "_front"):
                im = read_png(os.path.join(A, "sprites", "backgrounds", t + part + ".png"))
                d = load_json(os.path.join(A, "sprites", "backgrounds_%s%s.json" % (t, part)))
                self.assertEqual(d["image"], "backgrounds/%s%s.png" % (t, part))
                s = d["sprites"][t + part]
                self.assertEqual((s["x"], s["y"], s["w"], s["h"]), (0, 0, im.w, im.h), t + part)

    def test_a_view_never_shows_two_suns_or_moons(self):
        import backgrounds as bg
        from img import circle
        view = bg.VIEW_W
        bodies = {"sun": (circle(480, 70, 26) - circle(480, 70, 22), pal.P["yellow2"]),
                  "moon": (circle(500, 70, 22) - circle(510, 62, 18), pal.P["yellow2"])}
        looks = bg.load()
        checked = 0
        for t, look in looks.items():
            for body in [e for e in look["extras"] if e in bodies]:
                mask, colour = bodies[body]
                im = read_png(os.path.join(A, "sprites", "backgrounds", t + "_back.png"))
                period = load_json(os.path.join(A, "sprites", "backgrounds_%s_back.json" % t))["sprites"][t + "_back"]["w"]
                xs = [x for x, _ in mask]
                width = max(xs) - min(xs) + 1
                found = []  # first offsets of runs of matching offsets (a match one pixel off is the same body)
                ring = [(x, y) for (x, y) in mask if y == 70 or x in (480, 500)]  # a cheap first look
                for dx in range(-480, period - 480):
                    if not any(im.get((x + dx) % period, y)[:3] == tuple(colour[:3]) for (x, y) in ring):
                        continue
                    hit = sum(1 for (x, y) in mask if im.get((x + dx) % period, y)[:3] == tuple(colour[:3]))
                    if hit >= 0.6 * len(mask):  # clouds pass in front of some
                        if not found or found[-1][1] != dx - 1:
                            found.append([dx, dx])
                        found[-1][1] = dx
                self.assertEqual(len(found), 1, "%s: the %s shows at %s in one period of the layer" % (t, body, found))
                # copies of the layer sit one period apart: two bodies fit in the view unless the
                # period leaves a whole view between them
                self.assertGreaterEqual(period - width, view, "%s: a view can show two %ss" % (t, body))
                checked += 1
        self.assertGreater(checked, 3)


def wav_samples(path):
    with wave.open(path) as w:
        params = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        data = array("h")
        data.frombytes(w.readframes(w.getnframes()))
        if sys.byteorder == "big":
            data.byteswap()
    return params, data


class Sounds(unittest.TestCase):
    def test_every_catalogue_clip_and_the_click_exist(self):
        for name in MANAGER_CLIPS + ["button_click"]:
            self.assertTrue(os.path.exists(os.path.join(A, "sounds", name + ".wav")), name)

    def test_clips_are_short_mono_at_the_device_rate_and_without_clicks(self):
        for f in glob.glob(os.path.join(A, "sounds", "*.wav")):
            (ch, width, rate), s = wav_samples(f)
            name = os.path.basename(f)
            # the device's own rate: the mixer converts nothing on load
            self.assertEqual((ch, width, rate), (1, 2, 44100), name)
            secs = len(s) / rate
            self.assertTrue(0.05 <= secs <= 2.0, "%s lasts %.2f s" % (name, secs))
            self.assertLess(abs(s[0]), 300, name)
            self.assertLess(abs(s[-1]), 300, name)
            # the tail fades out instead of stopping mid-wave
            self.assertLess(max(abs(v) for v in s[-40:]), 0.05 * 32768, name)


# integrated loudness (LUFS) the effects of each category are held to, within +-2 LU
EFFECT_TARGETS = {"interface": -18.0, "action": -12.0, "reward": -14.0}
MUSIC_TARGET = -16.0


class SoundLevels(unittest.TestCase):
    """Every effect as a meter reads it: no DC, no overs after resampling or in the DAC,
    loudness by category, audible on small speakers, and no two effects alike."""

    @classmethod
    def setUpClass(cls):
        import measure
        cls.clips = {}
        for f in sorted(glob.glob(os.path.join(A, "sounds", "*.wav"))):
            rate, _, x = measure.read_wav(f)
            cls.clips[os.path.basename(f)[:-4]] = (rate, x)

    def test_every_clip_has_a_category(self):
        import sounds
        for name, _, _ in sounds.SOUNDS + sounds.EXTRA:
            self.assertIn(sounds.category(name), EFFECT_TARGETS, name)

    def test_dc_true_peak_and_loudness(self):
        import measure
        import sounds
        for name, (rate, x) in self.clips.items():
            self.assertLessEqual(abs(measure.dc(x)), 0.005, "%s sits %.2f %% off zero" % (name, 100 * measure.dc(x)))
            tp = measure.true_peak(x)
            self.assertLessEqual(tp, -1.0, "%s peaks at %.2f dBTP" % (name, tp))
            target = EFFECT_TARGETS[sounds.category(name)]
            lufs = measure.integrated_loudness(x, rate)
            self.assertLessEqual(abs(lufs - target), 2.0, "%s: %.1f LUFS, its category wants %.0f" % (name, lufs, target))

    def test_thuds_reach_small_speakers(self):
        import measure
        for name, (rate, x) in self.clips.items():
            low = measure.low_energy_share(x, rate)
            self.assertLessEqual(low, 0.8, "%s has %.0f %% of its energy under 200 Hz" % (name, 100 * low))

    def test_no_two_effects_sound_alike(self):
        import measure
        specs = {n: measure.spectrogram(x, r) for n, (r, x) in self.clips.items()}
        names = sorted(specs)
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                c = measure.correlation(specs[a], specs[b])
                self.assertLessEqual(c, 0.85, "%s and %s are near-duplicates (%.2f)" % (a, b, c))


def measure_piece(path):
    import measure
    rate, ch, x = measure.decode_ogg(path)
    seam, ordinary = measure.seam_step(x)
    return {"dc": measure.dc(x), "tp": measure.true_peak(x), "lufs": measure.integrated_loudness(x, rate),
            "seam": seam, "ordinary": ordinary, "holes": measure.holes(x, rate),
            "top": 1.0 - measure.low_energy_share(x, rate, 2000.0, hop=4 * measure.FRAME)}


class MusicLevels(unittest.TestCase):
    """The pieces as decoded by the game: one loudness, no overs, no DC, seamless loops, no holes."""

    @classmethod
    def setUpClass(cls):
        import multiprocessing
        paths = [os.path.join(A, "music", p + ".ogg") for p in Music.PIECES]
        with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:
            cls.m = dict(zip(Music.PIECES, pool.map(measure_piece, paths)))

    def test_loudness_true_peak_and_dc(self):
        for p, m in self.m.items():
            self.assertLessEqual(abs(m["lufs"] - MUSIC_TARGET), 1.0, "%s: %.2f LUFS" % (p, m["lufs"]))
            self.assertLessEqual(m["tp"], -1.0, "%s peaks at %.2f dBTP" % (p, m["tp"]))
            self.assertLessEqual(abs(m["dc"]), 0.005, "%s sits %.2f %% off zero" % (p, 100 * m["dc"]))

    def test_loops_wrap_without_a_step(self):
        for p, m in self.m.items():
            self.assertLessEqual(m["seam"], m["ordinary"], "%s jumps by %.4f at the wrap" % (p, m["seam"]))

    def test_airy_pieces_have_a_top_end(self):
        # bells and cymbals over 2 kHz: without them the sky and water pieces sound dull
        for p in ("clouds", "water", "level_frost"):
            self.assertGreaterEqual(self.m[p]["top"], 0.005, "%s: %.2f %% of its energy over 2 kHz" % (p, 100 * self.m[p]["top"]))

    def test_no_piece_falls_into_holes(self):
        # 50 ms or more at 20 dB under the piece's median level is heard as the music stopping
        for p, m in self.m.items():
            self.assertEqual(m["holes"], [], "%s drops out at (s, ms) %s" % (p, m["holes"][:5]))


def ogg_info(path):
    """(channels, rate, samples) from the Vorbis id header and the last page's granule position."""
    data = open(path, "rb").read()
    i = data.index(b"\x01vorbis")
    channels = data[i + 11]
    rate = struct.unpack("<I", data[i + 12:i + 16])[0]
    last = data.rindex(b"OggS")
    granule = struct.unpack("<q", data[last + 6:last + 14])[0]
    return channels, rate, granule


class Music(unittest.TestCase):
    PIECES = ["level_meadow", "level_desert", "level_frost", "level_dusk", "clouds", "underground", "water",
              "castle", "boss", "star", "menu"]

    def test_pieces_lengths_and_sizes(self):
        for p in self.PIECES:
            path = os.path.join(A, "music", p + ".ogg")
            self.assertTrue(os.path.exists(path), p)
            ch, rate, n = ogg_info(path)
            secs = n / rate
            self.assertEqual(ch, 1, p)
            if p == "star":
                self.assertTrue(10.0 <= secs <= 12.0, "star lasts %.2f s" % secs)
            else:
                self.assertTrue(30.0 <= secs <= 90.0, "%s lasts %.2f s" % (p, secs))
            self.assertLess(os.path.getsize(path), 1024 * 1024, p)

    def test_every_theme_and_clip_has_existing_music(self):
        d = load_json(os.path.join(A, "music", "music.json"))
        self.assertEqual(set(d["themes"]), set(THEMES))
        for piece in list(d["themes"].values()) + list(d["clips"].values()):
            self.assertTrue(os.path.exists(os.path.join(A, "music", piece + ".ogg")), piece)
        for clip in ("CloudsMusic", "UndergroundMusic", "WaterMusic", "CastleMusic", "BossMusic", "StarMusic"):
            self.assertIn(clip, d["clips"])


class Sequencer(unittest.TestCase):
    def write(self, text):
        fd, path = tempfile.mkstemp(suffix=".txt")
        with os.fdopen(fd, "w") as f:
            f.write(text)
        self.addCleanup(os.remove, path)
        return path

    def test_loop_wraps_tails_to_the_start(self):
        import music
        from synth import RATE
        # one bar; a long note starting on the last step must sound at the very start of the loop
        song = music.parse(self.write("tempo 120\nvoice lead sine vol=0.5 release=0.3\n"
                                      "section A bars=1\nlead: .:15 a4\nend\nsong: A\n"))
        buf, secs = music.render_song(song)
        self.assertAlmostEqual(secs, 2.0)
        self.assertEqual(len(buf), int(2.0 * RATE))
        head = max(abs(v) for v in buf[:int(0.05 * RATE)])
        middle = max(abs(v) for v in buf[int(0.5 * RATE):int(1.5 * RATE)])
        self.assertGreater(head, 0.05)
        self.assertEqual(middle, 0.0)

    def test_lines_that_do_not_fill_a_section_are_rejected(self):
        import music
        song = music.parse(self.write("tempo 120\nvoice lead sine\nsection A bars=1\nlead: a4:5\nend\nsong: A\n"))
        with self.assertRaises(ValueError):
            music.render_song(song)

    def test_chords_and_sharps(self):
        import music
        self.assertEqual(music.chord_notes("F#m7", 3), [54, 57, 61, 64])
        self.assertEqual(music.chord_notes("Bb", 2), [46, 50, 53])
        song = music.parse(self.write("tempo 100\nvoice lead square\nsection A bars=1\nlead: c#5:8 eb5:8 # comment\nend\nsong: A\n"))
        self.assertEqual(music.expand(song.sections["A"]["lines"]["lead"])[0], "c#5")
        self.assertEqual(len(music.expand(song.sections["A"]["lines"]["lead"])), 16)


class UpToDate(unittest.TestCase):
    """The committed files are what the generators make now (and they make it deterministically)."""

    def test_tiles_heroes_and_sounds_regenerate_identically(self):
        import tiles
        import sounds
        with tempfile.TemporaryDirectory() as tmp:
            themes = tiles.load_themes()
            for t in ("World_1", "Castle_World"):
                tiles.build_theme((t, themes[t], tmp))
                for ext in (".png", ".tsj"):
                    with open(os.path.join(tmp, t + ext), "rb") as a, open(os.path.join(A, "tiles", t + ext), "rb") as b:
                        self.assertEqual(a.read(), b.read(), t + ext + " is out of date: run build_all.py")
            import atlas
            import heroes
            atlas.write_atlas("heroes", heroes.hero_sprites(), tmp)
            for ext in (".png", ".json"):
                with open(os.path.join(tmp, "heroes" + ext), "rb") as a, open(os.path.join(A, "sprites", "heroes" + ext), "rb") as b:
                    self.assertEqual(a.read(), b.read(), "heroes" + ext + " is out of date")
            for n in ("coinClip", "levelClearClip"):
                sounds.render((n, tmp))
                with open(os.path.join(tmp, n + ".wav"), "rb") as a, open(os.path.join(A, "sounds", n + ".wav"), "rb") as b:
                    self.assertEqual(a.read(), b.read(), n + " is out of date")


if __name__ == "__main__":
    unittest.main()
