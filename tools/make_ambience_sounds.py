#!/usr/bin/env python3
"""Makes the weather loops and the tap sound of the content folder.

Everything is synthesised here (noise, filters, little tones) and encoded to MP3 through
the system's libmp3lame, so the files are ours and small. Run from the repository root:
    python3 tools/make_ambience_sounds.py
"""
import ctypes
import ctypes.util
import math
import os
import random
import struct

RATE = 22050
OUT = os.path.join("content", "assets", "audio")


def lowpass(xs, a):
    y, out = 0.0, []
    for x in xs:
        y += a * (x - y)
        out.append(y)
    return out


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def loop_seamless(xs, fade):
    # The tail is laid over the head, so the loop's end runs into its start unheard.
    body = xs[: len(xs) - fade]
    for i in range(fade):
        t = i / fade
        body[i] = body[i] * t + xs[len(xs) - fade + i] * (1.0 - t)
    return body


def normalise(xs, peak):
    m = max(1e-9, max(abs(x) for x in xs))
    return [x * peak / m for x in xs]


def tone(n, freq, decay, rng_phase=0.0):
    return [math.sin(2 * math.pi * freq * i / RATE + rng_phase) * math.exp(-i / (decay * RATE)) for i in range(n)]


def add(into, xs, at, gain):
    for i, x in enumerate(xs):
        if 0 <= at + i < len(into):
            into[at + i] += x * gain


def rain(rng, n):
    hiss = lowpass(noise(n, rng), 0.35)
    body = lowpass(noise(n, rng), 0.05)
    out = [0.5 * h + 1.2 * b for h, b in zip(hiss, body)]
    for _ in range(int(n / RATE * 40)):
        add(out, tone(int(0.03 * RATE), rng.uniform(1800, 4200), 0.006), rng.randrange(n), rng.uniform(0.05, 0.2))
    return out


def cloudy(rng, n):
    base = lowpass(lowpass(noise(n, rng), 0.02), 0.05)
    return [b * (0.7 + 0.3 * math.sin(2 * math.pi * i / n * 2)) for i, b in enumerate(base)]


def sunny(rng, n):
    out = [0.15 * x for x in lowpass(noise(n, rng), 0.03)]
    for _ in range(int(n / RATE * 1.2)):
        at = rng.randrange(n)
        f0 = rng.uniform(2500, 3800)
        for k in range(rng.randint(2, 4)):
            m = int(0.09 * RATE)
            chirp = [math.sin(2 * math.pi * (f0 + 900 * i / m) * i / RATE) * math.sin(math.pi * i / m) for i in range(m)]
            add(out, chirp, at + k * int(0.13 * RATE), 0.25)
    return out


def leaves(rng, n):
    src = noise(n, rng)
    hi = [a - b for a, b in zip(src, lowpass(src, 0.2))]
    gust = lowpass(noise(n, rng), 0.0004)
    gust = normalise(gust, 1.0)
    return [h * (0.35 + 0.65 * abs(g)) for h, g in zip(lowpass(hi, 0.5), gust)]


def snow(rng, n):
    out = [0.6 * x for x in lowpass(lowpass(noise(n, rng), 0.01), 0.03)]
    notes = [1046.5, 1174.7, 1318.5, 1568.0, 1760.0]
    for k in range(6):
        add(out, tone(int(2.0 * RATE), rng.choice(notes), 0.6), int(k * n / 6 + rng.uniform(0, 0.3) * RATE), 0.06)
    return out


def fireflies(rng, n):
    out = [0.15 * x for x in lowpass(noise(n, rng), 0.02)]
    chirp_len = int(0.018 * RATE)
    t = 0
    while t < n:
        for k in range(3):
            add(out, tone(chirp_len, 4400, 0.01), t + k * int(0.045 * RATE), 0.12)
        t += int(rng.uniform(0.5, 0.9) * RATE)
    pad = [0.05 * (math.sin(2 * math.pi * 220 * i / RATE) + math.sin(2 * math.pi * 329.6 * i / RATE))
           * (0.6 + 0.4 * math.sin(2 * math.pi * i / n)) for i in range(n)]
    return [a + b for a, b in zip(out, pad)]


def click(rng):
    n = int(0.05 * RATE)
    body = tone(n, 1400, 0.008)
    knock = tone(n, 520, 0.015)
    return [0.6 * a + 0.4 * b for a, b in zip(body, knock)]


def encode_mp3(samples, path, kbps, rate=RATE):
    lame = ctypes.CDLL(ctypes.util.find_library("mp3lame") or "libmp3lame.so.0")
    lame.lame_init.restype = ctypes.c_void_p
    gf = ctypes.c_void_p(lame.lame_init())
    lame.lame_set_in_samplerate(gf, rate)
    lame.lame_set_out_samplerate(gf, rate)
    lame.lame_set_num_channels(gf, 1)
    lame.lame_set_mode(gf, 3)  # mono
    lame.lame_set_brate(gf, kbps)
    lame.lame_set_bWriteVbrTag(gf, 0)
    if lame.lame_init_params(gf) < 0:
        raise RuntimeError("lame_init_params failed")
    pcm = (ctypes.c_short * len(samples))(*[max(-32767, min(32767, int(s * 32767))) for s in samples])
    cap = int(1.25 * len(samples) + 7200)
    buf = (ctypes.c_ubyte * cap)()
    n = lame.lame_encode_buffer(gf, pcm, pcm, len(samples), buf, cap)
    data = bytes(buf[:n])
    n = lame.lame_encode_flush(gf, buf, cap)
    data += bytes(buf[:n])
    lame.lame_close(gf)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    seconds = 8
    n = seconds * RATE + RATE // 2
    loops = {
        "rain.mp3": (rain, 0.5),
        "cloudy.mp3": (cloudy, 0.45),
        "sunny.mp3": (sunny, 0.45),
        "leaves-rustle.mp3": (leaves, 0.45),
        "snow.mp3": (snow, 0.4),
        "A Night of Fireflies.mp3": (fireflies, 0.45),
    }
    for i, (name, (make, peak)) in enumerate(loops.items()):
        rng = random.Random(1000 + i)
        xs = normalise(loop_seamless(make(rng, n), RATE // 2), peak)
        encode_mp3(xs, os.path.join(OUT, "weather", name), 40)
    encode_mp3(normalise(click(random.Random(7)), 0.6), os.path.join(OUT, "bgm", "Click.mp3"), 64)


if __name__ == "__main__":
    main()
