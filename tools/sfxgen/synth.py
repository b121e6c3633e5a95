"""A small deterministic synthesizer: oscillators, envelopes, noise, filters, mixing into
buffers (optionally wrapping around, for seamless loops), loudness normalisation and WAV output."""
import array
import math
import random
import struct
import wave

TAU = 2 * math.pi


def buf(n):
    return array.array('d', bytes(8 * n))


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def env_adsr(n, sr, a, d, s, r, hold=None):
    """Attack/decay/sustain/release envelope over n samples; release takes the last r seconds."""
    out = buf(n)
    na, nd, nr = max(1, int(a * sr)), max(1, int(d * sr)), max(1, int(r * sr))
    rel_start = n - nr if hold is None else min(n - nr, int(hold * sr))
    for i in range(n):
        if i < na:
            v = i / na
        elif i < na + nd:
            v = 1.0 - (1.0 - s) * (i - na) / nd
        else:
            v = s
        if i >= rel_start:
            v *= max(0.0, 1.0 - (i - rel_start) / max(1, n - rel_start))
        out[i] = v
    return out


def env_exp(n, sr, a, decay):
    """Fast attack, exponential decay with time constant `decay` seconds; reaches 0 at the end."""
    out = buf(n)
    na = max(1, int(a * sr))
    k = math.exp(-1.0 / (decay * sr))
    v = 1.0
    tail = max(1, int(0.01 * sr))
    for i in range(n):
        e = (i / na) if i < na else v
        if i >= na:
            v *= k
        if i > n - tail:
            e *= (n - i) / tail
        out[i] = e
    return out


def tone(freq, dur, sr, wave_kind='sine', env=None, glide=None, vibrato=(0, 0), bright=1.0, fm=(0, 0)):
    """One note. freq in Hz (glide: end frequency), wave_kind sine/tri/soft/pluck/bell/organ."""
    n = max(1, int(dur * sr))
    out = buf(n)
    ph = 0.0
    f1 = glide if glide else freq
    vr, vd = vibrato
    fr, fi = fm
    mph = 0.0
    for i in range(n):
        t = i / n
        f = freq + (f1 - freq) * t if glide else freq
        if vd:
            f *= 1 + vd * math.sin(TAU * vr * i / sr)
        ph += f / sr
        if ph > 1e6:
            ph -= int(ph)
        x = ph % 1.0
        if wave_kind == 'sine':
            v = math.sin(TAU * x)
        elif wave_kind == 'tri':
            v = 4 * x - 1 if x < 0.5 else 3 - 4 * x
        elif wave_kind == 'soft':
            v = math.tanh(bright * 2.5 * math.sin(TAU * x)) * 0.85
        elif wave_kind == 'pluck':
            v = math.sin(TAU * x) + 0.5 * bright * math.sin(2 * TAU * x) * (1 - t) + 0.25 * bright * math.sin(3 * TAU * x) * (1 - t) ** 2
            v *= 0.7
        elif wave_kind == 'organ':
            v = (math.sin(TAU * x) + 0.5 * math.sin(2 * TAU * x) + 0.25 * bright * math.sin(4 * TAU * x)) * 0.6
        elif wave_kind == 'bell':
            mph += f * (fr or 3.5) / sr
            v = math.sin(TAU * x + (fi or 2.0) * bright * (1 - t) ** 2 * math.sin(TAU * mph))
        else:
            raise ValueError(wave_kind)
        out[i] = v
    if env is not None:
        for i in range(n):
            out[i] *= env[i] if i < len(env) else 0.0
    return out


class Noise:
    def __init__(self, seed):
        self.rnd = random.Random(seed)

    def white(self, n):
        r = self.rnd
        out = buf(n)
        for i in range(n):
            out[i] = r.uniform(-1, 1)
        return out


def lowpass(x, sr, cutoff, cutoff_end=None, circular=False):
    """One-pole low-pass; with `circular` the filter runs over the buffer twice so that its state
    at the start equals its state at the end (for loops)."""
    n = len(x)
    out = buf(n)
    y = 0.0
    passes = 2 if circular else 1
    for p in range(passes):
        for i in range(n):
            c = cutoff if cutoff_end is None else cutoff + (cutoff_end - cutoff) * i / n
            a = 1 - math.exp(-TAU * c / sr)
            y += a * (x[i] - y)
            if p == passes - 1:
                out[i] = y
    return out


def highpass(x, sr, cutoff):
    lp = lowpass(x, sr, cutoff)
    return array.array('d', (a - b for a, b in zip(x, lp)))


def mul(x, e):
    for i in range(min(len(x), len(e))):
        x[i] *= e[i]
    return x


def scale(x, g):
    for i in range(len(x)):
        x[i] *= g
    return x


def mix_into(dst, src, at, gain=1.0, wrap=False):
    n = len(dst)
    for i in range(len(src)):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += src[i] * gain


def remove_dc(x):
    m = sum(x) / len(x)
    for i in range(len(x)):
        x[i] -= m
    return x


def fade_edges(x, sr, fade_in=0.003, fade_out=0.02):
    n = len(x)
    a, b = max(1, int(fade_in * sr)), max(1, int(fade_out * sr))
    for i in range(min(a, n)):
        x[i] *= i / a
    for i in range(min(b, n)):
        x[n - 1 - i] *= i / b
    return x


def window_rms(x, sr, window=0.1):
    """RMS of the loudest window of `window` seconds."""
    w = max(1, int(window * sr))
    best = 0.0
    acc = 0.0
    sq = [v * v for v in x]
    for i in range(len(sq)):
        acc += sq[i]
        if i >= w:
            acc -= sq[i - w]
        best = max(best, acc)
    return math.sqrt(best / min(w, len(sq)))


def normalise(x, sr, target_rms, peak_cap=0.89, window=0.1):
    r = window_rms(x, sr, window)
    if r <= 0:
        return x
    g = target_rms / r
    peak = max(abs(v) for v in x)
    if peak * g > peak_cap:
        g = peak_cap / peak
    return scale(x, g)


def write_wav(path, x, sr):
    frames = array.array('h', (max(-32767, min(32767, int(round(v * 32767)))) for v in x))
    if frames.itemsize != 2:
        raise RuntimeError('16-bit array expected')
    if struct.pack('=h', 1) != struct.pack('<h', 1):
        frames.byteswap()
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(frames.tobytes())


def read_wav(path):
    with wave.open(path, 'rb') as w:
        sr, ch, width, n = w.getframerate(), w.getnchannels(), w.getsampwidth(), w.getnframes()
        data = w.readframes(n)
    if width != 2:
        raise ValueError('%s: 16-bit samples expected' % path)
    a = array.array('h')
    a.frombytes(data)
    if struct.pack('=h', 1) != struct.pack('<h', 1):
        a.byteswap()
    if ch > 1:
        a = array.array('h', a[::ch])
    return sr, [v / 32767.0 for v in a]
