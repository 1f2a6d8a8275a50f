"""Sound synthesis for the game's effects and for the modules' instruments.

Everything is plain Python lists of floats in -1..1; to_pcm16 turns them
into 16-bit integers. Looped tones are band-limited (additive), so pitching
them up in the tracker does not alias much.
"""

import math
import random

TWO_PI = 2.0 * math.pi
MIDDLE_C = 261.6255653


def to_pcm16(signal, gain=1.0):
    out = []
    for x in signal:
        v = int(round(x * gain * 32767.0))
        out.append(32767 if v > 32767 else (-32768 if v < -32768 else v))
    return out


def normalise(signal, peak=0.9):
    top = max(abs(x) for x in signal) or 1.0
    g = peak / top
    return [x * g for x in signal]


def one_cycle(harmonics, size):
    """A single cycle of sum(a_h sin(h t + p_h)) sampled at size points."""
    table = [0.0] * size
    for h, amp, phase in harmonics:
        if amp == 0.0:
            continue
        step = TWO_PI * h / size
        for i in range(size):
            table[i] += amp * math.sin(step * i + phase)
    return table


def harmonic_set(kind, count, cutoff):
    """Harmonic amplitudes of a few classic waves, rolled off above cutoff."""
    out = []
    for h in range(1, count + 1):
        if kind == "saw":
            a = 1.0 / h
        elif kind == "square":
            a = 1.0 / h if h % 2 else 0.0
        elif kind == "pulse25":
            a = abs(math.sin(math.pi * h * 0.25)) / h
        elif kind == "triangle":
            a = (1.0 / (h * h)) * (1 if h % 4 == 1 else -1) if h % 2 else 0.0
        elif kind == "flute":
            a = {1: 1.0, 2: 0.3, 3: 0.18, 4: 0.1, 5: 0.07, 6: 0.05, 7: 0.04,
                 8: 0.03}.get(h, 0.0)
        elif kind == "pulse12":
            a = abs(math.sin(math.pi * h * 0.125)) / h
        elif kind == "reed":
            a = (1.0 if h % 2 else 0.45) / h
        elif kind == "brass":
            a = (1.0 / h) * (1.8 if 3 <= h <= 6 else 1.0)
        elif kind == "organ":
            a = {1: 1.0, 2: 0.6, 3: 0.35, 4: 0.3, 6: 0.15, 8: 0.12}.get(h, 0.0)
        else:
            raise ValueError(kind)
        a /= math.sqrt(1.0 + (h / cutoff) ** 4)
        out.append((h, a, 0.0))
    return out


def looped_tone(kind, period, cycles, detunes=(0,), count=24, cutoff=8.0,
                seed=1):
    """A loop of period*cycles samples; each detune d adds an oscillator that
    runs cycles+d times round the loop, so the loop stays seamless."""
    size = period * cycles
    rng = random.Random(seed)
    table = one_cycle(harmonic_set(kind, count, cutoff), size)
    out = [0.0] * size
    for d in detunes:
        n_cycles = cycles + d
        offset = rng.randrange(size)
        for n in range(size):
            out[n] += table[(n * n_cycles + offset) % size]
    return normalise(out, 0.9)


def bell(seconds, rate, freq, ratio=3.5, index=2.0, decay=2.5):
    """Two-operator FM bell/mallet, one shot, decaying to silence."""
    n = int(seconds * rate)
    out = []
    for i in range(n):
        t = i / rate
        env = math.exp(-decay * t)
        mod = index * math.exp(-decay * 2.0 * t) * math.sin(TWO_PI * freq * ratio * t)
        out.append(env * math.sin(TWO_PI * freq * t + mod))
    return fade_edges(normalise(out, 0.9), rate, 0.002, 0.03)


def pluck(seconds, rate, freq, brightness=0.5, seed=3):
    """Karplus-Strong string, one shot."""
    rng = random.Random(seed)
    period = int(round(rate / freq))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    # soften the initial burst
    for _ in range(2):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(period)]
    out = []
    n = int(seconds * rate)
    k = 0.5 + 0.5 * brightness
    for i in range(n):
        j = i % period
        x = buf[j]
        out.append(x)
        buf[j] = 0.996 * (k * x + (1 - k) * buf[j - 1])
    return fade_edges(normalise(out, 0.9), rate, 0.001, 0.05)


def fade_edges(signal, rate, fade_in, fade_out):
    """Raised-cosine fades so a sound starts and ends at zero."""
    n = len(signal)
    a = max(1, int(fade_in * rate))
    b = max(1, int(fade_out * rate))
    out = list(signal)
    for i in range(min(a, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(min(b, n)):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    out[0] = 0.0
    out[-1] = 0.0
    return out


def lowpass(signal, rate, cutoff):
    """One-pole low-pass; cutoff may be a number or a function of time."""
    out = []
    y = 0.0
    fixed = not callable(cutoff)
    if fixed:
        a = 1.0 - math.exp(-TWO_PI * cutoff / rate)
    for i, x in enumerate(signal):
        if not fixed:
            a = 1.0 - math.exp(-TWO_PI * cutoff(i / rate) / rate)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(signal, rate, cutoff):
    low = lowpass(signal, rate, cutoff)
    return [x - l for x, l in zip(signal, low)]


def noise(n, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def kick(rate, seconds=0.4, top=170.0, bottom=55.0, seed=11, click_level=0.35,
         decay=7.0):
    n = int(seconds * rate)
    out = []
    phase = 0.0
    click = highpass(lowpass(noise(n, seed), rate, 5000.0), rate, 1000.0)
    for i in range(n):
        t = i / rate
        f = bottom + (top - bottom) * math.exp(-t * 28.0)
        phase += TWO_PI * f / rate
        # a touch of second harmonic keeps the thump audible on a small speaker
        body = (math.sin(phase) + 0.3 * math.sin(2 * phase)) * math.exp(-t * decay)
        out.append(body + click_level * click[i] * math.exp(-t * 70.0))
    return fade_edges(normalise(out, 0.95), rate, 0.0005, 0.02)


def snare(rate, seconds=0.3, tone=190.0, seed=12, low_cut=900.0, decay=16.0):
    n = int(seconds * rate)
    hiss = highpass(lowpass(noise(n, seed), rate, 7000.0), rate, low_cut)
    out = []
    for i in range(n):
        t = i / rate
        body = math.sin(TWO_PI * tone * t) * math.exp(-t * 30.0)
        out.append(0.55 * body + hiss[i] * math.exp(-t * decay))
    return fade_edges(normalise(out, 0.9), rate, 0.0005, 0.02)


def hat(rate, seconds=0.08, decay=60.0, seed=13, cutoff=6000.0):
    n = int(seconds * rate)
    hiss = highpass(noise(n, seed), rate, cutoff)
    hiss = highpass(hiss, rate, cutoff)
    out = [hiss[i] * math.exp(-(i / rate) * decay) for i in range(n)]
    return fade_edges(normalise(out, 0.9), rate, 0.0005, 0.01)


def crash(rate, seconds=1.6, seed=14):
    n = int(seconds * rate)
    hiss = highpass(lowpass(noise(n, seed), rate, 9000.0), rate, 2500.0)
    out = [hiss[i] * math.exp(-(i / rate) * 2.6) for i in range(n)]
    return fade_edges(normalise(out, 0.9), rate, 0.001, 0.2)


def tom(rate, seconds=0.4, top=220.0, bottom=130.0):
    n = int(seconds * rate)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / rate
        f = bottom + (top - bottom) * math.exp(-t * 18.0)
        phase += TWO_PI * f / rate
        out.append(math.sin(phase) * math.exp(-t * 9.0))
    return fade_edges(normalise(out, 0.9), rate, 0.0005, 0.02)


def shaker(rate, seconds=0.12, seed=15, cutoff=4000.0):
    n = int(seconds * rate)
    hiss = highpass(noise(n, seed), rate, cutoff)
    out = []
    for i in range(n):
        t = i / rate
        env = (t / 0.02 if t < 0.02 else math.exp(-(t - 0.02) * 40.0))
        out.append(hiss[i] * env)
    return fade_edges(normalise(out, 0.9), rate, 0.0005, 0.01)
