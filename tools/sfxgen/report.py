#!/usr/bin/env python3
"""Prints peak, loudness, DC offset, length and loop seam of every WAV or Ogg Vorbis file under
assets/Audio (Ogg decoded by oggdec from Debian's vorbis-tools)."""
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from synth import read_wav, window_rms  # noqa: E402


def db(v):
    return -120.0 if v <= 0 else 20 * math.log10(v)


def load(path):
    if path.endswith('.wav'):
        return read_wav(path)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'decoded.wav')
        subprocess.run(['oggdec', '-Q', '-o', wav, path], check=True)
        return read_wav(wav)


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'assets', 'Audio')
    print('%-26s %8s %7s %7s %9s %9s %9s %9s' % ('file', 'seconds', 'rate', 'peak', 'loud', 'dc', 'seam', 'step'))
    for dirpath, _, files in sorted(os.walk(folder)):
        for f in sorted(files):
            if not f.endswith(('.wav', '.ogg')):
                continue
            sr, x = load(os.path.join(dirpath, f))
            peak = max(abs(v) for v in x)
            dc = sum(x) / len(x)
            steps = [abs(x[i + 1] - x[i]) for i in range(len(x) - 1)]
            rms_step = math.sqrt(sum(s * s for s in steps) / len(steps))
            print('%-26s %8.3f %7d %6.1fdB %7.1fdB %9.5f %9.5f %9.5f' % (
                os.path.relpath(os.path.join(dirpath, f), folder), len(x) / sr, sr, db(peak),
                db(window_rms(x, sr, 0.1)), dc, abs(x[-1] - x[0]), rms_step))


if __name__ == '__main__':
    main()
