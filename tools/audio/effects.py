"""The five sound effects, 44000 Hz mono 16-bit (the game's device rate, so
SDL plays them without conversion):
1 take a pair, 2 refused move / menu click, 3 field advance, 4 time warning,
5 broom."""

import math
import struct
import wave

import synth

RATE = 44000
PEAK = 0.7
TWO_PI = synth.TWO_PI


def tone(freq, seconds, harmonics=((1, 1.0),), attack=0.003, decay=8.0,
         bend=0.0):
    """A short decaying tone; bend is the fraction the pitch glides by."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + bend * (1.0 - math.exp(-t * 30.0)))
        phase += TWO_PI * f / RATE
        env = min(1.0, t / attack) * math.exp(-t * decay)
        out.append(env * sum(a * math.sin(h * phase) for h, a in harmonics))
    return out


def mix(length, *parts):
    """parts: (start seconds, gain, signal)."""
    out = [0.0] * int(length * RATE)
    for start, gain, sig in parts:
        s = int(start * RATE)
        for i, x in enumerate(sig):
            if s + i < len(out):
                out[s + i] += gain * x
    return out


def finish(signal, fade_out=0.02, peak=PEAK):
    return synth.fade_edges(synth.normalise(signal, peak), RATE, 0.002, fade_out)


def take_pair():
    """A bright rising pair of chimes."""
    chime = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.08))
    a = tone(1318.5, 0.16, chime, decay=18.0)       # E6
    b = tone(1975.5, 0.22, chime, decay=14.0)       # B6
    return finish(mix(0.28, (0.0, 0.8, a), (0.055, 1.0, b)), 0.05)


def click():
    """A short wooden tick: soft enough for menus, clear enough for a refusal."""
    body = tone(720.0, 0.07, ((1, 1.0), (2.7, 0.3)), attack=0.0008, decay=70.0,
                bend=-0.15)
    tick = synth.lowpass(synth.noise(int(0.01 * RATE), 31), RATE, 4000.0)
    tick = [x * math.exp(-i / RATE * 500.0) for i, x in enumerate(tick)]
    return finish(mix(0.07, (0.0, 1.0, body), (0.0, 0.5, tick)), 0.015)


def field_advance():
    """A wooden knock sliding down as the field steps a row: its weight is in
    the knock's overtones, where a small speaker can play it."""
    n = int(0.3 * RATE)
    hiss = synth.noise(n, 32)
    low = synth.lowpass(hiss, RATE, lambda t: 2600.0 * math.exp(-t * 7.0) + 500.0)
    swept = synth.highpass(low, RATE, 350.0)
    swept = [x * (min(1.0, t / 0.02) * math.exp(-t * 9.0))
             for x, t in ((x, i / RATE) for i, x in enumerate(swept))]
    knock = tone(466.0, 0.3, ((1, 1.0), (2, 0.6), (3, 0.35), (4.1, 0.2)),
                 attack=0.002, decay=13.0, bend=-0.2)
    return finish(mix(0.3, (0.0, 1.2, swept), (0.0, 1.0, knock)), 0.05)


def time_warning():
    """A short, bright double tick before every timed advance: as loud as
    the other effects at its peak and pitched at 2.3 to 2.8 kHz, where a
    small speaker is loudest and the music leaves room, so it is heard over
    play; short, so it does not nag."""
    blip = ((1, 1.0), (2, 0.06))
    a = synth.fade_edges(tone(2793.0, 0.05, blip, attack=0.002, decay=36.0),
                         RATE, 0.002, 0.01)    # F7
    b = synth.fade_edges(tone(2349.0, 0.06, blip, attack=0.002, decay=36.0),
                         RATE, 0.002, 0.015)   # D7
    return finish(mix(0.15, (0.0, 1.0, a), (0.08, 0.9, b)), 0.02)


def broom():
    """A swish of air sweeping across, ending on a sparkle; the air is kept
    in the middle of the range rather than in hiss."""
    n = int(0.5 * RATE)
    hiss = synth.noise(n, 33)

    def centre(t):
        return 600.0 + 2200.0 * math.sin(math.pi * min(1.0, t / 0.42))

    low = synth.lowpass(hiss, RATE, lambda t: centre(t) * 1.4)
    low = synth.lowpass(low, RATE, lambda t: centre(t) * 1.4)
    under = synth.lowpass(low, RATE, lambda t: centre(t) * 0.5)
    band = [x - y for x, y in zip(low, under)]
    swish = []
    for i, x in enumerate(band):
        t = i / RATE
        env = math.sin(math.pi * min(1.0, t / 0.45)) ** 2
        swish.append(x * env)
    sparkle = ((1, 1.0), (2.01, 0.3))
    s1 = tone(2093.0, 0.2, sparkle, decay=16.0)    # C7
    s2 = tone(2637.0, 0.2, sparkle, decay=16.0)    # E7
    return finish(mix(0.6, (0.0, 2.2, swish), (0.33, 0.25, s1), (0.39, 0.25, s2)), 0.08)


EFFECTS = [take_pair, click, field_advance, time_warning, broom]


def write_wav(path, signal):
    data = synth.to_pcm16(signal)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(data), *data))
    return len(data) / RATE
