"""Measurements of the sound clips as a listener's meters read them, written
apart from the synthesizer's own mastering so that one checks the other:

- integrated loudness (LUFS): K-weighted, 400 ms blocks with 75 % overlap,
  gated at -70 LUFS and at 10 LU under the ungated mean;
- true peak (dBTP): the wave between the samples, four times oversampled;
- DC: the mean, as a fraction of full scale;
- time-frequency correlation of two effects: their spectrograms (band
  levels over time, 40 dB of range) correlated cell by cell;
- the step a loop makes where it wraps, against its ordinary steps;
- holes in music: stretches far under the piece's median level.

Standard library only; music is decoded with oggdec."""
import cmath
import math
import os
import subprocess
import sys
import tempfile
import wave
from array import array


def read_wav(path):
    """(rate, channels, samples as floats in -1..1) of a 16-bit WAV."""
    with wave.open(path) as w:
        if w.getsampwidth() != 2:
            raise ValueError("%s: not 16-bit" % path)
        rate, ch = w.getframerate(), w.getnchannels()
        pcm = array("h")
        pcm.frombytes(w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        pcm.byteswap()
    if ch > 1:
        pcm = array("h", pcm[::ch])
    return rate, ch, array("d", (v / 32768.0 for v in pcm))


def decode_ogg(path):
    """(rate, channels, samples) of an OGG Vorbis file, through oggdec."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "decoded.wav")
        subprocess.run(["oggdec", "-Q", "-b", "16", "-o", out, path], check=True)
        return read_wav(out)


def dc(x):
    return sum(x) / len(x) if x else 0.0


def _second_order(x, b, a):
    y = array("d", x)
    x1 = x2 = y1 = y2 = 0.0
    b0, b1, b2 = b
    a1, a2 = a
    for i, v in enumerate(x):
        o = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y[i] = o
    return y


def k_filter(x, rate):
    """The meters' K weighting: a +4 dB high shelf centred near 1.68 kHz and a
    second-order high-pass at 38 Hz, by the bilinear transform of their analog
    forms (at 48 kHz they give the coefficients printed in the standard)."""
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    w = math.tan(math.pi * f0 / rate)
    vh = 10.0 ** (gain_db / 20.0)
    vb = vh ** 0.4996667741545416
    d = 1.0 + w / q + w * w
    x = _second_order(x, ((vh + vb * w / q + w * w) / d, 2.0 * (w * w - vh) / d, (vh - vb * w / q + w * w) / d),
                      (2.0 * (w * w - 1.0) / d, (1.0 - w / q + w * w) / d))
    f0, q = 38.13547087602444, 0.5003270373238773
    w = math.tan(math.pi * f0 / rate)
    d = 1.0 + w / q + w * w
    return _second_order(x, (1.0 / d, -2.0 / d, 1.0 / d), (2.0 * (w * w - 1.0) / d, (1.0 - w / q + w * w) / d))


def integrated_loudness(x, rate):
    """LUFS. A clip shorter than one block is measured as one block with
    silence after it: that is how it sounds when it plays once."""
    y = k_filter(x, rate)
    block, hop = int(round(0.4 * rate)), int(round(0.1 * rate))
    if len(y) < block:
        y.extend(array("d", [0.0]) * (block - len(y)))
    cum = [0.0]
    for v in y:
        cum.append(cum[-1] + v * v)
    powers = [(cum[s + block] - cum[s]) / block for s in range(0, len(y) - block + 1, hop)]

    def level(p):
        return -0.691 + 10.0 * math.log10(p) if p > 0 else float("-inf")
    gated = [p for p in powers if level(p) > -70.0]
    if not gated:
        return float("-inf")
    threshold = level(sum(gated) / len(gated)) - 10.0
    gated = [p for p in gated if level(p) > threshold]
    return level(sum(gated) / len(gated))


def _kaiser(beta, t):
    """Kaiser window at t in -1..1."""
    def i0(z):
        s, term, k = 1.0, 1.0, 1
        while term > 1e-12 * s:
            term *= (z / (2 * k)) ** 2
            s += term
            k += 1
        return s
    return i0(beta * math.sqrt(max(0.0, 1.0 - t * t))) / i0(beta)


_OS = 4
_HALF = 6  # input samples on each side of an output point: 48 taps over the four phases


def _phases():
    """For each point k/4 past a sample (k = 1..3), the weights of the samples
    j = -5..6 around it: a Kaiser-windowed sinc."""
    out = []
    for k in range(1, _OS):
        frac = k / _OS
        row = []
        for j in range(-_HALF + 1, _HALF + 1):
            t = j - frac
            row.append(math.sin(math.pi * t) / (math.pi * t) * _kaiser(6.0, t / _HALF))
        out.append(row)
    return out


PHASES = _phases()
_GAIN = max(sum(abs(c) for c in p) for p in PHASES)


def true_peak(x):
    """Largest magnitude of the four times oversampled wave, in dBTP. Only the
    neighbourhoods of the loudest samples are interpolated: elsewhere the
    filter's gain keeps every point under the sample peak."""
    n = len(x)
    top = max((abs(v) for v in x), default=0.0)
    if top == 0:
        return float("-inf")
    near = top / _GAIN
    candidates = set()
    for i, v in enumerate(x):
        if v >= near or -v >= near:
            candidates.update(range(max(0, i - _HALF), min(n, i + _HALF)))
    best = top
    for c in candidates:
        win = [x[p] if 0 <= p < n else 0.0 for p in range(c - _HALF + 1, c + _HALF + 1)]
        for row in PHASES:
            best = max(best, abs(sum(w * v for w, v in zip(row, win))))
    return 20.0 * math.log10(best)


def _fft(a):
    n = len(a)
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            a[i], a[j] = a[j], a[i]
    size = 2
    while size <= n:
        w = cmath.exp(-2j * math.pi / size)
        for start in range(0, n, size):
            wk = 1.0
            for k in range(size // 2):
                u = a[start + k]
                v = a[start + k + size // 2] * wk
                a[start + k] = u + v
                a[start + k + size // 2] = u - v
                wk *= w
        size *= 2
    return a


FRAME = 1024
BANDS = 32


def spectrogram(x, rate, lo=60.0, hi=16000.0, range_db=40.0):
    """Band levels of 1024-sample Hann frames (half overlap) in 32 bands spaced
    evenly in pitch, in dB over the clip's loudest cell minus range_db (0 is
    silence)."""
    win = [0.5 - 0.5 * math.cos(2 * math.pi * i / FRAME) for i in range(FRAME)]
    edges = [lo * (hi / lo) ** (k / BANDS) for k in range(BANDS + 1)]
    bins = [(max(1, int(edges[k] * FRAME / rate)), max(int(edges[k] * FRAME / rate) + 1, int(edges[k + 1] * FRAME / rate)))
            for k in range(BANDS)]
    frames = []
    for s in range(0, max(1, len(x) - FRAME // 2), FRAME // 2):
        seg = [complex(x[s + i] * win[i]) if s + i < len(x) else 0j for i in range(FRAME)]
        spec = _fft(seg)
        pw = [abs(c) ** 2 for c in spec[:FRAME // 2 + 1]]
        frames.append([10 * math.log10(sum(pw[a:b]) / (b - a) + 1e-20) for a, b in bins])
    top = max(max(f) for f in frames)
    floor = top - range_db
    return [[max(0.0, v - floor) for v in f] for f in frames]


def correlation(sa, sb):
    """Uncentred correlation (cosine) of two spectrograms cell by cell; the
    shorter one is silent past its end. 1 is the same sound, two unrelated
    effects land near 0.5-0.7."""
    n = max(len(sa), len(sb))
    zero = [0.0] * BANDS
    sxy = sxx = syy = 0.0
    for t in range(n):
        fa = sa[t] if t < len(sa) else zero
        fb = sb[t] if t < len(sb) else zero
        for a, b in zip(fa, fb):
            sxy += a * b
            sxx += a * a
            syy += b * b
    return sxy / math.sqrt(sxx * syy) if sxx > 0 and syy > 0 else 0.0


def low_energy_share(x, rate, cutoff=200.0, hop=FRAME // 2):
    """Share of the clip's energy below cutoff Hz (from its spectrum in frames
    hop samples apart; a hop longer than a frame samples a long piece)."""
    lo = hi = 0.0
    k = int(cutoff * FRAME / rate)
    win = [0.5 - 0.5 * math.cos(2 * math.pi * i / FRAME) for i in range(FRAME)]
    for s in range(0, max(1, len(x) - FRAME // 2), hop):
        seg = [complex(x[s + i] * win[i]) if s + i < len(x) else 0j for i in range(FRAME)]
        pw = [abs(c) ** 2 for c in _fft(seg)[:FRAME // 2 + 1]]
        lo += sum(pw[:k + 1])
        hi += sum(pw[k + 1:])
    return lo / (lo + hi) if lo + hi > 0 else 0.0


def holes(x, rate, below_db=20.0, min_ms=50):
    """Stretches of at least min_ms where the level (RMS over 10 ms) stays
    below_db under the piece's median level: (start in seconds, length in ms)."""
    win = rate // 100
    levels = []
    for i in range(0, len(x) - win + 1, win):
        levels.append(10.0 * math.log10(sum(v * v for v in x[i:i + win]) / win + 1e-12))
    if not levels:
        return []
    floor = sorted(levels)[len(levels) // 2] - below_db
    out, start = [], None
    for k, v in enumerate(levels + [float("inf")]):
        if v < floor:
            start = k if start is None else start
        else:
            if start is not None and (k - start) * 10 >= min_ms:
                out.append((start * win / rate, (k - start) * 10))
            start = None
    return out


def seam_step(x, quantile=0.99):
    """(the step from the last sample back to the first, the quantile of the
    ordinary steps inside the loop)."""
    steps = sorted(abs(x[i + 1] - x[i]) for i in range(len(x) - 1))
    return abs(x[0] - x[-1]), steps[min(len(steps) - 1, int(quantile * len(steps)))]
