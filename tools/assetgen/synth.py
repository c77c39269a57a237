"""A small synthesizer: square/triangle/sine/saw/noise voices with ADSR
envelopes, exponential pitch slides and vibrato, mixed into float buffers and
written as mono 16-bit WAV at the game's device rate. Deterministic (noise
comes from a seeded LFSR).

The square, saw and stepped-noise voices are band-limited (PolyBLEP: every
jump of the naive wave is smoothed by a two-sample polynomial residual), so
high notes and sweeps put no mirrored partials below the Nyquist frequency;
pulses have their mean removed, so a note is no step of DC. `master` sets a
clip's integrated loudness (K-weighted and gated, as broadcast meters read
it) and keeps its true peak, measured four times oversampled, under a
ceiling with a look-ahead limiter."""
import math
import struct
import wave
from array import array

RATE = 44100  # the audio device's rate: the game never resamples a clip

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
    """15-bit LFSR noise, like the noise channel of small sound chips. The
    register starts from a scrambled seed (a small seed leaves it almost all
    zeros, and the first hundreds of values lean to -1), and each mode's
    values have the mean of its cycle taken off: the short mode's cycle holds
    far more -1s than +1s."""

    _means = {}

    def __init__(self, seed=1):
        self.r = ((seed * 0x5A5B) ^ 0x2C3D) & 0x7FFF or 1
        self.start = self.r

    def cycle_mean(self, short):
        key = (self.start, short)
        if key not in Noise._means:
            r, total, n = self.start, 0, 0
            while True:
                bit = (r ^ (r >> (6 if short else 1))) & 1
                r = (r >> 1) | (bit << 14)
                total += 1 if r & 1 else -1
                n += 1
                if r == self.start or n >= 32767:
                    break
            Noise._means[key] = total / n
        return Noise._means[key]

    def step(self, short=False):
        r = self.r
        bit = (r ^ (r >> (6 if short else 1))) & 1
        self.r = (r >> 1) | (bit << 14)
        return (1.0 if self.r & 1 else -1.0) - self.cycle_mean(short)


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


def polyblep(t, dt):
    """Residual that turns a naive jump of height 2 at phase 0 into a band-limited one."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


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
    short = wave == "noise_short"
    nv = noise.step(short)
    nxt = noise.step(short)
    old = nv
    mean = 2.0 * duty - 1.0  # a +-1 pulse of this duty sits this far off zero
    for i in range(n):
        t = i / n
        if slide == "exp" and f0 > 0 and f1 > 0:
            f = f0 * (f1 / f0) ** t
        else:
            f = f0 + (f1 - f0) * t
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * vib_rate * i / rate)
        dt = min(0.5, f / rate)
        prev = ph
        ph = (ph + dt) % 1.0
        if wave == "square":
            s = (1.0 if ph < duty else -1.0) - mean
            s += polyblep(ph, dt) - polyblep((ph - duty) % 1.0, dt)
        elif wave == "triangle":
            s = 4.0 * ph - 1.0 if ph < 0.5 else 3.0 - 4.0 * ph
        elif wave == "sine":
            s = math.sin(2 * math.pi * ph)
        elif wave == "saw":
            s = 2.0 * ph - 1.0 - polyblep(ph, dt)
        elif wave in ("noise", "noise_short"):
            if ph < prev:  # new noise value once per period: pitched noise
                old, nv, nxt = nv, nxt, noise.step(short)
            # the steps between values are smoothed like pulse edges
            s = nv
            if ph < dt:
                s += 0.5 * (nv - old) * polyblep(ph, dt)
            elif ph > 1.0 - dt:
                s += 0.5 * (nxt - nv) * polyblep(ph, dt)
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


def dc_block(buf, hz=12.0, rate=RATE, wrap=False):
    """One-pole high-pass: removes what sits off zero and slow drifts below hz.
    With wrap the buffer is a loop: the filter runs over it twice so that its
    state at the start is the one the loop's end leaves."""
    r = math.exp(-2 * math.pi * hz / rate)
    x1 = y = 0.0
    if wrap:
        for v in buf:
            y = v - x1 + r * y
            x1 = v
    for i, v in enumerate(buf):
        y = v - x1 + r * y
        x1 = v
        buf[i] = y
    return buf


def remove_mean(buf):
    """Takes the mean out under a Hann window (zero at both ends, so the
    clip's edges stay silent): what a high-pass leaves of DC in a short clip."""
    n = len(buf)
    if n < 3:
        return buf
    m = sum(buf) / n
    w = [0.5 - 0.5 * math.cos(2 * math.pi * i / (n - 1)) for i in range(n)]
    k = m * n / sum(w)
    for i in range(n):
        buf[i] -= k * w[i]
    return buf


def biquad(buf, b0, b1, b2, a1, a2):
    out = array("d", buf)
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(buf):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def k_weighting(rate=RATE):
    """The two stages of the loudness meters' K filter (a high shelf of +4 dB
    from about 1.7 kHz, then a high-pass near 38 Hz), designed for any rate
    from their analog prototypes."""
    k = math.tan(math.pi * 1681.974450955533 / rate)
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    q = 0.7071752369554196
    a0 = 1 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    hp = (1 / a0, -2 / a0, 1 / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return shelf, hp


def loudness(buf, rate=RATE):
    """Integrated loudness in LUFS: K-weighted mean square over 400 ms blocks
    (75 % overlap), gated at -70 LUFS and 10 LU under the ungated mean. A
    clip shorter than a block is one block with silence after it, as it
    sounds when it plays once."""
    shelf, hp = k_weighting(rate)
    y = biquad(biquad(buf, *shelf), *hp)
    block, hop = int(0.4 * rate), int(0.1 * rate)
    sq = array("d", [0.0]) * (len(y) + 1)
    acc = 0.0
    for i, v in enumerate(y):
        acc += v * v
        sq[i + 1] = acc
    starts = range(0, max(1, len(y) - block + 1), hop)
    ms = [(sq[min(len(y), s + block)] - sq[s]) / block for s in starts]

    def lufs(m):
        return -0.691 + 10 * math.log10(m) if m > 0 else -200.0
    ms = [m for m in ms if lufs(m) > -70]
    if not ms:
        return -200.0
    rel = lufs(sum(ms) / len(ms)) - 10
    ms = [m for m in ms if lufs(m) > rel]
    return lufs(sum(ms) / len(ms))


OVERSAMPLE = 4
TAPS = 8  # on each side of the point between samples


def _interpolators():
    """Lanczos kernels for the points 1/4, 2/4 and 3/4 between two samples."""
    def sinc(x):
        return 1.0 if x == 0 else math.sin(math.pi * x) / (math.pi * x)
    out = []
    for k in range(1, OVERSAMPLE):
        frac = k / OVERSAMPLE
        out.append([sinc(j - frac) * sinc((j - frac) / TAPS) for j in range(-TAPS + 1, TAPS + 1)])
    return out


INTERP = _interpolators()
INTERP_GAIN = max(sum(abs(h) for h in ker) for ker in INTERP)


def peaks(buf, floor=None):
    """Per sample, the largest magnitude of the band-limited wave between this
    sample and the next (the sample itself included), exact wherever it
    reaches floor (default: the sample peak). Elsewhere the kernels' gain
    bounds the wave under floor, so those points are not interpolated."""
    n = len(buf)
    out = array("d", (abs(v) for v in buf))
    if floor is None:
        floor = max(out, default=0.0)
    if floor <= 0:
        return out
    near = floor / INTERP_GAIN
    todo = bytearray(n)
    for i, v in enumerate(out):
        if v >= near:
            todo[max(0, i - TAPS):i + TAPS] = b"\x01" * (min(n, i + TAPS) - max(0, i - TAPS))
    for i in range(n):
        if not todo[i]:
            continue
        best = out[i]
        lo = i - TAPS + 1
        if lo < 0 or i + TAPS >= n:
            win = [buf[p] if 0 <= p < n else 0.0 for p in range(lo, i + TAPS + 1)]
        else:
            win = buf[lo:i + TAPS + 1]
        for ker in INTERP:
            acc = sum(h * x for h, x in zip(ker, win))
            if acc > best:
                best = acc
            elif -acc > best:
                best = -acc
        out[i] = best
    return out


def limit(buf, ceiling, rate=RATE, attack=0.0015, release=0.06):
    """Look-ahead peak limiter: where a true peak passes the ceiling the gain
    falls smoothly over `attack` before it and rises back over `release`."""
    p = peaks(buf, ceiling)
    hits = [i for i, v in enumerate(p) if v > ceiling]
    if not hits:
        return buf
    n = len(buf)
    a = max(2, int(attack * rate))
    half = a // 2
    tail = int(6 * release * rate)
    rel = 1.0 - math.exp(-1.0 / (release * rate))
    spans = []  # the stretches the gain touches, merged so that none is treated twice
    for i in hits:
        lo, hi = max(0, i - a - half), min(n - 1, i + a + half + tail)
        if spans and lo <= spans[-1][1] + 1:
            spans[-1][1] = hi
            spans[-1][2].append(i)
        else:
            spans.append([lo, hi, [i]])
    width = 2 * half + 1
    for lo, hi, hs in spans:
        m = hi - lo + 1
        # hold: every sample within a of a hit gets at most the hit's gain; the box average
        # over width <= a keeps each hit at or under its own gain
        hold = array("d", [1.0]) * (m + width)
        for i in hs:
            g = ceiling / p[i]
            for j in range(max(lo, i - a) - lo + half, min(hi, i + a) - lo + half + 1):
                if g < hold[j]:
                    hold[j] = g
        acc = sum(hold[:width])
        g = 1.0
        for k in range(m):
            box = acc / width
            acc += hold[k + width] - hold[k]
            g = min(box, g + (1.0 - g) * rel)
            buf[lo + k] *= g
    return buf


def master(buf, target, ceiling_db=-1.3, rate=RATE, release=0.06):
    """Sets the integrated loudness to target LUFS with the true peak under
    ceiling_db dBTP: gain, then the limiter, a few times, then a last gain
    that only ever lowers."""
    ceiling = 10 ** (ceiling_db / 20)
    for _ in range(8):
        now = loudness(buf, rate)
        if now < -150 or abs(now - target) < 0.1:
            break
        k = 10 ** ((target - now) / 20)
        for i in range(len(buf)):
            buf[i] *= k
        limit(buf, ceiling, rate, release=release)
    return keep_under(buf, ceiling_db)


def keep_under(buf, ceiling_db):
    """Lowers the whole buffer just enough that its true peak stays under ceiling_db dBTP."""
    ceiling = 10 ** (ceiling_db / 20)
    top = max(peaks(buf), default=0.0)
    if top > ceiling:
        k = ceiling / top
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
