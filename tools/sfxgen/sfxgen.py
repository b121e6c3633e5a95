#!/usr/bin/env python3
"""Writes every sound of the game: the 26 effect cues (44.1 kHz mono) to assets/Audio/Sfx and the
three music tracks (22.05 kHz mono) to assets/Audio/Bgm, as Ogg Vorbis encoded by oggenc (Debian's
vorbis-tools, needed only here) or as 16-bit WAV. Deterministic.
Usage: tools/sfxgen/sfxgen.py [--out assets/Audio] [--only Match_0,GameBgm,...] [--format ogg|wav]"""
import argparse
import math
import os
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from synth import (Noise, buf, env_adsr, env_exp, fade_edges, highpass, lowpass, midi, mix_into, mul,  # noqa: E402
                   normalise, remove_dc, scale, tone, write_wav)

SR = 44100
SR_BGM = 22050
SFX_RMS = 0.2          # loudest 100 ms of every cue (-14 dBFS)
BGM_RMS = 0.13         # loudest 400 ms of the music
# oggenc -q: the music at 4; the short effects at 6, where 4 lets the pre-echo of a sharp attack
# (UI_Button) click at the start. About an eighth of the WAV size in all.
OGG_QUALITY = {'Sfx': 6, 'Bgm': 4}
BOOST_SECONDS = 54.308

SFX_NAMES = ['Back', 'Button', 'Clear', 'CoinZero', 'EnergyFull', 'EnergyUp', 'Engine', 'EngineBox', 'EngineOpen',
             'EngineOpenUp', 'EnginePickup', 'Hammer', 'Magic', 'Match_0', 'Match_1', 'Match_2', 'ResultCoin', 'SkinSet',
             'SkinSwipe', 'UI_Button', 'Popup', 'Move', 'Engine_Runout', 'Warning', 'Engine_Loop', 'Result_CoinUp']
BGM_NAMES = ['GameBgm', 'TutorialBgm', 'Boost']
LOOPED = {'Engine_Loop', 'Result_CoinUp'}


def seconds(s, sr=SR):
    return int(round(s * sr))


def canvas(dur, sr=SR):
    return buf(seconds(dur, sr))


def note(out, t, n, dur, kind='sine', gain=0.5, a=0.004, decay=0.15, **kw):
    f = midi(n) if isinstance(n, int) else n
    nn = seconds(dur)
    mix_into(out, tone(f, dur, SR, kind, env_exp(nn, SR, a, decay), **kw), seconds(t), gain)


def noise_burst(out, t, dur, seed, cutoff, gain=0.5, decay=0.05, cutoff_end=None, hp=None):
    n = seconds(dur)
    x = Noise(seed).white(n)
    x = lowpass(x, SR, cutoff, cutoff_end)
    if hp:
        x = highpass(x, SR, hp)
    mul(x, env_exp(n, SR, 0.002, decay))
    mix_into(out, x, seconds(t), gain)


# --- effect cues -----------------------------------------------------------------------------------

def sfx_back():
    o = canvas(0.32)
    mix_into(o, tone(1100, 0.28, SR, 'tri', env_exp(seconds(0.28), SR, 0.004, 0.12), glide=320), 0, 0.5)
    noise_burst(o, 0, 0.25, 1, 3000, 0.15, 0.08, 600)
    return o


def sfx_button():
    o = canvas(0.16)
    mix_into(o, tone(880, 0.14, SR, 'sine', env_exp(seconds(0.14), SR, 0.002, 0.04), glide=520), 0, 0.7)
    note(o, 0.0, 84, 0.08, 'tri', 0.2, decay=0.02)
    return o


def sfx_clear():
    o = canvas(1.0)
    noise_burst(o, 0, 0.7, 2, 800, 0.35, 0.25, 6000)
    for i, n in enumerate((72, 76, 79, 84, 88, 91)):
        note(o, 0.05 + i * 0.07, n, 0.45, 'bell', 0.28, decay=0.15, fm=(3.5, 1.5))
    return o


def sfx_coinzero():
    o = canvas(0.42)
    note(o, 0.0, 52, 0.16, 'soft', 0.5, decay=0.1, bright=0.8)
    note(o, 0.18, 47, 0.22, 'soft', 0.5, decay=0.12, bright=0.8)
    return o


def sfx_energyfull():
    o = canvas(1.2)
    for i, n in enumerate((67, 71, 74, 79, 83, 86)):
        note(o, i * 0.06, n, 0.7, 'pluck', 0.3, decay=0.3)
    for n in (79, 83, 86):
        mix_into(o, tone(midi(n), 0.8, SR, 'sine', env_adsr(seconds(0.8), SR, 0.05, 0.2, 0.6, 0.4), vibrato=(6, 0.004)),
                 seconds(0.36), 0.18)
    noise_burst(o, 0.3, 0.8, 3, 9000, 0.08, 0.3, hp=4000)
    return o


def sfx_energyup():
    o = canvas(0.34)
    mix_into(o, tone(420, 0.3, SR, 'tri', env_exp(seconds(0.3), SR, 0.005, 0.14), glide=1250, vibrato=(28, 0.03)), 0, 0.5)
    note(o, 0.08, 88, 0.22, 'bell', 0.2, decay=0.08)
    return o


def sfx_engine():
    o = canvas(0.9)
    n = seconds(0.85)
    e = env_adsr(n, SR, 0.05, 0.2, 0.7, 0.3)
    mix_into(o, tone(38, 0.85, SR, 'soft', e, glide=62, vibrato=(14, 0.15), bright=1.5), 0, 0.55)
    x = lowpass(Noise(4).white(n), SR, 500)
    mul(x, e)
    mix_into(o, x, 0, 0.5)
    return o


def sfx_enginebox():
    o = canvas(0.3)
    for i, (t, f) in enumerate(((0.0, 180), (0.09, 150), (0.16, 200))):
        mix_into(o, tone(f, 0.1, SR, 'sine', env_exp(seconds(0.1), SR, 0.001, 0.025), glide=f * 0.6), seconds(t), 0.6)
        noise_burst(o, t, 0.05, 10 + i, 2500, 0.3, 0.012)
    return o


def fanfare(notes, final, length):
    o = canvas(length)
    for i, n in enumerate(notes):
        note(o, i * 0.09, n, 0.3, 'soft', 0.3, decay=0.1, bright=0.7)
        note(o, i * 0.09, n + 12, 0.3, 'bell', 0.12, decay=0.1)
    t = len(notes) * 0.09
    for n in final:
        mix_into(o, tone(midi(n), length - t - 0.02, SR, 'organ', env_adsr(seconds(length - t - 0.02), SR, 0.01, 0.15, 0.55,
                                                                            0.35), vibrato=(5, 0.004)), seconds(t), 0.2)
    noise_burst(o, t, 0.6, 7, 10000, 0.06, 0.25, hp=5000)
    return o


def sfx_engineopen():
    return fanfare([67, 72, 76, 79], [72, 76, 79, 84], 1.4)


def sfx_engineopenup():
    return fanfare([72, 76], [72, 76, 79], 0.9)


def sfx_enginepickup():
    o = canvas(0.62)
    for t in (0.0, 0.26):
        for f in (392, 494):
            mix_into(o, tone(f, 0.2, SR, 'soft', env_adsr(seconds(0.2), SR, 0.01, 0.05, 0.8, 0.05), bright=1.2), seconds(t), 0.28)
    return o


def sfx_hammer():
    o = canvas(0.6)
    mix_into(o, tone(140, 0.35, SR, 'sine', env_exp(seconds(0.35), SR, 0.001, 0.09), glide=45), 0, 0.9)
    noise_burst(o, 0, 0.45, 5, 4000, 0.6, 0.07, 300)
    for i, n in enumerate((60, 55)):
        note(o, 0.05 + i * 0.05, n, 0.3, 'bell', 0.12, decay=0.08, fm=(1.4, 3.0))
    return o


def sfx_magic():
    o = canvas(1.1)
    seq = [84, 88, 91, 96, 91, 95, 98, 103]
    for i, n in enumerate(seq):
        note(o, i * 0.055, n, 0.5, 'bell', 0.22, decay=0.14, fm=(2.0, 1.2))
    mix_into(o, tone(600, 0.9, SR, 'sine', env_adsr(seconds(0.9), SR, 0.1, 0.3, 0.4, 0.4), glide=1600, vibrato=(9, 0.02)),
             seconds(0.05), 0.12)
    noise_burst(o, 0.0, 1.0, 6, 12000, 0.05, 0.35, hp=6000)
    return o


def sfx_match(level):
    """Merge pops, brighter with the level: more harmonics, a higher note and sparkle."""
    o = canvas(0.45)
    base = (72, 76, 79)[level]
    mix_into(o, tone(midi(base) * 0.75, 0.12, SR, 'sine', env_exp(seconds(0.12), SR, 0.002, 0.04), glide=midi(base)), 0, 0.5)
    kind = ('sine', 'pluck', 'bell')[level]
    note(o, 0.03, base, 0.35, kind, 0.45, decay=0.09, bright=0.5 + 0.5 * level, fm=(3.0, 1.0 + level))
    if level >= 1:
        note(o, 0.07, base + 7, 0.3, 'pluck', 0.22, decay=0.08, bright=1.0)
    if level >= 2:
        note(o, 0.1, base + 12, 0.3, 'bell', 0.25, decay=0.09, fm=(3.5, 2.0))
        noise_burst(o, 0.05, 0.3, 8, 14000, 0.07, 0.08, hp=7000)
    return o


def coin_tick(o, t, n, gain=0.35, wrap=False):
    for k, (m, g) in enumerate(((n, 1.0), (n + 7, 0.5))):
        x = tone(midi(m), 0.16, SR, 'bell', env_exp(seconds(0.16), SR, 0.001, 0.03), fm=(3.0, 1.2))
        mix_into(o, x, seconds(t + k * 0.035), gain * g, wrap=wrap)


def sfx_resultcoin():
    o = canvas(1.0)
    for i in range(9):
        coin_tick(o, i * 0.07, 88 + (i % 3) * 2, 0.3)
    note(o, 0.6, 96, 0.38, 'bell', 0.25, decay=0.12, fm=(3.0, 1.5))
    return o


def sfx_skinset():
    o = canvas(0.5)
    note(o, 0.0, 79, 0.3, 'bell', 0.4, decay=0.1, fm=(2.0, 1.0))
    note(o, 0.12, 84, 0.36, 'bell', 0.4, decay=0.12, fm=(2.0, 1.0))
    return o


def sfx_skinswipe():
    o = canvas(0.16)
    n = seconds(0.15)
    x = lowpass(Noise(9).white(n), SR, 1200, 5000)
    x = highpass(x, SR, 500)
    mul(x, env_adsr(n, SR, 0.04, 0.04, 0.6, 0.07))
    mix_into(o, x, 0, 0.7)
    return o


def sfx_ui_button():
    o = canvas(0.09)
    mix_into(o, tone(1250, 0.07, SR, 'sine', env_exp(seconds(0.07), SR, 0.001, 0.018), glide=900), 0, 0.6)
    noise_burst(o, 0, 0.02, 12, 6000, 0.15, 0.004)
    return o


def sfx_popup():
    o = canvas(0.3)
    mix_into(o, tone(330, 0.16, SR, 'sine', env_exp(seconds(0.16), SR, 0.003, 0.06), glide=880, vibrato=(30, 0.02)), 0, 0.6)
    note(o, 0.1, 84, 0.18, 'bell', 0.22, decay=0.06)
    return o


def sfx_move():
    o = canvas(0.2)
    n = seconds(0.19)
    x = lowpass(Noise(13).white(n), SR, 600, 2600)
    x = highpass(x, SR, 250)
    mul(x, env_adsr(n, SR, 0.03, 0.05, 0.6, 0.1))
    mix_into(o, x, 0, 0.8)
    mix_into(o, tone(200, 0.15, SR, 'sine', env_exp(seconds(0.15), SR, 0.01, 0.05), glide=320), 0, 0.2)
    return o


def sfx_engine_runout():
    o = canvas(0.6)
    noise_burst(o, 0, 0.4, 14, 3000, 0.7, 0.08, 200)
    mix_into(o, tone(90, 0.3, SR, 'sine', env_exp(seconds(0.3), SR, 0.001, 0.07), glide=40), 0, 0.7)
    for i, n in enumerate((84, 91, 96)):
        note(o, 0.12 + i * 0.05, n, 0.35, 'bell', 0.15, decay=0.1)
    return o


def sfx_warning():
    o = canvas(0.9)
    for i, n in enumerate((76, 69, 76, 69)):
        mix_into(o, tone(midi(n), 0.18, SR, 'soft', env_adsr(seconds(0.18), SR, 0.01, 0.04, 0.7, 0.06), bright=0.9),
                 seconds(i * 0.21), 0.35)
    return o


def sfx_engine_loop():
    """Truck engine idle, 2 s, built from partials with whole cycles in the loop, seamless."""
    L = 2.0
    n = seconds(L)
    o = buf(n)
    f0 = 45.0            # 90 cycles in the loop
    puls = 12.5          # piston pulse, 25 cycles
    for h, g in ((1, 1.0), (2, 0.6), (3, 0.35), (4, 0.2), (6, 0.1)):
        w = 2 * math.pi * f0 * h / SR
        for i in range(n):
            o[i] += g * math.sin(w * i)
    wp = 2 * math.pi * puls / SR
    for i in range(n):
        o[i] *= 0.65 + 0.35 * math.sin(wp * i)
    nz = lowpass(Noise(15).white(n), SR, 400, circular=True)
    for i in range(n):
        o[i] += nz[i] * 0.6 * (0.7 + 0.3 * math.sin(wp * i))
    return o


def sfx_result_coinup():
    """Counting ticks, eight in 0.64 s; tails wrap around so the loop is seamless."""
    n = seconds(0.64)
    o = buf(n)
    step = 0.08
    for i in range(8):
        x = tone(midi(91 + (2 if i % 2 else 0)), 0.12, SR, 'bell', env_exp(seconds(0.12), SR, 0.001, 0.025), fm=(3.0, 1.2))
        mix_into(o, x, seconds(i * step), 0.4, wrap=True)
    return o


SFX = {'Back': sfx_back, 'Button': sfx_button, 'Clear': sfx_clear, 'CoinZero': sfx_coinzero, 'EnergyFull': sfx_energyfull,
       'EnergyUp': sfx_energyup, 'Engine': sfx_engine, 'EngineBox': sfx_enginebox, 'EngineOpen': sfx_engineopen,
       'EngineOpenUp': sfx_engineopenup, 'EnginePickup': sfx_enginepickup, 'Hammer': sfx_hammer, 'Magic': sfx_magic,
       'Match_0': lambda: sfx_match(0), 'Match_1': lambda: sfx_match(1), 'Match_2': lambda: sfx_match(2),
       'ResultCoin': sfx_resultcoin, 'SkinSet': sfx_skinset, 'SkinSwipe': sfx_skinswipe, 'UI_Button': sfx_ui_button,
       'Popup': sfx_popup, 'Move': sfx_move, 'Engine_Runout': sfx_engine_runout, 'Warning': sfx_warning,
       'Engine_Loop': sfx_engine_loop, 'Result_CoinUp': sfx_result_coinup}


# --- music -----------------------------------------------------------------------------------------

class Track:
    """A looped arrangement: notes placed by beat; tails past the end wrap to the start."""

    def __init__(self, total_samples, beats, seed):
        self.n = total_samples
        self.beats = beats
        self.out = buf(total_samples)
        self.noise = Noise(seed)

    def at(self, beat):
        return int(round(beat * self.n / self.beats)) % self.n

    def beat_seconds(self):
        return self.n / self.beats / SR_BGM

    def add(self, beat, x, gain):
        mix_into(self.out, x, self.at(beat), gain, wrap=True)

    def inst(self, beat, n, beats_len, kind, gain, a=0.005, decay=0.3, sustain=False, **kw):
        dur = beats_len * self.beat_seconds()
        ns = max(1, int(dur * SR_BGM))
        e = env_adsr(ns, SR_BGM, a, 0.1, 0.6, min(0.08, dur * 0.4)) if sustain else env_exp(ns, SR_BGM, a, decay)
        self.add(beat, tone(midi(n), dur, SR_BGM, kind, e, **kw), gain)

    def kick(self, beat, gain=0.7):
        d = 0.22
        self.add(beat, tone(120, d, SR_BGM, 'sine', env_exp(int(d * SR_BGM), SR_BGM, 0.001, 0.06), glide=40), gain)

    def snare(self, beat, gain=0.35):
        d = 0.18
        ns = int(d * SR_BGM)
        x = highpass(lowpass(self.noise.white(ns), SR_BGM, 5000), SR_BGM, 700)
        mul(x, env_exp(ns, SR_BGM, 0.001, 0.045))
        self.add(beat, x, gain)
        self.add(beat, tone(200, 0.08, SR_BGM, 'sine', env_exp(int(0.08 * SR_BGM), SR_BGM, 0.001, 0.025)), gain * 0.5)

    def hat(self, beat, gain=0.12):
        d = 0.05
        ns = int(d * SR_BGM)
        x = highpass(self.noise.white(ns), SR_BGM, 5000)
        mul(x, env_exp(ns, SR_BGM, 0.001, 0.012))
        self.add(beat, x, gain)


def melody_phrase(rnd, chords, scale_notes, rhythms, low, high):
    """A phrase of (beat, note, length) over the given chords (one per bar), moving mostly by step."""
    out = []
    cur = (low + high) // 2
    for bar, chord in enumerate(chords):
        rhythm = rnd.choice(rhythms)
        t = 0.0
        for k, ln in enumerate(rhythm):
            if ln < 0:
                t += -ln
                continue
            if k == 0:
                cands = [n for n in range(low, high + 1) if n % 12 in chord]
            else:
                cands = [n for n in range(low, high + 1) if n % 12 in scale_notes]
            cands.sort(key=lambda n: abs(n - cur) + (0 if n != cur else 2) + rnd.random() * 2.5)
            cur = cands[0]
            out.append((bar * 4 + t, cur, ln))
            t += ln
    return out


def song(name):
    import random
    if name == 'GameBgm':
        bpm, bars, key, seed = 112, 16, 60, 1
        prog = [[0, 4, 7], [9, 0, 4], [5, 9, 0], [7, 11, 2]]
        n = int(round(bars * 4 * 60.0 / bpm * SR_BGM))
        lead, lead_gain, drums = 'soft', 0.22, 'pop'
    elif name == 'TutorialBgm':
        bpm, bars, key, seed = 96, 12, 65, 2
        prog = [[5, 9, 0], [2, 5, 9], [10, 2, 5], [0, 4, 7]]
        n = int(round(bars * 4 * 60.0 / bpm * SR_BGM))
        lead, lead_gain, drums = 'bell', 0.22, 'soft'
    else:
        bars, key, seed = 32, 67, 3
        prog = [[7, 11, 2], [4, 7, 11], [0, 4, 7], [2, 6, 9]]
        n = int(round(BOOST_SECONDS * SR_BGM))
        lead, lead_gain, drums = 'soft', 0.2, 'drive'
    rnd = random.Random(seed)
    beats = bars * 4
    tr = Track(n, beats, seed)
    scale_notes = sorted({(key + d) % 12 for d in (0, 2, 4, 5, 7, 9, 11)})
    chords = [prog[b % 4] for b in range(bars)]
    rhythms = [[1, 0.5, 0.5, 1, 1], [0.5, 0.5, 1, 0.5, 0.5, 1], [1.5, 0.5, 1, 1], [2, 1, 1], [1, 1, -1, 1], [0.5] * 8]
    if drums == 'soft':
        rhythms = [[2, 1, 1], [1, 1, 2], [3, 1], [1, 1, 1, 1]]
    phrase_a = melody_phrase(rnd, chords[:4], scale_notes, rhythms, key + 7, key + 19)
    phrase_b = melody_phrase(rnd, chords[4:8], scale_notes, rhythms, key + 9, key + 21)
    phrase_c = melody_phrase(rnd, chords[:4], scale_notes, rhythms, key + 5, key + 17)
    form = [phrase_a, phrase_b, phrase_a, phrase_c]
    for section in range(bars // 4):
        ph = form[section % len(form)]
        for (b, m, ln) in ph:
            tr.inst(section * 16 + b, m, ln * 0.95, lead, lead_gain, a=0.01, sustain=lead != 'bell', decay=0.35,
                    bright=0.6, vibrato=(5.5, 0.003), fm=(3.5, 1.0))
    for bar in range(bars):
        ch = chords[bar]
        root = key - 24 + ((ch[0] - key) % 12)
        if drums == 'drive':
            for k in range(8):
                tr.inst(bar * 4 + k * 0.5, root + (12 if k % 2 else 0), 0.45, 'tri', 0.3, decay=0.12)
        elif drums == 'pop':
            for k, off in enumerate((0, 1.5, 2, 3)):
                tr.inst(bar * 4 + off, root + (7 if k == 2 else 0), 0.9, 'tri', 0.32, decay=0.25)
        else:
            tr.inst(bar * 4, root, 2, 'tri', 0.3, decay=0.8)
            tr.inst(bar * 4 + 2, root + 7, 2, 'tri', 0.24, decay=0.8)
        chord_notes = sorted(key - 12 + ((c - key) % 12) for c in ch)
        if drums == 'soft':
            for k in range(8):
                tr.inst(bar * 4 + k * 0.5, chord_notes[k % 3] + 12, 0.5, 'bell', 0.09, decay=0.3, fm=(3.0, 0.8))
        else:
            for off in ((0.5, 1.5, 2.5, 3.5) if drums == 'pop' else (0, 0.75, 1.5, 2, 2.75, 3.5)):
                for c in chord_notes:
                    tr.inst(bar * 4 + off, c + 12, 0.4, 'pluck', 0.07, decay=0.12, bright=0.6)
        if drums == 'pop':
            for k in range(4):
                (tr.kick if k % 2 == 0 else tr.snare)(bar * 4 + k)
            for k in range(8):
                tr.hat(bar * 4 + k * 0.5 + 0.0, 0.08 if k % 2 == 0 else 0.12)
        elif drums == 'drive':
            for k in range(4):
                tr.kick(bar * 4 + k, 0.6)
                if k % 2 == 1:
                    tr.snare(bar * 4 + k, 0.35)
            for k in range(8):
                tr.hat(bar * 4 + k * 0.5 + 0.5, 0.12)
            if bar % 4 == 3:
                for k in range(4):
                    tr.inst(bar * 4 + 3 + k * 0.25, key + 12 + (0, 4, 7, 12)[k], 0.25, 'bell', 0.12, decay=0.08)
        else:
            tr.kick(bar * 4, 0.35)
            tr.hat(bar * 4 + 2, 0.06)
    return tr.out, SR_BGM


def build(name):
    if name in SFX:
        x = remove_dc(SFX[name]())
        if name not in LOOPED:
            fade_edges(x, SR)
        normalise(x, SR, SFX_RMS)
        return x, SR
    x, sr = song(name)
    remove_dc(x)
    normalise(x, sr, BGM_RMS, window=0.4)
    return x, sr


def encode_ogg(wav_path, ogg_path, name, quality):
    # The serial number is derived from the name, so a regeneration gives the same bytes.
    serial = zlib.crc32(name.encode()) & 0x7fffffff
    try:
        subprocess.run(['oggenc', '-Q', '-q', str(quality), '-s', str(serial), '-o', ogg_path, wav_path], check=True)
    except FileNotFoundError:
        sys.exit('sfxgen: oggenc not found: install Debian\'s vorbis-tools, or pass --format wav')


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', default=os.path.join(root, 'assets', 'Audio'))
    ap.add_argument('--only', default='')
    ap.add_argument('--format', choices=('ogg', 'wav'), default='ogg',
                    help='ogg (Vorbis through oggenc, the committed form) or 16-bit PCM WAV')
    ap.add_argument('--quality', type=float, help='oggenc quality, -1..10 (default: 6 for effects, 4 for music)')
    args = ap.parse_args()
    names = [s for s in args.only.split(',') if s] or SFX_NAMES + BGM_NAMES
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            x, sr = build(name)
            folder = 'Sfx' if name in SFX else 'Bgm'
            os.makedirs(os.path.join(args.out, folder), exist_ok=True)
            base = os.path.join(args.out, folder, name)
            if args.format == 'wav':
                path = base + '.wav'
                write_wav(path, x, sr)
            else:
                wav = os.path.join(tmp, name + '.wav')
                write_wav(wav, x, sr)
                path = base + '.ogg'
                encode_ogg(wav, path, name, OGG_QUALITY[folder] if args.quality is None else args.quality)
            # The loader tries .wav before .ogg: never leave the other form behind.
            other = base + ('.ogg' if args.format == 'wav' else '.wav')
            if os.path.exists(other):
                os.remove(other)
            print('sfxgen: %-14s %6.3f s -> %s (%d bytes)' % (name, len(x) / sr, os.path.relpath(path, root),
                                                             os.path.getsize(path)))


if __name__ == '__main__':
    main()
