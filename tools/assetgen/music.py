"""The music sequencer. Reads note patterns from assets/src/music/<name>.txt,
renders them with the synthesizer into a loop of exactly the song's length
(note tails that run past the end are wrapped to the start, so the loop is
seamless) and encodes OGG Vorbis with oggenc.

Pattern file format (one step = a 16th note, 16 steps to the bar):

    tempo 140
    voice lead square duty=0.25 vol=0.3 decay=0.1 sustain=0.6
    voice bass triangle style=bass_walk octave=2 vol=0.5
    voice drums drums vol=0.4
    drums: k . h . s . h . k . h . s . h h     # default drum bar
    section A bars=4
    chords: C | Am | F | G,G7                  # one token per bar, ',' splits a bar
    lead: e5:2 g5:2 c6:4 b5:2 a5:2 g5:4 | ...  # note[:steps], '-' hold, '.' rest
    end
    song: A A B A

Voices with a style= play the section's chords (bass_root, bass_pump,
bass_walk, bass_octave, arp_up, arp_8, pad, stab); voices without one play
the section's line of their name; the drum voice plays k (kick), s (snare),
h (hat), o (open hat), c (crash), t (tom), from its kit= (chip, soft, heavy,
dry). A written line shorter than the section
repeats to fill it.
"""
import os
import subprocess
from array import array

import pal
from synth import RATE, voice, mix_into, dc_block, master, write_wav, note_freq, midi_freq

STEPS_PER_BAR = 16

NOTE_SEMI = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
CHORD_Q = {"": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10], "maj7": [0, 4, 7, 11],
           "dim": [0, 3, 6], "aug": [0, 4, 8], "sus4": [0, 5, 7], "sus2": [0, 2, 7], "6": [0, 4, 7, 9],
           "m6": [0, 3, 7, 9], "add9": [0, 4, 7, 14]}


class Voice:
    def __init__(self, name, wave, opts):
        self.name = name
        self.wave = wave
        self.style = opts.pop("style", None)
        self.octave = int(opts.pop("octave", 3))
        self.gate = float(opts.pop("gate", 0.9))
        self.echo = float(opts.pop("echo", 0.0))
        self.kit = opts.pop("kit", "chip")
        if self.kit not in KITS:
            raise ValueError("unknown drum kit %s (known: %s)" % (self.kit, ", ".join(KITS)))
        self.opts = {k: (float(v) if k != "wave" else v) for k, v in opts.items()}


class Song:
    def __init__(self):
        self.tempo = 120.0
        self.voices = []
        self.sections = {}
        self.order = []
        self.drums = None


def parse(path):
    s = Song()
    cur = None
    with open(path) as f:
        for lineno, raw in enumerate(f, 1):
            ln = raw.strip()
            if ln.startswith("#"):
                continue
            # a comment starts at " #"; a '#' inside a note name is a sharp
            ln = ln.split(" #", 1)[0].strip()
            if not ln:
                continue
            try:
                if ln.startswith("tempo "):
                    s.tempo = float(ln.split()[1])
                elif ln.startswith("voice "):
                    parts = ln.split()
                    opts = dict(p.split("=", 1) for p in parts[3:])
                    s.voices.append(Voice(parts[1], parts[2], opts))
                elif ln.startswith("section "):
                    parts = ln.split()
                    opts = dict(p.split("=", 1) for p in parts[2:])
                    cur = {"name": parts[1], "bars": int(opts.get("bars", 4)), "lines": {}}
                elif ln == "end":
                    s.sections[cur["name"]] = cur
                    cur = None
                elif ln.startswith("song:"):
                    s.order = ln.split(":", 1)[1].split()
                elif ":" in ln:
                    key, val = ln.split(":", 1)
                    key = key.strip()
                    toks = [t for t in val.split() if t != "|"]
                    if cur is None:
                        if key == "drums":
                            s.drums = toks
                        else:
                            raise ValueError("line outside a section: " + key)
                    else:
                        if key == "chords":
                            cur["chords"] = val.split("|")
                        else:
                            cur["lines"].setdefault(key, []).extend(toks)
                else:
                    raise ValueError("cannot read: " + ln)
            except Exception as e:
                raise ValueError("%s:%d: %s" % (path, lineno, e))
    for name in s.order:
        if name not in s.sections:
            raise ValueError("%s: song uses unknown section %s" % (path, name))
    return s


def expand(tokens):
    """note[:n] tokens -> list of per-step symbols (note, '-', '.')."""
    out = []
    for t in tokens:
        if ":" in t:
            sym, n = t.split(":")
            n = int(n)
        else:
            sym, n = t, 1
        out.append(sym)
        out.extend(["-" if sym != "." else "."] * (n - 1))
    return out


def to_notes(steps):
    """Per-step symbols -> (start step, length, symbol) events."""
    ev = []
    for i, sym in enumerate(steps):
        if sym == "-":
            if ev:
                ev[-1][1] += 1
        elif sym == ".":
            continue
        else:
            ev.append([i, 1, sym])
    return ev


def chord_notes(name, octave):
    n = name.strip()
    root = NOTE_SEMI[n[0].lower()]
    i = 1
    while i < len(n) and n[i] in "#b":
        root += 1 if n[i] == "#" else -1
        i += 1
    q = n[i:]
    base = 12 * (octave + 1) + root
    return [base + k for k in CHORD_Q[q]]


def section_chords(sec):
    """Per-bar list of (start step, steps, chord midi list at octave 0 offset)."""
    out = []
    bars = [b.strip() for b in sec.get("chords", [])]
    if len(bars) < sec["bars"]:
        if not bars:
            return out
        bars = (bars * sec["bars"])[:sec["bars"]]
    for b, tok in enumerate(bars[:sec["bars"]]):
        parts = [p for p in tok.replace(" ", "").split(",") if p]
        n = STEPS_PER_BAR // len(parts)
        for k, p in enumerate(parts):
            out.append((b * STEPS_PER_BAR + k * n, n, p))
    return out


def style_events(v, sec):
    """Notes (start step, steps, midi) that a styled voice plays over the section's chords."""
    ev = []
    for (st, n, ch) in section_chords(sec):
        tones = chord_notes(ch, v.octave)
        root = tones[0]
        if v.style == "bass_root":
            for k in range(0, n, 8):
                ev.append((st + k, min(8, n - k) - 1, root))
        elif v.style == "bass_pump":
            for k in range(0, n, 2):
                ev.append((st + k, 1, root))
        elif v.style == "bass_walk":
            seq = [root, root + 7, root + 12, root + 7]
            for j, k in enumerate(range(0, n, 4)):
                ev.append((st + k, 3, seq[j % 4]))
        elif v.style == "bass_octave":
            for j, k in enumerate(range(0, n, 2)):
                ev.append((st + k, 1, root + (12 if j % 2 else 0)))
        elif v.style == "bass_latin":
            pat = [(0, 3, 0), (3, 1, 7), (4, 2, 12), (6, 2, 7), (8, 3, 0), (11, 1, 7), (12, 4, 10 if len(tones) > 3 else 12)]
            for (k, ln, iv) in pat:
                if k < n:
                    ev.append((st + k, ln, root + iv))
        elif v.style == "arp_up":
            ts = tones + [tones[0] + 12]
            for j, k in enumerate(range(n)):
                ev.append((st + k, 1, ts[j % len(ts)]))
        elif v.style == "arp_8":
            ts = tones + [tones[0] + 12, tones[1] + 12 if len(tones) > 1 else tones[0] + 12]
            for j, k in enumerate(range(0, n, 2)):
                ev.append((st + k, 2, ts[j % len(ts)]))
        elif v.style == "arp_down":
            ts = list(reversed(tones + [tones[0] + 12]))
            for j, k in enumerate(range(0, n, 2)):
                ev.append((st + k, 2, ts[j % len(ts)]))
        elif v.style == "pad":
            for t in tones[:3]:
                ev.append((st, n, t))
        elif v.style == "stab":
            for k in range(2, n, 4):
                for t in tones[:3]:
                    ev.append((st + k, 1, t))
        else:
            raise ValueError("unknown style " + str(v.style))
    return ev


def drum_hit(sym, vol, kit="chip"):
    """One drum sound of a kit: chip (the bright default), soft (brushes and airy cymbals for
    the floating pieces), heavy (a deep kick and a cracking snare for castles and bosses) and
    dry (short wooden knocks and a rim for the underground)."""
    if kit == "soft":
        if sym == "k":
            return voice(0.2, 110, 48, wave="sine", vol=vol * 1.3, attack=0.004, decay=0.18, sustain=0.0, release=0.02)
        if sym == "s":
            return voice(0.22, 9000, 6000, wave="noise", vol=vol * 0.45, attack=0.01, decay=0.2, sustain=0.0, release=0.02, seed=23)
        if sym in "ho":
            long = sym == "o"
            return voice(0.3 if long else 0.09, 15000, wave="noise", vol=vol * 0.5, attack=0.002,
                         decay=0.28 if long else 0.08, sustain=0.0, release=0.01, seed=29)
        if sym == "c":
            return voice(1.0, 14000, 11000, wave="noise", vol=vol * 0.3, attack=0.01, decay=0.95, sustain=0.0, release=0.05, seed=31)
    elif kit == "heavy":
        if sym == "k":
            b = voice(0.24, 130, 38, wave="sine", vol=vol * 1.8, attack=0.001, decay=0.22, sustain=0.0, release=0.01)
            mix_into(b, voice(0.012, 3500, 1500, wave="square", vol=vol * 0.3, attack=0.0005, decay=0.01, sustain=0), 0)
            return b
        if sym == "s":
            b = voice(0.2, 7000, 2500, wave="noise", vol=vol * 1.0, attack=0.001, decay=0.18, sustain=0.0, release=0.01, seed=37)
            mix_into(b, voice(0.1, 190, 140, wave="saw", vol=vol * 0.5, attack=0.001, decay=0.09, sustain=0), 0)
            return b
        if sym == "c":
            return voice(0.9, 8000, 5000, wave="noise_short", vol=vol * 0.35, attack=0.001, decay=0.85, sustain=0.0, release=0.05, seed=41)
    elif kit == "dry":
        if sym == "k":
            return voice(0.09, 150, 70, wave="triangle", vol=vol * 1.6, attack=0.001, decay=0.08, sustain=0.0, release=0.01)
        if sym == "s":
            b = voice(0.05, 1800, 1500, wave="square", vol=vol * 0.35, attack=0.0005, decay=0.04, sustain=0.0, release=0.005)
            mix_into(b, voice(0.06, 5000, wave="noise_short", vol=vol * 0.4, attack=0.001, decay=0.05, sustain=0, seed=43), 0)
            return b
        if sym == "h":
            return voice(0.03, 12000, wave="noise_short", vol=vol * 0.3, attack=0.001, decay=0.025, sustain=0.0, release=0.004, seed=47)
    if sym == "k":
        b = voice(0.16, 160, 45, wave="sine", vol=vol * 1.6, attack=0.001, decay=0.14, sustain=0.0, release=0.01)
        mix_into(b, voice(0.02, 2000, 800, wave="noise", vol=vol * 0.4, attack=0.001, decay=0.02, sustain=0), 0)
        return b
    if sym == "s":
        b = voice(0.16, 6000, 3000, wave="noise", vol=vol * 0.9, attack=0.001, decay=0.14, sustain=0.0, release=0.01, seed=5)
        mix_into(b, voice(0.08, 220, 160, wave="triangle", vol=vol * 0.7, attack=0.001, decay=0.07, sustain=0), 0)
        return b
    if sym == "h":
        return voice(0.04, 11000, wave="noise", vol=vol * 0.35, attack=0.001, decay=0.03, sustain=0.0, release=0.005, seed=9)
    if sym == "o":
        return voice(0.14, 10000, wave="noise", vol=vol * 0.3, attack=0.001, decay=0.12, sustain=0.1, release=0.02, seed=13)
    if sym == "c":
        return voice(0.6, 9000, 7000, wave="noise", vol=vol * 0.4, attack=0.001, decay=0.55, sustain=0.0, release=0.04, seed=17)
    if sym == "t":
        return voice(0.14, 300, 120, wave="triangle", vol=vol * 1.0, attack=0.001, decay=0.12, sustain=0.0)
    raise ValueError("unknown drum " + sym)


KITS = ("chip", "soft", "heavy", "dry")


def render_song(song):
    step = 60.0 / song.tempo / 4.0
    total_steps = sum(song.sections[n]["bars"] * STEPS_PER_BAR for n in song.order)
    n = int(round(total_steps * step * RATE))
    buf = array("f", [0.0]) * n
    cache = {}
    pos = 0
    for name in song.order:
        sec = song.sections[name]
        sec_steps = sec["bars"] * STEPS_PER_BAR
        for v in song.voices:
            vbuf = array("f", [0.0]) * n if v.echo else buf
            if v.wave == "drums":
                toks = sec["lines"].get("drums", song.drums)
                if not toks:
                    continue
                steps = expand(toks)
                if sec_steps % len(steps):
                    raise ValueError("drum line of section %s: %d steps do not fill %d" % (name, len(steps), sec_steps))
                steps = (steps * (sec_steps // len(steps)))
                for i, sym in enumerate(steps):
                    if sym in ("-", "."):
                        continue
                    for ch in sym:
                        key = ("drum", v.kit, ch, v.opts.get("vol", 0.5))
                        if key not in cache:
                            cache[key] = drum_hit(ch, v.opts.get("vol", 0.5), v.kit)
                        mix_into(vbuf, cache[key], (pos + i) * step, wrap=True)
            else:
                if v.style:
                    events = style_events(v, sec)
                else:
                    toks = sec["lines"].get(v.name)
                    if not toks:
                        continue
                    steps = expand(toks)
                    if sec_steps % len(steps):
                        raise ValueError("%s line of section %s: %d steps do not fill %d" % (v.name, name, len(steps), sec_steps))
                    steps = steps * (sec_steps // len(steps))
                    events = [(st, ln, sym) for (st, ln, sym) in to_notes(steps)]
                for (st, ln, pitch) in events:
                    f = midi_freq(pitch) if isinstance(pitch, int) else note_freq(pitch)
                    dur = ln * step * v.gate + v.opts.get("release", 0.03)
                    key = (v.name, round(f, 3), round(dur, 5))
                    if key not in cache:
                        kw = dict(v.opts)
                        kw.pop("vol", None)
                        cache[key] = voice(dur, f, wave=v.wave, vol=v.opts.get("vol", 0.3), **kw)
                    mix_into(vbuf, cache[key], (pos + st) * step, wrap=True)
            if v.echo:
                d = int(3 * step * RATE)
                out = array("f", vbuf)
                for tap in (1, 2, 3):
                    g = v.echo ** tap
                    for i in range(n):
                        out[(i + d * tap) % n] += vbuf[i] * g
                for i in range(n):
                    buf[i] += out[i]
        pos += sec_steps
    return buf, total_steps * step


# which piece plays where (documented in docs/art.md)
PIECES = ["level_meadow", "level_desert", "level_frost", "level_dusk", "clouds", "underground",
          "water", "castle", "boss", "star", "menu"]


TARGET_LUFS = -16.0
# Vorbis moves peaks by a few tenths of a dB: the pieces are mastered this far under the
# -1 dBTP that the decoded files are held to.
CEILING_DBTP = -2.2


def master_loop(buf):
    """DC out (the filter runs over the loop as a loop, and what a high-pass leaves of the
    mean is taken off evenly, so the wrap stays seamless), then loudness and true peak."""
    dc_block(buf, wrap=True)
    m = sum(buf) / len(buf)
    for i in range(len(buf)):
        buf[i] -= m
    return master(buf, TARGET_LUFS, CEILING_DBTP)


def render_piece(args):
    name, outdir, tmpdir = args
    song = parse(os.path.join(pal.SRC, "music", name + ".txt"))
    buf, secs = render_song(song)
    master_loop(buf)
    wav = os.path.join(tmpdir, name + ".wav")
    write_wav(wav, buf)
    ogg = os.path.join(outdir, name + ".ogg")
    serial = sum(ord(c) * (i + 1) for i, c in enumerate(name)) + 1000
    subprocess.run(["oggenc", "-Q", "-q", "5", "-s", str(serial), "-o", ogg, wav], check=True)
    return name, secs


def build(outdir, pool=None, only=None):
    import tempfile
    os.makedirs(outdir, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="assetgen_music_")
    jobs = [(n, outdir, tmp) for n in PIECES if not only or n in only]
    res = list(pool.map(render_piece, jobs)) if pool else [render_piece(j) for j in jobs]
    for name, secs in res:
        print("  %-14s %.1f s" % (name, secs))
    write_index(outdir)


# music of each level theme (the level's mainMusic / castleMusic) and of the other situations
THEME_MUSIC = {
    "Castle_World": "castle", "Dungeon_World": "underground", "Underwater_World": "water",
    "World_1": "level_meadow", "World_2": "level_desert", "World_3": "level_frost", "World_4": "level_meadow",
    "World_5": "level_dusk", "World_6": "level_dusk", "World_7": "level_dusk", "World_8": "clouds",
    "World_9": "level_meadow", "World_10": "level_desert", "World_11": "level_frost", "World_12": "level_meadow",
}
SITUATION_MUSIC = {
    "CloudsMusic": "clouds", "UndergroundMusic": "underground", "WaterMusic": "water", "CastleMusic": "castle",
    "BossMusic": "boss", "StarMusic": "star", "menu": "menu",
}


def write_index(outdir):
    import json
    with open(os.path.join(outdir, "music.json"), "w") as f:
        json.dump({"themes": THEME_MUSIC, "clips": SITUATION_MUSIC}, f, indent=1)
        f.write("\n")
