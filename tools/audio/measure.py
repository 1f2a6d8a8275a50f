"""Measures of rendered sound and of the modules themselves, written out
from the published algorithms:

- loudness: ITU-R BS.1770 (K-weighting, 400 ms blocks overlapping by 75%,
  absolute gate -70 LUFS, relative gate -10 LU), in LUFS;
- loudness range: EBU Tech 3342 (3 s short-term windows, absolute gate -70,
  relative gate -20 LU, 10th to 95th percentile), in LU;
- energy shares of the long-term spectrum above or below a frequency;
- what an IT module holds: the lead channel's bars, sample data by name.

Signals are numpy arrays of floats in -1..1, shape (frames, channels).
"""

import hashlib
import struct

import numpy as np

RATE = 44000
BLOCK = 0.4
SHORT_TERM = 3.0
HOP = 0.1


def _biquad_response(b, a, n):
    """Impulse response of one biquad, n samples."""
    x = np.zeros(n)
    x[0] = 1.0
    y = np.zeros(n)
    x1 = x2 = y1 = y2 = 0.0
    for i in range(n):
        v = b[0] * x[i] + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
        x2, x1, y2, y1 = x1, x[i], y1, v
        y[i] = v
        if i > 64 and abs(v) < 1e-12 and abs(y2) < 1e-12:
            break
    return y


def k_weighting_response(rate=RATE, n=None):
    """The K filter (high shelf then high pass) as an impulse response; both
    stages are BS.1770's analogue prototypes taken through the bilinear
    transform at this rate."""
    n = n or rate
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = np.tan(np.pi * f0 / rate)
    vh = 10.0 ** (gain / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    shelf_b = [(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
               (vh - vb * k / q + k * k) / a0]
    shelf_a = [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0]
    f0, q = 38.13547087602444, 0.5003270373238773
    k = np.tan(np.pi * f0 / rate)
    a0 = 1.0 + k / q + k * k
    high_b = [1.0, -2.0, 1.0]
    high_a = [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0]
    return np.convolve(_biquad_response(shelf_b, shelf_a, n),
                       _biquad_response(high_b, high_a, n))[:n]


def highpass_response(cutoff, rate=RATE, n=None):
    """A second-order Butterworth high pass, as an impulse response."""
    n = n or rate
    k = np.tan(np.pi * cutoff / rate)
    q = 1.0 / np.sqrt(2.0)
    a0 = 1.0 + k / q + k * k
    b = [1.0 / a0, -2.0 / a0, 1.0 / a0]
    a = [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0]
    return _biquad_response(b, a, n)


def filtered(signal, response):
    """Each channel convolved with the response (by FFT), cut to length."""
    n = signal.shape[0]
    size = 1 << int(np.ceil(np.log2(n + len(response))))
    h = np.fft.rfft(response, size)
    out = np.empty_like(signal)
    for c in range(signal.shape[1]):
        out[:, c] = np.fft.irfft(np.fft.rfft(signal[:, c], size) * h, size)[:n]
    return out


def _block_powers(weighted, seconds, rate):
    """Channel-summed mean squares of windows of this length every 100 ms."""
    size = int(round(seconds * rate))
    hop = int(round(HOP * rate))
    n = weighted.shape[0]
    if n < size:
        weighted = np.vstack([weighted, np.zeros((size - n, weighted.shape[1]))])
        n = size
    total = np.concatenate([[0.0], np.cumsum((weighted ** 2).sum(axis=1))])
    starts = np.arange(0, n - size + 1, hop)
    return (total[starts + size] - total[starts]) / size


def _lufs(power):
    return -0.691 + 10.0 * np.log10(np.maximum(power, 1e-20))


def integrated_loudness(weighted, rate=RATE):
    """BS.1770 gated loudness of a K-weighted signal, in LUFS."""
    z = _block_powers(weighted, BLOCK, rate)
    z = z[_lufs(z) > -70.0]
    if not len(z):
        return -70.0
    z = z[_lufs(z) > _lufs(z.mean()) - 10.0]
    return float(_lufs(z.mean()))


def loudness_range(weighted, rate=RATE):
    """EBU 3342 loudness range of a K-weighted signal, in LU."""
    z = _block_powers(weighted, SHORT_TERM, rate)
    z = z[_lufs(z) > -70.0]
    if not len(z):
        return 0.0
    z = z[_lufs(z) > _lufs(z.mean()) - 20.0]
    levels = np.sort(_lufs(z))
    return float(np.percentile(levels, 95) - np.percentile(levels, 10))


def max_momentary(weighted, rate=RATE):
    """The loudest 400 ms window, in LUFS: how loud a short sound is heard."""
    return float(_lufs(_block_powers(weighted, BLOCK, rate).max()))


def spectrum(signal, rate=RATE, size=8192):
    """Long-term power spectrum (channels summed): frequencies, powers."""
    mono = signal.sum(axis=1)
    if len(mono) < size:
        mono = np.concatenate([mono, np.zeros(size - len(mono))])
    hop = size // 2
    window = np.hanning(size)
    power = np.zeros(size // 2 + 1)
    for start in range(0, len(mono) - size + 1, hop):
        power += np.abs(np.fft.rfft(mono[start:start + size] * window)) ** 2
    return np.fft.rfftfreq(size, 1.0 / rate), power


def share(freqs, power, low=0.0, high=None):
    """Fraction of the energy between low and high Hz."""
    pick = freqs >= low
    if high is not None:
        pick &= freqs < high
    return float(power[pick].sum() / max(power.sum(), 1e-30))


def band_profile(freqs, power):
    """Energy in third-octave bands from 100 Hz to 16 kHz, in dB, normalised
    to the loudest band: the shape by which effects are told apart."""
    edges = 100.0 * 2.0 ** (np.arange(23) / 3.0)
    bands = np.array([power[(freqs >= lo) & (freqs < hi)].sum()
                      for lo, hi in zip(edges[:-1], edges[1:])])
    levels = 10.0 * np.log10(np.maximum(bands, bands.max() * 1e-6))
    return levels - levels.max()


def envelope(signal, rate=RATE, step=0.01):
    """Level in dB every 10 ms, normalised to the loudest step."""
    mono = np.abs(signal).sum(axis=1)
    size = int(step * rate)
    steps = len(mono) // size
    levels = np.sqrt((mono[:steps * size].reshape(steps, size) ** 2).mean(axis=1))
    db = 20.0 * np.log10(np.maximum(levels, levels.max() * 1e-3))
    return db - db.max()


def difference(a, b):
    """Root-mean-square difference of two profiles in dB, the shorter one
    padded with silence."""
    n = max(len(a), len(b))
    a = np.concatenate([a, np.full(n - len(a), -60.0)])
    b = np.concatenate([b, np.full(n - len(b), -60.0)])
    return float(np.sqrt(((a - b) ** 2).mean()))


# -- what a module holds ----------------------------------------------------

def read_module(path):
    """The parts of an IT module the measures need: rows per bar, the cells
    of every pattern in playing order (row, channel -> note), the samples
    by name with a digest of their data."""
    with open(path, "rb") as f:
        m = f.read()
    orders, ins, smp, pats = struct.unpack_from("<HHHH", m, 32)
    per_bar = m[31] or 16
    base = 192 + orders
    sample_at = struct.unpack_from("<%dI" % smp, m, base + 4 * ins)
    pattern_at = struct.unpack_from("<%dI" % pats, m, base + 4 * (ins + smp))
    samples = {}
    for at in sample_at:
        name = m[at + 20:at + 46].split(b"\0")[0].decode("ascii", "replace")
        length, data_at = struct.unpack_from("<I", m, at + 48)[0], \
            struct.unpack_from("<I", m, at + 72)[0]
        bits16 = m[at + 18] & 2
        data = m[data_at:data_at + length * (2 if bits16 else 1)]
        samples[name] = hashlib.sha1(data).hexdigest()
    rows = []
    for p in m[192:192 + orders]:
        if p == 255:
            break
        if p >= pats or not pattern_at[p]:
            continue
        rows.extend(_unpack_pattern(m, pattern_at[p]))
    return per_bar, rows, samples


def _unpack_pattern(m, at):
    length, count = struct.unpack_from("<HH", m, at)
    pos, end = at + 8, at + 8 + length
    last_mask = [0] * 64
    last_note = [None] * 64
    out = []
    row = {}
    while pos < end and len(out) < count:
        var = m[pos]
        pos += 1
        if var == 0:
            out.append(row)
            row = {}
            continue
        ch = (var - 1) & 63
        if var & 0x80:
            last_mask[ch] = m[pos]
            pos += 1
        mask = last_mask[ch]
        note = None
        if mask & 1:
            note = last_note[ch] = m[pos]
            pos += 1
        if mask & 2:
            pos += 1
        if mask & 4:
            pos += 1
        if mask & 8:
            pos += 2
        if mask & 16:
            note = last_note[ch]
        if note is not None:
            row[ch] = note
    while len(out) < count:
        out.append({})
    return out


def lead_repeats(path, channel=0):
    """Bars with lead notes and the share of them whose notes (pitch, note
    off and row) repeat an earlier bar exactly."""
    per_bar, rows, _ = read_module(path)
    seen = set()
    bars = repeats = 0
    for start in range(0, len(rows), per_bar):
        cells = tuple((r - start, rows[r][channel])
                      for r in range(start, min(start + per_bar, len(rows)))
                      if channel in rows[r])
        if not any(note < 120 for _, note in cells):
            continue
        bars += 1
        if cells in seen:
            repeats += 1
        seen.add(cells)
    return bars, repeats / max(1, bars)


DRUM_NAMES = ("kick", "snare", "hat", "open hat", "crash", "tom", "shaker")


def voices(path):
    """Digests of the module's lead sample, of its drum kit as a whole and
    of its pad sample."""
    _, _, samples = read_module(path)
    kit = hashlib.sha1("".join(samples.get(n, "") for n in DRUM_NAMES).encode())
    return samples.get("lead", ""), kit.hexdigest(), samples.get("pad", "")


def tempo(path):
    """The module's initial tempo (BPM) as its header gives it."""
    with open(path, "rb") as f:
        return f.read(52)[51]


def worst_second_share(signal, low, high, rate=RATE):
    """The largest share of one second's energy between low and high Hz, over
    the seconds that are not near silence."""
    worst = 0.0
    for start in range(0, len(signal) - rate + 1, rate):
        piece = signal[start:start + rate]
        if np.abs(piece).max() < 0.01:
            continue
        freqs, power = spectrum(piece, rate, 4096)
        worst = max(worst, share(freqs, power, low, high))
    return worst


def loud_moments(signal, percentile=99.0):
    """How loud the music's loud moments are: the level its samples stay
    under all but 1% of the time, in dBFS (its rare peaks are left out)."""
    level = np.percentile(np.abs(signal).max(axis=1), percentile)
    return 20 * np.log10(max(level, 1e-9))
