"""The meters the asset checks rely on, read against signals whose values are
known, and the synthesizer's clean-sound promises (band-limited waves, pulses
without DC, mastering to a loudness under a ceiling, the fade on the sound
rather than on the silence after it).

Run: python3 -m unittest discover -s tools/assetgen/tests
"""
import math
import os
import sys
import tempfile
import unittest
from array import array

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, HERE)

import measure  # noqa: E402
import synth  # noqa: E402

RATE = 44100


def sine(freq, secs, amp=1.0, phase=0.0, rate=RATE):
    return array("d", (amp * math.sin(2 * math.pi * freq * i / rate + phase) for i in range(int(secs * rate))))


class Meter(unittest.TestCase):
    def test_loudness_of_reference_tones(self):
        # a full-scale 997 Hz tone reads -3.01 LUFS; the K filter cuts low tones and lifts high ones
        cases = [(997, 1.0, -3.01, 0.1), (997, 0.1, -23.01, 0.1), (100, 1.0, -4.87, 0.1), (5000, 1.0, 0.3, 0.1)]
        for freq, amp, want, tol in cases:
            got = measure.integrated_loudness(sine(freq, 2.0, amp), RATE)
            self.assertAlmostEqual(got, want, delta=tol, msg="%d Hz at %.2f" % (freq, amp))

    def test_gating_ignores_silence_and_short_clips_count_as_one_block(self):
        tone = sine(997, 2.0, 0.1)
        padded = array("d", tone) + array("d", [0.0]) * (2 * RATE)
        # ungated, the silence would halve the power (-3 dB); gated, only the three blocks that
        # straddle the tone's end (3/4, 1/2 and 1/4 full) join its 17 full ones
        want = measure.integrated_loudness(tone, RATE) + 10 * math.log10((17 + 0.75 + 0.5 + 0.25) / 20)
        self.assertAlmostEqual(measure.integrated_loudness(padded, RATE), want, delta=0.05)
        # 0.1 s of tone in a 0.4 s block: a quarter of the energy, 6 dB down
        short = sine(997, 0.1, 0.1)
        self.assertAlmostEqual(measure.integrated_loudness(short, RATE), -23.01 - 6.02, delta=0.2)

    def test_true_peak_sees_between_the_samples(self):
        # a tone at a quarter of the rate, sampled 45 degrees off its crests: samples at 0.707
        x = sine(RATE / 4, 0.2, 1.0, math.pi / 4)
        self.assertAlmostEqual(max(abs(v) for v in x), math.sqrt(0.5), places=3)
        self.assertAlmostEqual(measure.true_peak(x), 0.0, delta=0.2)
        self.assertAlmostEqual(measure.true_peak(sine(440, 0.2, 0.5)), -6.02, delta=0.05)

    def test_dc_seam_and_holes(self):
        x = array("d", (v + 0.01 for v in sine(440, 0.5, 0.5)))
        self.assertAlmostEqual(measure.dc(x), 0.01, delta=1e-3)
        whole = sine(441, 1.0, 0.5)  # 441 whole cycles: the wrap is an ordinary step
        seam, ordinary = measure.seam_step(whole)
        self.assertLessEqual(seam, ordinary)
        cut = whole[:int(0.5 * RATE) + 37]
        seam, ordinary = measure.seam_step(cut)
        self.assertGreater(seam, ordinary)
        gap = sine(440, 0.5, 0.5) + array("d", [0.0]) * int(0.08 * RATE) + sine(440, 0.5, 0.5)
        found = measure.holes(gap, RATE)
        self.assertEqual(len(found), 1)
        self.assertAlmostEqual(found[0][0], 0.5, delta=0.011)
        self.assertEqual(measure.holes(sine(440, 1.0, 0.5), RATE), [])

    def test_correlation_tells_alike_from_different(self):
        chirp = array("d", (0.5 * math.sin(2 * math.pi * (300 * t + 1500 * t * t)) for t in (i / RATE for i in range(int(0.4 * RATE)))))
        louder = array("d", (2 * v for v in chirp))
        other = sine(3000, 0.1, 0.5) + array("d", [0.0]) * int(0.3 * RATE)
        sc, sl, so = (measure.spectrogram(x, RATE) for x in (chirp, louder, other))
        self.assertAlmostEqual(measure.correlation(sc, sl), 1.0, places=6)
        self.assertLess(measure.correlation(sc, so), 0.5)

    def test_low_energy_share(self):
        self.assertGreater(measure.low_energy_share(sine(80, 0.5), RATE), 0.95)
        self.assertLess(measure.low_energy_share(sine(2000, 0.5), RATE), 0.05)


def alias_share(x, f0, n=16384):
    """Share of a held note's energy away from its harmonics."""
    seg = [complex(x[2000 + i] * (0.5 - 0.5 * math.cos(2 * math.pi * i / n))) for i in range(n)]
    power = [abs(c) ** 2 for c in measure._fft(seg)[:n // 2]]
    harmonic = set()
    k = 1
    while k * f0 < RATE / 2:
        b = k * f0 * n / RATE
        harmonic.update(range(int(b) - 3, int(b) + 5))
        k += 1
    total = sum(power[5:])
    return sum(p for i, p in enumerate(power) if i >= 5 and i not in harmonic) / total


class Synth(unittest.TestCase):
    def held(self, wave, freq, duty=0.5):
        return synth.voice(0.5, freq, wave=wave, duty=duty, attack=0.001, decay=0.01, sustain=1.0, release=0.01)

    def test_high_notes_put_no_mirrored_partials_in_the_band(self):
        # a naive wave puts 3-7 % of a note this high on non-harmonic frequencies
        for wave, duty in (("square", 0.25), ("square", 0.5), ("saw", 0.5)):
            for freq in (1318.5, 2637.0):
                share = alias_share(self.held(wave, freq, duty), freq)
                self.assertLess(share, 0.005, "%s %.0f Hz: %.2f %% aliases" % (wave, freq, 100 * share))

    def test_pulses_of_any_duty_sit_on_zero(self):
        for duty in (0.125, 0.25, 0.3, 0.5):
            x = self.held("square", 440.0, duty)
            self.assertLess(abs(sum(x) / len(x)), 0.002, duty)

    def test_master_sets_loudness_and_keeps_the_true_peak_under_the_ceiling(self):
        cases = [("quiet tone", sine(997, 1.0, 0.01), -14.0), ("loud square", self.held("square", 220.0, 0.25), -12.0),
                 ("click", synth.voice(0.05, 1800, 1200, wave="square", decay=0.03, sustain=0), -18.0)]
        for name, x, target in cases:
            buf = array("f", x)
            synth.master(buf, target, -1.3)
            self.assertAlmostEqual(measure.integrated_loudness(buf, RATE), target, delta=1.0, msg=name)
            self.assertLessEqual(measure.true_peak(buf), -1.0, name)

    def test_effects_fade_the_sound_not_the_silence_after_it(self):
        import sounds
        # a note held at full level to its very last sample, as an effect cut at its length is
        sounds.EXTRA.append(("heldTestClip", "test", lambda: self.held("square", 440.0)))
        self.addCleanup(sounds.EXTRA.pop)
        with tempfile.TemporaryDirectory() as tmp:
            sounds.render(("heldTestClip", tmp))
            rate, _, x = measure.read_wav(os.path.join(tmp, "heldTestClip.wav"))
        tail = int(sounds.TAIL * rate)
        body = x[:len(x) - tail]

        def level(seg):
            return max(abs(v) for v in seg)
        steady = level(body[len(body) // 2:len(body) // 2 + 2000])
        self.assertLess(level(body[-int(0.002 * rate):]), 0.2 * steady, "the sound stops mid-wave")
        self.assertLess(level(x[-tail:]), 0.01 * steady, "the silence after the sound is not silent")


if __name__ == "__main__":
    unittest.main()
