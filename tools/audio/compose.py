"""Turns a track description (key, mode, tempo, chord progressions, form)
into tracker patterns: melody from motifs that return and vary, bass and
pad following the chords, arpeggios, drums with fills and crashes.

Time runs in rows, four rows to a beat; a bar is 16 rows in 4/4, 12 in 3/4.
"""

import random

import bank
import itwriter as it

ROWS_PER_BEAT = 4

MODES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "lydian": [0, 2, 4, 6, 7, 9, 11],
}
NOTE_NAMES = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4,
              "F": 5, "F#": 6, "Gb": 6, "G": 7, "G#": 8, "Ab": 8, "A": 9,
              "A#": 10, "Bb": 10, "B": 11}
ROMAN = {"i": 0, "ii": 2, "iii": 4, "iv": 5, "v": 7, "vi": 9, "vii": 11}

# channels
CH_LEAD, CH_ECHO, CH_ARP, CH_BASS, CH_PAD, CH_KICK, CH_SNARE, CH_HAT, CH_CRASH, CH_PERC, \
    CH_LEVEL = 0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12
PAD_VOICES = 3
CHANNELS = 13
CMD_GLOBAL_VOLUME = 22            # V: the whole song's level
GLOBAL_TOP = 64                   # SDL_mixer's module player reads V as 0..64

# how loud a section plays against the track's loudest, in dB, by its name:
# the song builds from a quiet start, the bridge falls back, the end fades
LEVELS = {"intro": -7.5, "A": -1.5, "A2": -1.0, "B": 0.0, "break": -7.5,
          "C": -7.0, "outro": -3.0}
REPEAT_BUDGET = 0.12              # lead bars that may repeat an earlier one


def parse_chord(symbol, tonic):
    """Roman numeral (upper case major, lower case minor; b/# before it;
    7, M7, o, sus2, sus4, add9 after it) -> (root pitch class, intervals)."""
    s = symbol
    shift = 0
    while s[0] in "b#":
        shift += -1 if s[0] == "b" else 1
        s = s[1:]
    n = 0
    while n < len(s) and s[n].lower() in "iv":
        n += 1
    numeral, suffix = s[:n], s[n:]
    root = (tonic + ROMAN[numeral.lower()] + shift) % 12
    major = numeral.isupper()
    ints = [0, 4, 7] if major else [0, 3, 7]
    if suffix.startswith("o"):
        ints = [0, 3, 6]
        suffix = suffix[1:]
    if suffix == "7":
        ints = ints + [10]
    elif suffix == "M7":
        ints = ints + [11]
    elif suffix == "sus4":
        ints = [0, 5, 7]
    elif suffix == "sus2":
        ints = [0, 2, 7]
    elif suffix == "add9":
        ints = ints + [14]
    elif suffix:
        raise ValueError(symbol)
    return root, ints


class Events:
    """Notes placed on a timeline before they are cut into patterns."""

    def __init__(self):
        self.cells = {}

    def put(self, row, ch, note, ins, vol=None, cmd=None, param=0):
        self.cells[(row, ch)] = it.Cell(note, ins, vol, cmd, param)

    def off(self, row, ch):
        if (row, ch) not in self.cells:
            self.cells[(row, ch)] = it.Cell(it.NOTE_OFF)


class Track:
    """One piece. form names the sections in playing order; each section is
    a dict: chords (one Roman numeral a bar), melody (motif names, one per
    two bars; a name ending in '!' closes the phrase), bass, arp and drums
    (style names), and optionally rhythms, range, echo ('echo' or 'third'),
    pad, fill, crash, volume, arp_volume, lead_volume, level (dB against the
    loudest section; by default from LEVELS by the section's name). A section
    heard again comes back with its melody ornamented. fade_bars fade the
    song's last bars out; trim lowers the whole song by that many dB."""

    def __init__(self, title, key, mode, bpm, timbres, form, sections,
                 beats=4, seed=1, swing=False, echo="echo", volume=128,
                 tail_bars=1, fade_bars=0, levels=None, trim=0.0,
                 bass_volume=38, pad_volume=18, arp_volume=40):
        self.title = title
        self.seed = seed
        self.fade_bars = fade_bars
        self.trim = trim
        self.bass_volume = bass_volume
        self.pad_volume = pad_volume
        self.arp_volume = arp_volume
        self.levels = dict(LEVELS, **(levels or {}))
        self.tonic = NOTE_NAMES[key]
        self.scale = MODES[mode]
        self.bpm = bpm
        self.timbres = timbres
        self.form = form
        self.sections = sections
        self.beats = beats
        self.bar = beats * ROWS_PER_BEAT
        self.rng = random.Random(seed)
        self.swing = swing
        self.echo = echo
        self.volume = volume
        self.tail_bars = tail_bars
        self.motifs = {}

    # -- pitch helpers ------------------------------------------------------

    def scale_for(self, chord):
        """Pitch classes of the mode, bent to agree with the chord's tones."""
        root, ints = chord
        tones = {(root + i) % 12 for i in ints}
        pcs = []
        for d in self.scale:
            pc = (self.tonic + d) % 12
            if pc not in tones:
                for t in tones:
                    if (t - pc) % 12 in (1, 11) and t not in [(self.tonic + e) % 12 for e in self.scale]:
                        pc = t
            pcs.append(pc)
        return sorted(set(pcs))

    @staticmethod
    def pitches(pcs, low, high):
        return [n for n in range(low, high + 1) if n % 12 in pcs]

    # -- parts --------------------------------------------------------------

    def melody(self, ev, start, chords, section, motif_names, low, high, vol,
               vary=False):
        """Four 2-bar cells per 8 bars; each named motif keeps its rhythm and
        melodic directions, so returning names are heard as returning ideas."""
        events = []
        prev = self.last_pitch
        for cell_index, name in enumerate(motif_names):
            if name is None:
                continue
            motif = self.motif(name, section)
            bars = chords[2 * cell_index: 2 * cell_index + 2]
            # a returning motif starts where it started before
            anchor = self.anchors.get(name)
            for k, (onset, dur, step, strong) in enumerate(motif):
                bar_i = onset // self.bar
                chord = bars[min(bar_i, len(bars) - 1)]
                root, ints = chord
                if k == 0 and anchor is not None:
                    prev, step = anchor, 0
                if strong:
                    tones = {(root + i) % 12 for i in ints}
                    cands = self.pitches(tones, low, high)
                    if not low + 2 <= prev + step * 2 <= high - 2:
                        step = -step
                    target = prev + step * 2
                    # move the way the motif goes rather than stand still
                    ahead = [n for n in cands if (n - prev) * step > 0] or cands
                    pitch = min(ahead, key=lambda n: (abs(n - target), n))
                else:
                    scale = self.pitches(self.scale_for(chord), low, high)
                    idx = min(range(len(scale)), key=lambda i: abs(scale[i] - prev))
                    if not 1 <= idx + step < len(scale) - 1:
                        step = -step
                    idx = max(0, min(len(scale) - 1, idx + step))
                    pitch = scale[idx]
                if k == 0:
                    self.anchors.setdefault(name, pitch)
                events.append((start + 2 * cell_index * self.bar + onset, dur, pitch))
                prev = pitch
        # a phrase ends on the chord's root or third, held
        if events:
            row, dur, pitch = events[-1]
            root, ints = chords[-1]
            tones = {root % 12, (root + ints[1]) % 12}
            cands = self.pitches(tones, low, high)
            events[-1] = (row, dur, min(cands, key=lambda n: abs(n - pitch)))
        if vary:
            events = self.ornament(events, start, chords, low, high)
        events = self.fresh_bars(events, start, chords, low, high)
        self.last_pitch = events[-1][2] if events else prev
        for row, dur, pitch in events:
            accent = 0 if (row - start) % (2 * ROWS_PER_BEAT) == 0 else -6
            self.note(ev, CH_LEAD, row, dur, pitch, bank.LEAD, vol + accent)
        return events

    def fresh_bars(self, events, start, chords, low, high):
        """A returning idea is heard again, but a bar is repeated note for
        note only now and then: past the budget, one of its inner notes
        steps to a neighbour tone, or a long one is split."""
        bar = self.bar
        out = list(events)
        ends = len(out) - 1          # the phrase's last note stays
        first = (out[0][0] - start) // bar if out else 0
        last = (out[-1][0] - start) // bar if out else -1
        for b in range(first, last + 1):
            lo, hi = start + b * bar, start + (b + 1) * bar
            for attempt in range(12):
                idx = [i for i, e in enumerate(out) if lo <= e[0] < hi]
                key = tuple((r - lo, d, p) for r, d, p in (out[i] for i in idx))
                if not idx:
                    break
                fresh = key not in self.lead_bars
                if fresh or self.repeated < REPEAT_BUDGET * (self.lead_count + 1):
                    self.repeated += 0 if fresh else 1
                    break
                chord = chords[min(b, len(chords) - 1)]
                scale = self.pitches(self.scale_for(chord), low, high)
                inner = [i for i in idx if i != ends] or idx
                if attempt % 3 == 2:
                    long_ones = [i for i in inner if out[i][1] >= 4]
                    if long_ones:
                        i = self.rng.choice(long_ones)
                        r, d, p = out[i]
                        up = [n for n in scale if n > p][:1] or [p]
                        out[i:i + 1] = [(r, d // 2, p), (r + d // 2, d - d // 2, up[0])]
                        ends = len(out) - 1
                        continue
                i = self.rng.choice(inner[1:] or inner)
                r, d, p = out[i]
                near = [n for n in scale if 0 < abs(n - p) <= 4]
                if near:
                    out[i] = (r, d, self.rng.choice(near))
            self.lead_bars.add(tuple((r - lo, d, p) for r, d, p in out
                                     if lo <= r < hi))
            self.lead_count += 1
        return out

    def ornament(self, events, start, chords, low, high):
        """A repeat's variation: a long note hands over to the next one
        through a passing or neighbour note in its last two rows."""
        out = []
        for i, (row, dur, pitch) in enumerate(events):
            nxt = events[i + 1] if i + 1 < len(events) else None
            if nxt is None or dur < 6 or nxt[0] != row + dur or nxt[2] == pitch:
                out.append((row, dur, pitch))
                continue
            chord = chords[min((row + dur - 2 - start) // self.bar, len(chords) - 1)]
            scale = self.pitches(self.scale_for(chord), low - 12, high + 12)
            between = [n for n in scale if min(pitch, nxt[2]) < n < max(pitch, nxt[2])]
            if between:
                grace = between[len(between) // 2]
            else:
                side = [n for n in scale if n > nxt[2]][:1] + [n for n in scale if n < nxt[2]][-1:]
                side = [n for n in side if n != pitch] or [nxt[2]]
                grace = side[0]
            out.append((row, dur - 2, pitch))
            out.append((row + dur - 2, 2, grace))
        return out

    def note(self, ev, ch, row, dur, pitch, ins, vol, cut=True):
        cmd, param = None, 0
        if self.swing and row % 4 == 2:
            cmd, param = 19, 0xD3      # S D3: late offbeats swing
        ev.put(row, ch, pitch, ins, max(1, min(64, vol)), cmd, param)
        if cut:
            end = row + dur - (1 if dur > 2 else 0)
            ev.off(end, ch)

    def motif(self, name, section):
        """A motif: for each note its onset and length in rows, the melodic
        step to take from the last note, and whether it falls on a chord tone."""
        key = name
        if key in self.motifs:
            return self.motifs[key]
        rng = self.rng
        rhythms = section.get("rhythms") or RHYTHMS[self.beats]
        cadence = name.endswith("!")
        first = rng.choice(rhythms)
        second = rng.choice(CADENCES[self.beats]) if cadence else rng.choice(rhythms)
        notes = []
        direction = rng.choice([1, -1])
        for bar_i, bar in enumerate((first, second)):
            for onset, dur in bar:
                strong = onset % (2 * ROWS_PER_BEAT) == 0 or dur >= 2 * ROWS_PER_BEAT
                if rng.random() < 0.3:
                    direction = -direction
                step = direction * rng.choice([1, 1, 1, 2])
                notes.append((bar_i * self.bar + onset, dur, step, strong))
        self.motifs[key] = notes
        return notes

    def bass(self, ev, start, chords, style, vol):
        bar = self.bar
        for b, chord in enumerate(chords):
            root, ints = chord
            base = 40 + (root - 40) % 12          # E-3 .. D#-4: heard on a small speaker
            fifth = base + 7 if base + 7 <= 54 else base - 5
            octave = base + 12
            nxt = chords[b + 1] if b + 1 < len(chords) else chord
            row0 = start + b * bar
            if style == "root8":
                figure = [(i * 2, 2, base if i % 4 != 3 else octave) for i in range(bar // 2)]
            elif style == "pulse":
                figure = [(i * 4, 3, base if i % 2 == 0 else fifth) for i in range(bar // 4)]
            elif style == "sync":
                figure = [(0, 5, base), (6, 4, base), (10, 2, octave), (12, 4, fifth)][: 4 if bar == 16 else 3]
            elif style == "walk":
                third = base + ints[1]
                approach = 40 + (nxt[0] - 40) % 12
                approach += -1 if approach > base else 1
                figure = [(0, 4, base), (4, 4, third), (8, 4, fifth), (12, 4, approach)][: bar // 4]
            elif style == "long":
                figure = [(0, bar - 1, base)]
            elif style == "half":
                figure = [(0, bar // 2, base), (bar // 2, bar // 2, fifth)]
            elif style == "waltz":
                figure = [(0, 4, base), (4, 4, fifth), (8, 4, octave if b % 2 else fifth)]
            elif style == "drive":
                figure = [(i * 2, 2, base) for i in range(bar // 2)]
                figure[-1] = (bar - 2, 2, fifth)
            else:
                raise ValueError(style)
            for onset, dur, pitch in figure:
                accent = 0 if onset % 8 == 0 else -8
                self.note(ev, CH_BASS, row0 + onset, dur, pitch, bank.BASS, vol + accent)

    def pad(self, ev, start, chords, vol, hold_last=False):
        for b, chord in enumerate(chords):
            root, ints = chord
            tones = [(root + i) % 12 for i in ints[:PAD_VOICES]]
            if len(ints) > 3:
                tones = [(root + ints[i]) % 12 for i in (0, 1, 3)]
            voicing = []
            for v, pc in enumerate(tones):
                prev = self.pad_prev[v] if self.pad_prev else 60
                cands = [n for n in range(50, 72) if n % 12 == pc]
                voicing.append(min(cands, key=lambda n: abs(n - prev)))
            self.pad_prev = voicing
            row = start + b * self.bar
            for v, pitch in enumerate(sorted(voicing)):
                ev.put(row, CH_PAD + v, pitch, bank.PADS[v], vol)
        if not hold_last:
            for v in range(PAD_VOICES):
                ev.off(start + len(chords) * self.bar - 1, CH_PAD + v)

    def arp(self, ev, start, chords, style, vol):
        for b, chord in enumerate(chords):
            root, ints = chord
            base = 72 + (root - 72) % 12
            tones = [base + i for i in ints[:3]] + [base + 12 + i for i in ints[:3]]
            row0 = start + b * self.bar
            if style == "up8":
                order = [0, 1, 2, 3, 4, 5, 4, 2]
                step = 2
            elif style == "wave16":
                order = [0, 1, 2, 3, 4, 3, 2, 1, 0, 2, 4, 5, 4, 2, 1, 2]
                step = 1
            elif style == "broken":
                order = [0, 2, 1, 2, 3, 2, 1, 2]
                step = 2
            elif style == "sparse":
                order = [3, None, 2, None, 4, None, 1, None]
                step = 2
            elif style == "waltz":
                order = [None, 3, 4, None, 3, 4]
                step = 2
            else:
                raise ValueError(style)
            for i in range(self.bar // step):
                idx = order[i % len(order)]
                if idx is None:
                    continue
                accent = 0 if i % 4 == 0 else -6
                self.note(ev, CH_ARP, row0 + i * step, step, tones[idx], bank.ARP,
                          vol + accent, cut=False)

    def drums(self, ev, start, bars, style, vol, fill=True, crash=True):
        kick, snare, hat = DRUMS[style]
        for b in range(bars):
            row0 = start + b * self.bar
            last_of_phrase = fill and b % 4 == 3
            for i in range(self.bar):
                r = row0 + i
                if last_of_phrase and i >= self.bar - ROWS_PER_BEAT:
                    if b == bars - 1:
                        v = vol - 18 + 4 * (i - (self.bar - ROWS_PER_BEAT))
                        self.note(ev, CH_SNARE, r, 1, 60, bank.SNARE, v, cut=False)
                    elif i % 2 == 0:
                        pitch = 60 if i % 4 == 0 else 55
                        self.note(ev, CH_PERC, r, 1, pitch, bank.TOM, vol - 8, cut=False)
                    continue
                k = kick[i % len(kick)]
                s = snare[i % len(snare)]
                h = hat[i % len(hat)]
                if k == "x":
                    self.note(ev, CH_KICK, r, 1, 60, bank.KICK, vol + 10, cut=False)
                if s in "xo":
                    self.note(ev, CH_SNARE, r, 1, 60, bank.SNARE,
                              vol + (6 if s == "x" else -18), cut=False)
                if h in "xo":
                    on_beat = i % ROWS_PER_BEAT == 0
                    self.note(ev, CH_HAT, r, 1, 60, bank.HAT if h == "x" else bank.OPEN_HAT,
                              vol + (12 if on_beat else 6), cut=False)
                elif h == "s":
                    self.note(ev, CH_HAT, r, 1, 60, bank.SHAKER,
                              vol + (10 if i % 2 == 0 else 4), cut=False)
        if crash:
            self.note(ev, CH_CRASH, start, 1, 60, bank.CRASH, vol - 12, cut=False)

    # -- whole song ---------------------------------------------------------

    def compose(self):
        ev = Events()
        self.last_pitch = 72
        self.anchors = {}
        self.pad_prev = None
        self.lead_bars = set()
        self.lead_count = self.repeated = 0
        row = 0
        heard = set()
        plan = []
        for part_index, name in enumerate(self.form):
            sec = self.sections[name]
            repeat = name in heard
            heard.add(name)
            chords = [parse_chord(c, self.tonic) for c in sec["chords"]]
            bars = len(chords)
            final = part_index == len(self.form) - 1
            v = sec.get("volume", 0)
            plan.append((row, bars, sec.get("level", self.levels.get(name, 0.0))))
            if sec.get("pad", True):
                self.pad(ev, row, chords, self.pad_volume + v, hold_last=final)
            if sec.get("bass"):
                self.bass(ev, row, chords, sec["bass"], self.bass_volume + v)
            if sec.get("arp"):
                self.arp(ev, row, chords, sec["arp"], sec.get("arp_volume", self.arp_volume) + v)
            if sec.get("drums"):
                self.drums(ev, row, bars - (1 if final else 0), sec["drums"], 53 + v,
                           fill=sec.get("fill", True), crash=sec.get("crash", True))
            low, high = sec.get("range", (64, 84))
            if sec.get("melody"):
                events = self.melody(ev, row, chords, sec, sec["melody"], low, high,
                                     sec.get("lead_volume", 62) + v, vary=repeat)
                self.echo_part(ev, events, sec, chords, row)
            if final:
                self.ending(ev, row + bars * self.bar - self.bar, chords[-1], v)
            row += bars * self.bar
        total = row + self.tail_bars * self.bar
        for ch in range(CHANNELS - 1):
            ev.off(total - self.bar * self.tail_bars, ch)
        self.dynamics(ev, plan, row)
        return ev, total

    def global_volume(self, level):
        top = GLOBAL_TOP * 10.0 ** (self.trim / 20.0)
        return max(0, min(GLOBAL_TOP, int(round(top * 10.0 ** (level / 20.0)))))

    def dynamics(self, ev, plan, end):
        """Each section at its level; the bar before a louder section swells
        into it, and the last fade_bars fade the song out."""
        for k, (row, bars, level) in enumerate(plan):
            ev.put(row, CH_LEVEL, None, None, None, CMD_GLOBAL_VOLUME,
                   self.global_volume(level))
            nxt = plan[k + 1][2] if k + 1 < len(plan) else None
            if nxt is not None and nxt > level + 2.0:
                swell = row + (bars - 1) * self.bar
                for i in range(1, self.bar, 2):
                    step = level + (nxt - level) * i / self.bar
                    ev.put(swell + i, CH_LEVEL, None, None, None,
                           CMD_GLOBAL_VOLUME, self.global_volume(step))
        if self.fade_bars:
            start = end - self.fade_bars * self.bar
            level = plan[-1][2]
            rows = self.fade_bars * self.bar
            for i in range(0, rows, 2):
                step = level - 30.0 * (i / rows) ** 1.5
                ev.put(start + i, CH_LEVEL, None, None, None, CMD_GLOBAL_VOLUME,
                       self.global_volume(step))

    def echo_part(self, ev, events, sec, chords, start):
        mode = sec.get("echo", self.echo)
        if mode == "echo":
            for row, dur, pitch in events:
                r = row + 3
                self.note(ev, CH_ECHO, r, dur, pitch, bank.ECHO, 26)
        elif mode == "third":
            for row, dur, pitch in events:
                chord = chords[min((row - start) // self.bar, len(chords) - 1)]
                scale = self.pitches(self.scale_for(chord), 40, 100)
                idx = scale.index(pitch) if pitch in scale else 2
                self.note(ev, CH_ECHO, row, dur, scale[max(0, idx - 2)], bank.ECHO, 30)

    def ending(self, ev, row, chord, v):
        """The last bar: the held tonic chord under one bass note, one lead
        note on the root, a bell and a crash."""
        root, ints = chord
        for ch in (CH_ARP, CH_BASS, CH_KICK, CH_SNARE, CH_HAT, CH_PERC, CH_LEAD, CH_ECHO):
            for r in range(row, row + self.bar):
                ev.cells.pop((r, ch), None)
        ev.put(row, CH_KICK, 60, bank.KICK, 60 + v)
        ev.put(row, CH_CRASH, 60, bank.CRASH, 40 + v)
        ev.put(row, CH_BASS, 40 + (root - 40) % 12, bank.BASS, 42 + v)
        cands = self.pitches({root % 12}, 64, 84)
        lead = min(cands, key=lambda n: abs(n - self.last_pitch))
        ev.put(row, CH_LEAD, lead, bank.LEAD, 52 + v)
        ev.put(row, CH_ARP, 72 + (root - 72) % 12, bank.ARP, 34 + v)

    def patterns(self):
        ev, total = self.compose()
        # as many whole bars as a pattern holds (200 rows): each pattern
        # costs the player a fixed amount of work while it loads
        per = self.bar * (200 // self.bar)
        patterns = []
        for p0 in range(0, total, per):
            rows = min(per, total - p0)
            pat = it.Pattern(rows, CHANNELS)
            for (r, ch), cell in ev.cells.items():
                if p0 <= r < p0 + rows:
                    pat.put(r - p0, ch, cell)
            patterns.append(pat)
        return patterns, total

    def write(self, path):
        samples, instruments = bank.build(self.seed, **self.timbres)
        patterns, rows = self.patterns()
        speed = 6
        size = it.write_module(path, self.title, samples, instruments, patterns,
                               range(len(patterns)), speed, self.bpm,
                               global_volume=self.volume, bar=self.bar)
        seconds = rows * speed * 2.5 / self.bpm
        return size, seconds


RHYTHMS = {
    4: [
        [(0, 4), (4, 2), (6, 2), (8, 4), (12, 4)],
        [(0, 6), (6, 2), (8, 6), (14, 2)],
        [(0, 2), (2, 2), (4, 4), (8, 2), (10, 2), (12, 4)],
        [(0, 3), (3, 1), (4, 4), (8, 3), (11, 1), (12, 4)],
        [(2, 2), (4, 4), (8, 2), (10, 6)],
        [(0, 4), (4, 4), (8, 8)],
        [(0, 8), (8, 4), (12, 4)],
        [(0, 2), (2, 2), (4, 2), (6, 2), (8, 8)],
    ],
    3: [
        [(0, 4), (4, 4), (8, 4)],
        [(0, 8), (8, 4)],
        [(0, 6), (6, 2), (8, 4)],
        [(0, 4), (4, 2), (6, 2), (8, 4)],
    ],
}
CADENCES = {
    4: [[(0, 4), (4, 4), (8, 8)], [(0, 12)], [(0, 6), (6, 10)], [(0, 2), (2, 2), (4, 12)]],
    3: [[(0, 12)], [(0, 4), (4, 8)]],
}
SLOW = {
    4: [[(0, 8), (8, 8)], [(0, 6), (6, 2), (8, 8)], [(0, 4), (4, 4), (8, 8)],
        [(0, 12), (12, 4)]],
    3: [[(0, 8), (8, 4)], [(0, 12)], [(0, 4), (4, 8)]],
}

# kick, snare, hat: 'x' hit, 'o' ghost snare / open hat, 's' shaker
DRUMS = {
    "pop": ("x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x."),
    "four": ("x...x...x...x...", "....x.......x...", "x.o.x.o.x.o.x.o."),
    "drive": ("x...x...x...x.x.", "....x..o....x...", "xxxxxxxxxxxxxxxx"),
    "half": ("x.........x.....", "........x.......", "x.x.x.x.x.x.x.x."),
    "shuffle": ("x.....x.x.......", "....x.......x..o", "x.x.x.x.x.x.x.x."),
    "soft": ("x.......x.......", "............o...", "s.s.s.s.s.s.s.s."),
    "waltz": ("x...........", "....o...o...", "x.x.x.x.x.x."),
    "waltz2": ("x.......x...", "....x.......", "x.s.x.s.x.s."),
    "break": ("x......x..x.....", "....x.......x...", "x.x.x.x.x.x.x.xo"),
}
