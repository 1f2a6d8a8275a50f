"""The instrument bank every module carries: lead, echo, bass, pad, arpeggio
and a small drum kit, in timbres each track chooses."""

import functools

import itwriter as it
import synth

PERIOD = 84                              # samples per cycle at C-5
TONE_RATE = PERIOD * synth.MIDDLE_C      # C5 speed of the looped tones
DRUM_RATE = 22000

# instrument numbers in every module (1-based, as the pattern cells use them)
LEAD, ECHO, BASS, PAD, ARP, KICK, SNARE, HAT, OPEN_HAT, CRASH, TOM, SHAKER, \
    PAD_LEFT, PAD_RIGHT = range(1, 15)
PADS = (PAD_LEFT, PAD, PAD_RIGHT)       # the chord's voices, low to high


@functools.lru_cache(maxsize=None)
def _lead(kind):
    cutoff = {"pulse25": 7.0, "square": 6.0, "saw": 5.0, "flute": 8.0,
              "organ": 10.0, "triangle": 10.0}[kind]
    return tuple(synth.to_pcm16(synth.looped_tone(kind, PERIOD, 100, (0, 1),
                                                  count=20, cutoff=cutoff)))


@functools.lru_cache(maxsize=None)
def _pad(kind):
    return tuple(synth.to_pcm16(synth.looped_tone(kind, PERIOD, 200, (-1, 0, 1),
                                                  count=16, cutoff=3.5, seed=5)))


@functools.lru_cache(maxsize=None)
def _bass(kind):
    cutoff = {"saw": 6.0, "square": 5.0, "triangle": 12.0, "organ": 6.0}[kind]
    tone = synth.looped_tone(kind, PERIOD, 8, (0,), count=24, cutoff=cutoff)
    sub = synth.looped_tone("triangle", PERIOD, 8, (0,), count=3, cutoff=99.0)
    mixed = synth.normalise([a + 0.6 * b for a, b in zip(tone, sub)], 0.9)
    return tuple(synth.to_pcm16(mixed))


@functools.lru_cache(maxsize=None)
def _arp(kind):
    rate = int(round(TONE_RATE))
    if kind == "bell":
        sig = synth.bell(1.1, rate, synth.MIDDLE_C, ratio=3.5, index=1.6, decay=3.2)
    elif kind == "glass":
        sig = synth.bell(1.1, rate, synth.MIDDLE_C, ratio=2.0, index=1.0, decay=2.6)
    elif kind == "marimba":
        sig = synth.bell(0.7, rate, synth.MIDDLE_C, ratio=4.0, index=0.9, decay=6.0)
    elif kind == "pluck":
        sig = synth.pluck(0.9, rate, rate / PERIOD, brightness=0.6)
    else:
        raise ValueError(kind)
    return tuple(synth.to_pcm16(sig))


@functools.lru_cache(maxsize=None)
def _drums():
    r = DRUM_RATE
    return {
        "kick": tuple(synth.to_pcm16(synth.kick(r))),
        "snare": tuple(synth.to_pcm16(synth.snare(r))),
        "hat": tuple(synth.to_pcm16(synth.hat(r))),
        "open_hat": tuple(synth.to_pcm16(synth.hat(r, 0.35, 12.0, seed=21))),
        "crash": tuple(synth.to_pcm16(synth.crash(16000, 1.4))),
        "tom": tuple(synth.to_pcm16(synth.tom(r))),
        "shaker": tuple(synth.to_pcm16(synth.shaker(r))),
    }


def build(lead="pulse25", pad="saw", bass="saw", arp="bell",
          lead_vibrato=(4, 10, 40)):
    """Returns (samples, instruments) in the fixed instrument numbering."""
    d = _drums()
    lead_data = list(_lead(lead))
    pad_data = list(_pad(pad))
    bass_data = list(_bass(bass))
    samples = [
        it.Sample("lead", lead_data, TONE_RATE, (0, len(lead_data)), pan=26,
                  vibrato=lead_vibrato),
        it.Sample("bass", bass_data, TONE_RATE, (0, len(bass_data)), pan=32),
        it.Sample("pad", pad_data, TONE_RATE, (0, len(pad_data)), pan=32),
        it.Sample("arp", list(_arp(arp)), TONE_RATE, pan=40),
        it.Sample("kick", list(d["kick"]), DRUM_RATE, pan=32),
        it.Sample("snare", list(d["snare"]), DRUM_RATE, pan=30),
        it.Sample("hat", list(d["hat"]), DRUM_RATE, pan=40),
        it.Sample("open hat", list(d["open_hat"]), DRUM_RATE, pan=40),
        it.Sample("crash", list(d["crash"]), 16000, pan=24),
        it.Sample("tom", list(d["tom"]), DRUM_RATE, pan=36),
        it.Sample("shaker", list(d["shaker"]), DRUM_RATE, pan=22),
        it.Sample("echo", lead_data, TONE_RATE, (0, len(lead_data)), pan=46,
                  vibrato=lead_vibrato),
        it.Sample("pad left", pad_data, TONE_RATE, (0, len(pad_data)), pan=18),
        it.Sample("pad right", pad_data, TONE_RATE, (0, len(pad_data)), pan=46),
    ]
    lead_env = [(0, 0), (1, 64), (8, 50), (10, 46), (18, 0)]
    pad_env = [(0, 0), (14, 64), (24, 54), (60, 0)]
    bass_env = [(0, 0), (1, 64), (12, 42), (40, 30), (44, 0)]
    instruments = [
        it.Instrument("lead", 1, lead_env, 3, fadeout=128),
        it.Instrument("echo", 12, lead_env, 3, fadeout=128),
        it.Instrument("bass", 2, bass_env, 3, fadeout=128, nna=it.NNA_OFF),
        it.Instrument("pad", 3, pad_env, 2, fadeout=64),
        # a struck note rings on under the next for a moment
        it.Instrument("arp", 4, None, None, fadeout=80, nna=it.NNA_FADE),
        it.Instrument("kick", 5, None, None, fadeout=512, nna=it.NNA_FADE),
        it.Instrument("snare", 6, None, None, fadeout=256, nna=it.NNA_FADE),
        it.Instrument("hat", 7, None, None, fadeout=512, nna=it.NNA_CUT),
        it.Instrument("open hat", 8, None, None, fadeout=512, nna=it.NNA_CUT),
        it.Instrument("crash", 9, None, None, fadeout=64, nna=it.NNA_FADE),
        it.Instrument("tom", 10, None, None, fadeout=256, nna=it.NNA_FADE),
        it.Instrument("shaker", 11, None, None, fadeout=512, nna=it.NNA_CUT),
        it.Instrument("pad left", 13, pad_env, 2, fadeout=64),
        it.Instrument("pad right", 14, pad_env, 2, fadeout=64),
    ]
    return samples, instruments
