"""Writes docs/art.md from art_template.md and the generators' own tables,
so the document always matches the assets."""
import json
import math
import multiprocessing
import os
import subprocess
import tempfile
import wave
from array import array

import pal
import tiles
import sounds
import music


def table(header, rows):
    out = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    for r in rows:
        out.append("| " + " | ".join(str(c) for c in r) + " |")
    return "\n".join(out)


def levels(path):
    """(integrated LUFS, true peak dBTP) of a WAV, or of an OGG as the game decodes it."""
    import synth
    with tempfile.TemporaryDirectory() as tmp:
        if path.endswith(".ogg"):
            wav = os.path.join(tmp, "decoded.wav")
            subprocess.run(["oggdec", "-Q", "-b", "16", "-o", wav, path], check=True)
            path = wav
        with wave.open(path) as w:
            rate = w.getframerate()
            pcm = array("h")
            pcm.frombytes(w.readframes(w.getnframes()))
    x = array("f", (v / 32768.0 for v in pcm))
    top = max(synth.peaks(x), default=0.0)
    return synth.loudness(x, rate), (20 * math.log10(top) if top > 0 else -200.0)


def build(root):
    tpl = open(os.path.join(os.path.dirname(__file__), "art_template.md")).read()
    assets = os.path.join(root, "assets")
    pal_rows = [(n, "`#%02x%02x%02x`" % c[:3]) for n, c in pal.P.items()]
    themes = tiles.load_themes()
    theme_rows = [(t, "%d" % i, themes[t]["topStyle"], themes[t]["fillStyle"], music.THEME_MUSIC[t])
                  for i, t in enumerate(tiles.THEMES)]
    tile_rows = [(i, "`%s`" % n, c) for i, (n, c) in enumerate(tiles.LAYOUT)]
    snd_files = [os.path.join(assets, "sounds", name + ".wav") for name, _, _ in sounds.SOUNDS + sounds.EXTRA]
    mus_files = [os.path.join(assets, "music", p + ".ogg") for p in music.PIECES]
    have = [p for p in snd_files + mus_files if os.path.exists(p)]
    with multiprocessing.Pool(max(1, min(8, os.cpu_count() or 1))) as pool:
        measured = dict(zip(have, pool.map(levels, have)))

    def level_cells(p):
        if p not in measured:
            return ("", "")
        lufs, tp = measured[p]
        return ("%.1f" % lufs, "%.1f" % tp)
    snd_rows = []
    for (name, op, _), p in zip(sounds.SOUNDS + sounds.EXTRA, snd_files):
        secs = ""
        if os.path.exists(p):
            with wave.open(p) as w:
                secs = "%.2f" % (w.getnframes() / w.getframerate())
        snd_rows.append(("`%s.wav`" % name, "`%s`" % op, secs, sounds.category(name)) + level_cells(p))
    uses = {}
    for t, p in music.THEME_MUSIC.items():
        uses.setdefault(p, []).append(t)
    for c, p in music.SITUATION_MUSIC.items():
        uses.setdefault(p, []).append("`%s`" % c)
    mus_rows = []
    star_len = "?"
    for p in music.PIECES:
        song = music.parse(os.path.join(pal.SRC, "music", p + ".txt"))
        secs = sum(song.sections[n]["bars"] for n in song.order) * 16 * 60.0 / song.tempo / 4.0
        if p == "star":
            star_len = "%.2f" % secs
        mus_rows.append(("`%s.ogg`" % p, "%.1f" % secs, "%g" % song.tempo, ", ".join(uses.get(p, [])))
                        + level_cells(os.path.join(assets, "music", p + ".ogg")))
    groups = []
    for g in ("heroes", "enemies", "items", "blocks", "devices", "effects", "ui"):
        p = os.path.join(assets, "sprites", g + ".json")
        if os.path.exists(p):
            d = json.load(open(p))
            groups.append(("`%s`" % g, len(d["sprites"])))
    text = (tpl.replace("{{PALETTE}}", table(["name", "colour"], pal_rows))
            .replace("{{THEMES}}", table(["theme", "LevelType", "surface", "fill", "music"], theme_rows))
            .replace("{{TILES}}", table(["id", "name", "collision"], tile_rows))
            .replace("{{SOUNDS}}", table(["file", "played by", "seconds", "category", "LUFS", "dBTP"], snd_rows))
            .replace("{{MUSIC}}", table(["file", "seconds", "tempo", "plays for", "LUFS", "dBTP"], mus_rows))
            .replace("{{STAR_LEN}}", star_len)
            .replace("{{GROUPS}}", table(["group", "sprites"], groups)))
    os.makedirs(os.path.join(root, "docs"), exist_ok=True)
    with open(os.path.join(root, "docs", "art.md"), "w") as f:
        f.write(text)
