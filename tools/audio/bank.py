"""The instrument bank every module carries: lead, echo, bass, pad, arpeggio
and a small drum kit. Each track chooses its timbres, and its own drum kit
and lead voice are drawn from its seed, so no two tracks sound alike."""

import functools
import random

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
def _lead(kind, cutoff, detunes):
    # bright enough to carry on a small speaker: harmonics up to ~5 kHz
    return tuple(synth.to_pcm16(synth.looped_tone(kind, PERIOD, 100, detunes,
                                                  count=24, cutoff=cutoff)))


@functools.lru_cache(maxsize=None)
def _pad(kind):
    return tuple(synth.to_pcm16(synth.looped_tone(kind, PERIOD, 200, (-1, 0, 1),
                                                  count=20, cutoff=8.0, seed=5)))


@functools.lru_cache(maxsize=None)
def _bass(kind):
    # no sub oscillator: a small speaker hears a bass by its harmonics
    cutoff = {"saw": 10.0, "square": 9.0, "triangle": 16.0, "organ": 10.0}[kind]
    tone = synth.looped_tone(kind, PERIOD, 8, (0,), count=24, cutoff=cutoff)
    return tuple(synth.to_pcm16(tone))


@functools.lru_cache(maxsize=None)
def _arp(kind):
    rate = int(round(TONE_RATE))
    if kind == "bell":
        sig = synth.bell(1.1, rate, synth.MIDDLE_C, ratio=3.5, index=1.6, decay=3.2)
    elif kind == "glass":
        sig = synth.bell(1.1, rate, synth.MIDDLE_C, ratio=2.0, index=2.4, decay=2.6)
    elif kind == "marimba":
        sig = synth.bell(0.7, rate, synth.MIDDLE_C, ratio=4.0, index=0.9, decay=6.0)
    elif kind == "pluck":
        sig = synth.pluck(0.9, rate, rate / PERIOD, brightness=0.6)
    else:
        raise ValueError(kind)
    return tuple(synth.to_pcm16(sig))


def _kit(seed):
    """A drum kit of its own for each track, drawn from the track's seed:
    tighter or rounder kick, snare tuning and rattle, hat colour."""
    rng = random.Random(seed)
    r = DRUM_RATE

    def pick(lo, hi):
        return round(rng.uniform(lo, hi), 1)

    return {
        "kick": synth.to_pcm16(synth.kick(r, pick(0.22, 0.32), pick(180, 260),
                                          pick(70, 92), seed + 1, pick(0.5, 0.9),
                                          pick(9.0, 14.0))),
        "snare": synth.to_pcm16(synth.snare(r, pick(0.2, 0.3), pick(180, 260),
                                            seed + 2, pick(1200, 2200),
                                            pick(14.0, 22.0))),
        "hat": synth.to_pcm16(synth.hat(r, 0.12, pick(18, 28), seed + 3,
                                        pick(5000, 7000))),
        "open_hat": synth.to_pcm16(synth.hat(r, 0.3, pick(10, 16), seed + 4,
                                             pick(4500, 6500))),
        "crash": synth.to_pcm16(synth.crash(16000, pick(1.1, 1.5), seed + 5)),
        "tom": synth.to_pcm16(synth.tom(r, 0.3, pick(260, 340), pick(160, 210))),
        "shaker": synth.to_pcm16(synth.shaker(r, pick(0.08, 0.14), seed + 6,
                                              pick(3000, 5000))),
    }


def build(seed, lead="pulse25", pad="saw", bass="saw", arp="bell",
          lead_vibrato=(4, 10, 40), lead_cutoff=9.0, lead_detunes=(0, 1)):
    """Returns (samples, instruments) in the fixed instrument numbering; the
    drum kit and the stereo places come from the seed."""
    d = _kit(seed)
    rng = random.Random(seed + 7)
    lead_pan, arp_pan = rng.choice([(24, 42), (40, 22), (28, 38), (36, 26)])
    lead_data = list(_lead(lead, lead_cutoff, tuple(lead_detunes)))
    pad_data = list(_pad(pad))
    bass_data = list(_bass(bass))
    samples = [
        # lead and echo share one sample, the three pads another, each
        # instrument giving its own place: one copy of each in memory
        it.Sample("lead", lead_data, TONE_RATE, (0, len(lead_data)), pan=None,
                  vibrato=lead_vibrato),
        it.Sample("bass", bass_data, TONE_RATE, (0, len(bass_data)), pan=32),
        it.Sample("pad", pad_data, TONE_RATE, (0, len(pad_data)), pan=None),
        it.Sample("arp", list(_arp(arp)), TONE_RATE, pan=arp_pan),
        it.Sample("kick", d["kick"], DRUM_RATE, pan=32),
        it.Sample("snare", d["snare"], DRUM_RATE, pan=30),
        it.Sample("hat", d["hat"], DRUM_RATE, pan=40),
        it.Sample("open hat", d["open_hat"], DRUM_RATE, pan=40),
        it.Sample("crash", d["crash"], 16000, pan=24),
        it.Sample("tom", d["tom"], DRUM_RATE, pan=36),
        it.Sample("shaker", d["shaker"], DRUM_RATE, pan=22),
    ]
    lead_env = [(0, 0), (1, 64), (8, 50), (10, 46), (18, 0)]
    pad_env = [(0, 0), (14, 64), (24, 54), (60, 0)]
    bass_env = [(0, 0), (1, 64), (12, 42), (40, 30), (44, 0)]
    instruments = [
        it.Instrument("lead", 1, lead_env, 3, fadeout=128, pan=lead_pan),
        it.Instrument("echo", 1, lead_env, 3, fadeout=128, pan=64 - lead_pan),
        it.Instrument("bass", 2, bass_env, 3, fadeout=128, nna=it.NNA_OFF),
        it.Instrument("pad", 3, pad_env, 2, fadeout=64, pan=32),
        # a struck note rings on under the next for a moment
        it.Instrument("arp", 4, None, None, fadeout=80, nna=it.NNA_FADE),
        it.Instrument("kick", 5, None, None, fadeout=512, nna=it.NNA_FADE),
        it.Instrument("snare", 6, None, None, fadeout=256, nna=it.NNA_FADE),
        it.Instrument("hat", 7, None, None, fadeout=512, nna=it.NNA_CUT),
        it.Instrument("open hat", 8, None, None, fadeout=512, nna=it.NNA_CUT),
        it.Instrument("crash", 9, None, None, fadeout=64, nna=it.NNA_FADE),
        it.Instrument("tom", 10, None, None, fadeout=256, nna=it.NNA_FADE),
        it.Instrument("shaker", 11, None, None, fadeout=512, nna=it.NNA_CUT),
        it.Instrument("pad left", 3, pad_env, 2, fadeout=64, pan=18),
        it.Instrument("pad right", 3, pad_env, 2, fadeout=64, pan=46),
    ]
    return samples, instruments
