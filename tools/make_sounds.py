#!/usr/bin/env python3
"""Writes the game's sound clips into content/Sounds/ as short mono 22050 Hz
16-bit WAV files. Everything is synthesised from fixed seeds, so every run
writes the same bytes: engine tones whose pitch the game raises, noise bursts
for crashes and skids, short clicks and jingles, and a music loop.

Usage: tools/make_sounds.py [output folder]   (default: content/Sounds)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def n(seconds):
    return int(round(seconds * RATE))


def tone(freq, seconds, harmonics=((1, 1.0),), phase=0.0):
    """A sum of harmonics of `freq`; a whole number of cycles keeps loops seamless."""
    out = []
    for i in range(n(seconds)):
        t = i / RATE
        v = sum(a * math.sin(2 * math.pi * freq * k * t + phase) for k, a in harmonics)
        out.append(v)
    return normalise(out, 0.8)


def noise(seconds, seed, smooth=0.0):
    """White noise, low-passed by `smooth` (0 = none, towards 1 = darker)."""
    rnd = random.Random(seed)
    out, last = [], 0.0
    for _ in range(n(seconds)):
        last = last * smooth + rnd.uniform(-1, 1) * (1 - smooth)
        out.append(last)
    return normalise(out, 0.8)


def normalise(samples, peak):
    top = max((abs(v) for v in samples), default=0) or 1
    return [v * peak / top for v in samples]


def envelope(samples, attack, release):
    a, r, total = n(attack), n(release), len(samples)
    out = []
    for i, v in enumerate(samples):
        g = 1.0
        if a and i < a:
            g = i / a
        if r and i >= total - r:
            g = min(g, (total - i) / r)
        out.append(v * g)
    return out


def decay(samples, rate):
    return [v * math.exp(-rate * i / RATE) for i, v in enumerate(samples)]


def seamless(samples, fade):
    """Cross-fades the tail into the head so a noise loop has no click at its seam."""
    f = n(fade)
    body = samples[:-f]
    tail = samples[-f:]
    for i in range(f):
        w = i / f
        body[i] = body[i] * w + tail[i] * (1 - w)
    return body


def mix(*parts):
    length = max(len(p) for p in parts)
    out = [0.0] * length
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return normalise(out, 0.8)


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def sweep(f0, f1, seconds, harmonics=((1, 1.0), (2, 0.4))):
    out, phase = [], 0.0
    total = n(seconds)
    for i in range(total):
        f = f0 + (f1 - f0) * i / max(total - 1, 1)
        phase += 2 * math.pi * f / RATE
        out.append(sum(a * math.sin(phase * k) for k, a in harmonics))
    return normalise(out, 0.8)


def note(freq, seconds, volume=1.0):
    s = tone(freq, seconds, ((1, 1.0), (2, 0.3), (3, 0.1)))
    return [v * volume for v in envelope(decay(s, 6), 0.005, 0.03)]


def engine(freq, seconds, seed):
    # A rough firing pulse: odd harmonics plus a little noise, looped whole.
    body = tone(freq, seconds, ((1, 1.0), (2, 0.6), (3, 0.45), (4, 0.2), (6, 0.12)))
    grit = noise(seconds, seed, 0.6)
    return normalise([b + 0.15 * g for b, g in zip(body, grit)], 0.8)


def music():
    # Four bars of an arpeggio over a bass line, 1.6 s, looped by the game.
    beat = 0.1
    chords = [(220.0, 277.18, 329.63), (196.0, 246.94, 293.66), (174.61, 220.0, 261.63), (196.0, 246.94, 293.66)]
    melody, bass = [], []
    for root, third, fifth in chords:
        for f in (root * 2, third * 2, fifth * 2, third * 2):
            melody.extend(note(f, beat, 0.6))
        bass.extend(note(root / 2, beat * 4, 1.0))
    return mix(melody, bass)


def clips():
    return {
        # Engine and riding (the game raises their pitch with the revs and speed).
        "engine_idle_loop_01": engine(40.0, 0.3, 10),
        "engine_ground_loop_01": engine(60.0, 0.3, 11),
        "engine_fly_loop_01": engine(80.0, 0.25, 12),
        "engine_start_01": envelope(concat(sweep(30, 70, 0.3), engine(60.0, 0.2, 13)), 0.01, 0.08),
        "gear_up_01": envelope(decay(sweep(140, 90, 0.15), 12), 0.002, 0.03),
        "gear_down_01": envelope(decay(sweep(90, 140, 0.15), 12), 0.002, 0.03),
        "backfire_01": envelope(decay(noise(0.15, 21, 0.3), 30), 0.001, 0.02),
        "wind_loop_01": seamless(noise(0.45, 22, 0.92), 0.05),
        "crash_01": envelope(decay(noise(0.4, 23, 0.5), 8), 0.001, 0.05),
        "road_normal_dirt_loop_01": seamless(noise(0.25, 31, 0.8), 0.04),
        "road_curb_loop_01": seamless(mix(tone(40.0, 0.25, ((1, 1.0), (3, 0.5))), noise(0.25, 32, 0.5)), 0.04),
        "road_dirt_loop_01": seamless(noise(0.25, 33, 0.7), 0.04),
        "road_grass_loop_01": seamless(noise(0.25, 34, 0.95), 0.04),
        "tire_skid_loop_01": seamless(mix(tone(900.0, 0.25, ((1, 1.0), (2, 0.3))), noise(0.25, 35, 0.2)), 0.04),
        # Widgets and screens.
        "efx_ui_button_click_01": envelope(decay(tone(1200.0, 0.05), 80), 0.001, 0.01),
        "efx_ui_button_click_02": envelope(decay(tone(800.0, 0.05), 80), 0.001, 0.01),
        "efx_ui_popup_open_01": envelope(sweep(500, 900, 0.12), 0.005, 0.03),
        "efx_ui_buy_get_10": concat(note(659.25, 0.1), note(783.99, 0.1), note(1046.5, 0.15)),
        "efx_ui_buy_get_11": concat(note(783.99, 0.08), note(1046.5, 0.08), note(1318.5, 0.22)),
        "efx_ui_buy_get_05": concat(note(523.25, 0.1), note(783.99, 0.2)),
        "efx_ui_machine_setup_01": concat(note(392.0, 0.08), note(523.25, 0.08), note(659.25, 0.08), note(783.99, 0.2)),
        "efx_ui_ding_01": envelope(decay(tone(2093.0, 0.03), 120), 0.001, 0.008),
        "efx_ui_coin_01": concat(note(1318.5, 0.05), note(1975.5, 0.07)),
        "efx_ui_oil_01": envelope(decay(sweep(300, 120, 0.25, ((1, 1.0), (2, 0.2))), 6), 0.005, 0.04),
        "efx_ui_up_05": concat(note(523.25, 0.06), note(659.25, 0.06), note(783.99, 0.06), note(1046.5, 0.16)),
        "efx_ui_helmet_change_01": mix(envelope(noise(0.2, 41, 0.4), 0.01, 0.15), note(440.0, 0.2, 0.5)),
        "efx_ui_suit_change_01": mix(envelope(noise(0.25, 42, 0.6), 0.02, 0.15), note(392.0, 0.25, 0.4)),
        "efx_ui_upgrade_01": concat(envelope(decay(sweep(180, 90, 0.2, ((1, 1.0), (2, 0.3))), 5), 0.005, 0.03),
                                    note(783.99, 0.15, 0.7)),
        "efx_ui_upgrade_02": concat(envelope(decay(noise(0.12, 43, 0.3), 10), 0.002, 0.03), note(659.25, 0.08, 0.7),
                                    note(987.77, 0.14, 0.7)),
        "start_beep_01": note(880.0, 0.2),
        "start_beep_02": note(1760.0, 0.4),
        "best_beep_01": concat(note(1046.5, 0.1), note(1318.5, 0.15)),
        # Music.
        "bgm_loop_01": music(),
    }


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in samples))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "Sounds")
    os.makedirs(out, exist_ok=True)
    total = 0
    for name, samples in clips().items():
        path = os.path.join(out, name + ".wav")
        write(path, samples)
        total += os.path.getsize(path)
    print("wrote %d clips, %d bytes, to %s" % (len(clips()), total, out))


if __name__ == "__main__":
    main()
