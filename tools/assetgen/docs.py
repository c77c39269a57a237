"""Writes docs/art.md from art_template.md and the generators' own tables,
so the document always matches the assets."""
import json
import os
import wave

import pal
import tiles
import sounds
import music


def table(header, rows):
    out = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    for r in rows:
        out.append("| " + " | ".join(str(c) for c in r) + " |")
    return "\n".join(out)


def build(root):
    tpl = open(os.path.join(os.path.dirname(__file__), "art_template.md")).read()
    assets = os.path.join(root, "assets")
    pal_rows = [(n, "`#%02x%02x%02x`" % c[:3]) for n, c in pal.P.items()]
    themes = tiles.load_themes()
    theme_rows = [(t, "%d" % i, themes[t]["topStyle"], themes[t]["fillStyle"], music.THEME_MUSIC[t])
                  for i, t in enumerate(tiles.THEMES)]
    tile_rows = [(i, "`%s`" % n, c) for i, (n, c) in enumerate(tiles.LAYOUT)]
    snd_rows = []
    for name, op, _ in sounds.SOUNDS + sounds.EXTRA:
        p = os.path.join(assets, "sounds", name + ".wav")
        secs = ""
        if os.path.exists(p):
            with wave.open(p) as w:
                secs = "%.2f" % (w.getnframes() / w.getframerate())
        snd_rows.append(("`%s.wav`" % name, "`%s`" % op, secs))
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
        mus_rows.append(("`%s.ogg`" % p, "%.1f" % secs, "%g" % song.tempo, ", ".join(uses.get(p, []))))
    groups = []
    for g in ("heroes", "enemies", "items", "blocks", "devices", "effects", "ui"):
        p = os.path.join(assets, "sprites", g + ".json")
        if os.path.exists(p):
            d = json.load(open(p))
            groups.append(("`%s`" % g, len(d["sprites"])))
    text = (tpl.replace("{{PALETTE}}", table(["name", "colour"], pal_rows))
            .replace("{{THEMES}}", table(["theme", "LevelType", "surface", "fill", "music"], theme_rows))
            .replace("{{TILES}}", table(["id", "name", "collision"], tile_rows))
            .replace("{{SOUNDS}}", table(["file", "played by", "seconds"], snd_rows))
            .replace("{{MUSIC}}", table(["file", "seconds", "tempo", "plays for"], mus_rows))
            .replace("{{STAR_LEN}}", star_len)
            .replace("{{GROUPS}}", table(["group", "sprites"], groups)))
    os.makedirs(os.path.join(root, "docs"), exist_ok=True)
    with open(os.path.join(root, "docs", "art.md"), "w") as f:
        f.write(text)
