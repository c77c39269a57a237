"""A small synthesizer: square/triangle/sine/saw/noise voices with ADSR
envelopes, exponential pitch slides and vibrato, mixed into float buffers and
written as mono 16-bit WAV. Deterministic (noise comes from a seeded LFSR)."""
import math
import struct
import wave
from array import array

RATE = 22050

NOTE_NAMES = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


def note_freq(name):
    """'a4' -> 440.0; accepts sharps ('c#5') and flats ('eb4')."""
    n = name.strip().lower()
    semi = NOTE_NAMES[n[0]]
    i = 1
    while i < len(n) and n[i] in "#b":
        semi += 1 if n[i] == "#" else -1
        i += 1
    octave = int(n[i:])
    midi = 12 * (octave + 1) + semi
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def midi_freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


class Noise:
    """15-bit LFSR noise, like the noise channel of small sound chips."""

    def __init__(self, seed=1):
        self.r = seed & 0x7FFF or 1

    def step(self, short=False):
        r = self.r
        bit = (r ^ (r >> (6 if short else 1))) & 1
        self.r = (r >> 1) | (bit << 14)
        return 1.0 if self.r & 1 else -1.0


def envelope(n, attack, decay, sustain, release, rate=RATE):
    """ADSR gain curve of n samples; release happens at the end of the note."""
    a = max(1, int(attack * rate))
    d = max(1, int(decay * rate))
    r = max(1, int(release * rate))
    out = array("f", [0.0]) * n
    hold_end = max(0, n - r)
    for i in range(n):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            g = sustain
        if i >= hold_end:
            g *= max(0.0, (n - i) / r)
        out[i] = g
    return out


def voice(dur, f0, f1=None, wave="square", duty=0.5, vol=1.0, attack=0.005, decay=0.05,
          sustain=0.7, release=0.03, vibrato=0.0, vib_rate=6.0, slide="exp", seed=7,
          rate=RATE):
    """One note. f1 is the frequency at the end of the note (pitch slide)."""
    n = max(1, int(dur * rate))
    f1 = f0 if f1 is None else f1
    env = envelope(n, attack, decay, sustain, release, rate)
    out = array("f", [0.0]) * n
    ph = 0.0
    noise = Noise(seed)
    nv = noise.step()
    for i in range(n):
        t = i / n
        if slide == "exp" and f0 > 0 and f1 > 0:
            f = f0 * (f1 / f0) ** t
        else:
            f = f0 + (f1 - f0) * t
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * vib_rate * i / rate)
        prev = ph
        ph = (ph + f / rate) % 1.0
        if wave == "square":
            s = 1.0 if ph < duty else -1.0
        elif wave == "triangle":
            s = 4.0 * ph - 1.0 if ph < 0.5 else 3.0 - 4.0 * ph
        elif wave == "sine":
            s = math.sin(2 * math.pi * ph)
        elif wave == "saw":
            s = 2.0 * ph - 1.0
        elif wave in ("noise", "noise_short"):
            if ph < prev:  # new noise value once per period: pitched noise
                nv = noise.step(wave == "noise_short")
            s = nv
        else:
            raise ValueError(wave)
        out[i] = s * env[i] * vol
    return out


def silence(dur, rate=RATE):
    return array("f", [0.0]) * max(0, int(dur * rate))


def mix_into(buf, src, at, rate=RATE, wrap=False):
    """Adds src into buf starting at time `at` (seconds); grows buf unless wrap."""
    o = int(round(at * rate))
    if wrap:
        n = len(buf)
        for i, v in enumerate(src):
            buf[(o + i) % n] += v
        return buf
    need = o + len(src)
    if need > len(buf):
        buf.extend(array("f", [0.0]) * (need - len(buf)))
    for i, v in enumerate(src):
        buf[o + i] += v
    return buf


def lowpass(buf, amount):
    """One-pole low-pass; amount 0..1 (higher = darker)."""
    out = array("f", buf)
    y = 0.0
    k = 1.0 - amount
    for i, v in enumerate(buf):
        y += k * (v - y)
        out[i] = y
    return out


def echo(buf, delay, gain, rate=RATE, taps=3):
    out = array("f", buf)
    d = int(delay * rate)
    out.extend(array("f", [0.0]) * (d * taps))
    for t in range(1, taps + 1):
        g = gain ** t
        for i, v in enumerate(buf):
            out[i + d * t] += v * g
    return out


def fade_edges(buf, fade_in=0.003, fade_out=0.01, rate=RATE):
    n = len(buf)
    a = min(n // 2, max(1, int(fade_in * rate)))
    b = min(n // 2, max(1, int(fade_out * rate)))
    for i in range(a):
        buf[i] *= i / a
    for i in range(b):
        buf[n - 1 - i] *= i / b
    return buf


def normalize(buf, peak=0.9):
    m = max((abs(v) for v in buf), default=0.0)
    if m > 0:
        k = peak / m
        for i in range(len(buf)):
            buf[i] *= k
    return buf


def to_pcm16(buf):
    pcm = array("h", [0]) * len(buf)
    for i, v in enumerate(buf):
        x = int(round(v * 32767))
        pcm[i] = 32767 if x > 32767 else (-32768 if x < -32768 else x)
    return pcm


def write_wav(path, buf, rate=RATE):
    pcm = to_pcm16(buf)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())
