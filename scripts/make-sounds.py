#!/usr/bin/env python3
"""Writes the home music and the win and lose sounds under assets/sounds: soft sine notes with
a short fade at each end, 22050 Hz mono, 16 bits. The same bytes every run:

    python3 scripts/make-sounds.py
"""
import math
import os
import struct
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


def note(freq, seconds, volume=0.3):
    n = int(RATE * seconds)
    fade = min(n // 4, int(RATE * 0.02))
    out = []
    for i in range(n):
        # A plucked note: it dies away, and the ends are faded so nothing clicks.
        env = math.exp(-3.0 * i / n)
        if i < fade:
            env *= i / fade
        if i > n - fade:
            env *= (n - i) / fade
        t = i / RATE
        out.append(volume * env * (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)))
    return out


def tune(steps):
    samples = []
    for freq, seconds in steps:
        samples += note(freq, seconds) if freq else [0.0] * int(RATE * seconds)
    return samples


def write(name, samples):
    with wave.open(os.path.join(ROOT, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


C4, D4, E4, F4, G4, A4, B4, C5, E5, G5 = 261.63, 293.66, 329.63, 349.23, 392.0, 440.0, 493.88, 523.25, 659.25, 783.99

# Eight bars of a calm arpeggio that loops back to its start.
write("HomeMusic.wav", tune([(f, 0.3) for f in (C4, E4, G4, E4, A4, C5, E4, A4, F4, A4, C5, A4, G4, B4, D4, G4)] * 2))
write("Win.wav", tune([(C5, 0.12), (E5, 0.12), (G5, 0.5)]))
write("Lose.wav", tune([(G4, 0.2), (E4, 0.2), (C4, 0.6)]))
