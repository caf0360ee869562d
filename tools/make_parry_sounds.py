#!/usr/bin/env python3
"""Makes the three parry cues of the battle: assets/audio/bgm/parry_hint.mp3 (the "now!"
ring before the button shows), parry_success.mp3 (blade meets blade) and parry_fail.mp3
(the blow lands).

Synthesised here from struck-metal partials, noise and little tones, and encoded to MP3
through the system's libmp3lame (Debian package libmp3lame0), so the files are ours and
small. Only for re-making the committed files; the game's build and tests never run it.
Run from the repository root:
    python3 tools/make_parry_sounds.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ambience_sounds import add, encode_mp3, lowpass, normalise  # noqa: E402

RATE = 44100
OUT = os.path.join("content", "assets", "audio", "bgm")
PEAK = 0.68  # a little under -3 dBFS, so the encoder's overshoot never clips


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def highpass(xs, a):
    return [x - y for x, y in zip(xs, lowpass(xs, a))]


def partial(n, freq, decay, phase=0.0, wobble=0.0, attack=0.0008):
    # A sine dying away, tapered to nothing at its end; wobble beats it against a near
    # twin, as a real blade shimmers. The short attack keeps its start from clicking.
    out = []
    for i in range(n):
        t = i / RATE
        beat = 1.0 + wobble * math.sin(2 * math.pi * 6.5 * t)
        env = min(1.0, t / attack) * math.exp(-t / decay) * (1.0 - i / n)
        out.append(math.sin(2 * math.pi * freq * t + phase) * env * beat)
    return out


def strike(n, base, ratios, decays, gains, rng, wobble=0.0):
    out = [0.0] * n
    for r, d, g in zip(ratios, decays, gains):
        add(out, partial(n, base * r, d, rng.uniform(0, 6.28), wobble), 0, g)
    return out


def noise_burst(n, rng, attack, decay):
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t / decay) * (1.0 - i / n)
        out.append(rng.uniform(-1, 1) * env)
    return out


def fade_edges(xs, fade_in=0.002, fade_out=0.03):
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(a, len(xs))):
        xs[i] *= i / a
    for i in range(min(b, len(xs))):
        xs[len(xs) - 1 - i] *= i / b
    return xs


def hint(rng):
    # A rising swish of air, then a bright double ting: the blade is coming, press now.
    out = silence(0.42)
    n = int(0.15 * RATE)
    swish = []
    low = band = 0.0
    for i in range(n):
        k = i / n
        # A resonant band sweeping from 1.2 to 7 kHz: air rushing past a rising blade.
        f = 2 * math.sin(math.pi * (1200.0 + 5800.0 * k * k) / RATE)
        high = rng.uniform(-1, 1) - low - 0.35 * band
        band += f * high
        low += f * band
        swish.append(band * math.sin(math.pi * k) ** 2)
    add(out, swish, 0, 0.35)
    ting = strike(len(out) - int(0.12 * RATE), 2350.0, [1.0, 2.02, 2.93, 4.1], [0.09, 0.05, 0.035, 0.02],
                  [1.0, 0.45, 0.3, 0.15], rng)
    at = int(0.12 * RATE)
    add(out, ting, at, 0.9)
    add(out, strike(len(out) - at - int(0.07 * RATE), 3120.0, [1.0, 2.1], [0.06, 0.03], [1.0, 0.3], rng), at + int(0.07 * RATE), 0.55)
    add(out, highpass(noise_burst(int(0.01 * RATE), rng, 0.0005, 0.002), 0.5), at, 0.5)
    return fade_edges(out)


def success(rng):
    # Steel on steel: a sharp bite, the ringing of two blades (inharmonic, beating), a low
    # body under it, and a rising shimmer of sparkles as the counter opens.
    out = silence(0.78)
    n = len(out)
    add(out, highpass(noise_burst(int(0.03 * RATE), rng, 0.0003, 0.004), 0.35), 0, 1.0)
    add(out, strike(n, 1180.0, [1.0, 1.47, 2.09, 2.76, 3.9, 5.4], [0.34, 0.26, 0.2, 0.14, 0.08, 0.05],
                    [1.0, 0.8, 0.55, 0.45, 0.3, 0.2], rng, wobble=0.25), 0, 0.55)
    add(out, strike(n, 1243.0, [1.0, 2.31], [0.28, 0.12], [0.7, 0.35], rng, wobble=0.3), int(0.004 * RATE), 0.4)
    add(out, partial(int(0.12 * RATE), 150.0, 0.035), 0, 0.5)
    for k, f in enumerate([5274.0, 6272.0, 7040.0, 7902.0, 8372.0]):
        add(out, partial(int(0.25 * RATE), f, 0.07, rng.uniform(0, 6.28)), int((0.09 + 0.045 * k) * RATE), 0.12)
    return fade_edges(out, fade_out=0.08)


def fail(rng):
    # A dull thud as the blow lands and a low buzz sinking away: no ring, no brightness.
    out = silence(0.5)
    n = int(0.3 * RATE)
    thud, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 55.0 + 60.0 * math.exp(-t / 0.04)  # the pitch drops as the blow sinks in
        phase += 2 * math.pi * f / RATE
        thud.append(math.sin(phase) * math.exp(-t / 0.09) * (1.0 - i / n))
    add(out, thud, 0, 1.0)
    add(out, lowpass(lowpass(noise_burst(int(0.12 * RATE), rng, 0.001, 0.03), 0.06), 0.1), 0, 2.2)
    m = int(0.44 * RATE)
    buzz, phase = [], 0.0
    for i in range(m):
        t = i / RATE
        f = 98.0 - 22.0 * t / 0.4
        phase += f / RATE
        saw = 2.0 * (phase - math.floor(phase + 0.5))
        env = min(1.0, t / 0.02) * math.exp(-t / 0.16) * (1.0 - i / m)
        buzz.append(saw * env)
    add(out, lowpass(lowpass(buzz, 0.08), 0.15), int(0.03 * RATE), 0.9)
    return fade_edges(out, fade_out=0.06)


def main():
    cues = {"parry_hint.mp3": (hint, 11), "parry_success.mp3": (success, 12), "parry_fail.mp3": (fail, 13)}
    for name, (make, seed) in cues.items():
        xs = normalise(make(random.Random(seed)), PEAK)
        encode_mp3(xs, os.path.join(OUT, name), 96, RATE)


if __name__ == "__main__":
    main()
