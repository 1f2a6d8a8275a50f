"""Impulse Tracker (.it) module writer: instrument mode, 16-bit signed samples.

Written for the module player behind SDL_mixer 1.2, which needs:
Cwt >= 0x200 for signed samples, a non-zero instrument in every cell that
carries a note, an end-of-row byte after every row, sample lengths counted
in samples, non-zero channel and sample global volumes, and (with the stereo
flag) pan taken from the sample's default pan with bit 7 set, or, for a
sample without one, from its instrument's pan with bit 7 clear: the player
prefers the sample's, so a sample shared by instruments of different places
carries none of its own.
"""

import struct

NOTE_OFF = 255
NOTE_CUT = 254

FLAG_STEREO = 1
FLAG_INSTRUMENTS = 4
FLAG_LINEAR = 8

NNA_CUT, NNA_CONTINUE, NNA_OFF, NNA_FADE = 0, 1, 2, 3


class Sample:
    """One 16-bit mono sample: data is a list of ints in -32768..32767."""

    def __init__(self, name, data, c5speed, loop=None, volume=64, pan=32,
                 global_volume=64, vibrato=(0, 0, 0)):
        self.name = name
        self.data = data
        self.c5speed = int(round(c5speed))
        self.loop = loop            # (begin, end) in samples or None
        self.volume = volume        # default volume 0..64
        self.pan = pan              # default pan 0..64, None: the instrument's
        self.global_volume = global_volume
        self.vibrato = vibrato      # (speed, depth, rate)


class Instrument:
    """One instrument playing one sample over the whole keyboard.

    envelope: list of (tick, level 0..64); sustain: node index held while the
    key is down (None for none); fadeout: 0..1024 per tick after key off.
    """

    def __init__(self, name, sample_number, envelope=None, sustain=None,
                 fadeout=256, nna=NNA_OFF, global_volume=128, pan=None):
        self.name = name
        self.sample_number = sample_number   # 1-based
        self.envelope = envelope
        self.sustain = sustain
        self.fadeout = fadeout
        self.nna = nna
        self.global_volume = global_volume
        self.pan = pan              # 0..64 overrides the sample's pan


class Cell:
    __slots__ = ("note", "ins", "vol", "cmd", "param")

    def __init__(self, note=None, ins=None, vol=None, cmd=None, param=0):
        self.note, self.ins, self.vol, self.cmd, self.param = note, ins, vol, cmd, param


class Pattern:
    def __init__(self, rows, channels):
        self.rows = rows
        self.cells = [[None] * channels for _ in range(rows)]

    def put(self, row, channel, cell):
        if 0 <= row < self.rows:
            self.cells[row][channel] = cell

    def get(self, row, channel):
        return self.cells[row][channel]


def _name(text, size):
    raw = text.encode("ascii")[:size - 1]
    return raw + b"\0" * (size - len(raw))


def _pack_pattern(pattern):
    """The pattern's cells as the format packs them: a channel's mask is
    written only when it changes, and a note, instrument, volume or command
    equal to the channel's last one is marked as such instead of written
    again; both start afresh in every pattern. The player reads each byte
    with a call of its own, twice over: fewer bytes load faster."""
    out = bytearray()
    last_mask = {}
    last = {}
    for row in pattern.cells:
        for ch, cell in enumerate(row):
            if cell is None:
                continue
            if cell.note is not None and cell.note < 120 and not cell.ins:
                raise ValueError("a note needs a non-zero instrument")
            fields = ((cell.note, 1, 16), (cell.ins, 2, 32), (cell.vol, 4, 64),
                      (None if cell.cmd is None else (cell.cmd, cell.param), 8, 128))
            mask = 0
            body = bytearray()
            for k, (value, new, same) in enumerate(fields):
                if value is None:
                    continue
                if last.get((ch, k)) == value:
                    mask |= same
                    continue
                mask |= new
                body += bytes(value) if isinstance(value, tuple) else bytes((value,))
                last[(ch, k)] = value
            if mask == 0:
                continue
            if last_mask.get(ch) == mask:
                out.append(ch + 1)
            else:
                out += bytes(((ch + 1) | 0x80, mask))
                last_mask[ch] = mask
            out += body
        out.append(0)   # end of row
    return bytes(struct.pack("<HHI", len(out), pattern.rows, 0)) + bytes(out)


def _laid_out(sizes, pos):
    """Where blocks of these sizes start, laid one after another from pos,
    and where the last one ends."""
    offsets = []
    for size in sizes:
        offsets.append(pos)
        pos += size
    return offsets, pos

def _envelope_bytes(points, sustain):
    flags = 0
    nodes = bytearray()
    if points:
        flags = 1
        if sustain is not None:
            flags |= 4
        for tick, level in points[:25]:
            nodes += struct.pack("<BH", level, tick)
    nodes += b"\0" * (75 - len(nodes))
    count = len(points[:25]) if points else 0
    sus = sustain if sustain is not None else 0
    return bytes((flags, count, 0, 0, sus, sus)) + bytes(nodes) + b"\0"


def _instrument_bytes(ins):
    head = b"IMPI" + _name("", 12) + b"\0"
    head += struct.pack("<BBBHBBBBBB", ins.nna, 0, 0, ins.fadeout, 0, 0,
                        ins.global_volume,
                        0x80 | 32 if ins.pan is None else ins.pan, 0, 0)
    head += struct.pack("<HBB", 0x0214, 1, 0)
    head += _name(ins.name, 26)
    head += bytes((0, 0, 0, 0)) + struct.pack("<H", 0)
    table = bytearray()
    for note in range(120):
        table += bytes((note, ins.sample_number))
    env = _envelope_bytes(ins.envelope, ins.sustain)
    empty = _envelope_bytes(None, None)
    data = head + bytes(table) + env + empty + empty + b"\0\0\0\0"
    assert len(data) == 554, len(data)
    return data


def _sample_header(s, data_offset):
    flags = 1 | 2
    loop_begin = loop_end = 0
    if s.loop:
        flags |= 16
        loop_begin, loop_end = s.loop
    head = b"IMPS" + _name("", 12) + b"\0"
    head += bytes((s.global_volume, flags, s.volume))
    head += _name(s.name, 26)
    # signed data; bit 7: use the default pan
    head += bytes((1, 32 if s.pan is None else (s.pan & 0x7F) | 0x80))
    head += struct.pack("<IIIIIII", len(s.data), loop_begin, loop_end,
                        s.c5speed, 0, 0, data_offset)
    speed, depth, rate = s.vibrato
    head += bytes((speed, depth, rate, 0))
    assert len(head) == 80
    return head


def write_module(path, title, samples, instruments, patterns, orders,
                 speed, tempo, global_volume=128, mix_volume=48, bar=16):
    """Writes the module; orders are pattern indices played once in turn."""
    header_size = 192
    ords = list(orders) + [255]
    if len(ords) % 2:
        ords.append(255)
    table_start = header_size + len(ords)
    pointer_bytes = 4 * (len(instruments) + len(samples) + len(patterns))
    pos = table_start + pointer_bytes

    ins_blobs = [_instrument_bytes(i) for i in instruments]
    ins_offsets, pos = _laid_out([len(b) for b in ins_blobs], pos)
    smp_offsets, pos = _laid_out([80] * len(samples), pos)
    pat_blobs = [_pack_pattern(p) for p in patterns]
    pat_offsets, pos = _laid_out([len(b) for b in pat_blobs], pos)
    data_offsets, pos = _laid_out([2 * len(s.data) for s in samples], pos)

    out = bytearray(b"IMPM")
    out += _name(title, 26)
    out += struct.pack("<BB", 0x04, bar)           # row highlight: beat, bar
    out += struct.pack("<HHHH", len(ords), len(instruments), len(samples),
                       len(patterns))
    out += struct.pack("<HH", 0x0214, 0x0214)       # Cwt, Cmwt
    out += struct.pack("<HH", FLAG_STEREO | FLAG_INSTRUMENTS | FLAG_LINEAR, 0)
    out += bytes((global_volume, mix_volume, speed, tempo, 128, 0))
    out += struct.pack("<HII", 0, 0, 0)
    out += bytes([32] * 64)                         # channel pans (centre)
    out += bytes([64] * 64)                         # channel volumes (full)
    assert len(out) == header_size
    out += bytes(ords)
    for off in ins_offsets + smp_offsets + pat_offsets:
        out += struct.pack("<I", off)
    for blob in ins_blobs:
        out += blob
    for s, off in zip(samples, data_offsets):
        out += _sample_header(s, off)
    for blob in pat_blobs:
        out += blob
    for s in samples:
        out += struct.pack("<%dh" % len(s.data), *s.data)
    assert len(out) == pos
    with open(path, "wb") as f:
        f.write(out)
    return len(out)


def note_number(name):
    """'C-5' / 'F#4' -> IT note number (C-0 is 0, C-5 is 60)."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    base = names[name[0]]
    if name[1] == "#":
        base += 1
    elif name[1] == "b":
        base -= 1
    return 12 * int(name[2:]) + base
