#!/usr/bin/env python3
"""Checks that a recording (48 kHz, 16-bit, stereo WAV) is silent before a frame and holds a sound after it.

usage: check_click.py RECORDING.wav PRESS_FRAME LAST_FRAME
The recorder mixes one game frame (1/60 s) a frame, from the first screen's first frame on stage (a few frames
into the run) to the run's last frame: frame N starts at sample (LAST_FRAME - N + 1) * 800 before the end.
A sound may start one frame early, in the mix of the frame before the press.
"""
import struct
import sys
import wave

SAMPLE_RATE = 48000
SAMPLES_PER_FRAME = SAMPLE_RATE // 60
# Below this the output's dither, not a sound.
QUIET = 64
LOUD = 1000


def main():
    path, press_frame, last_frame = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    with wave.open(path, "rb") as recording:
        layout = (recording.getframerate(), recording.getsampwidth(), recording.getnchannels())
        if layout != (SAMPLE_RATE, 2, 2):
            sys.exit(f"{path}: {layout[0]} Hz, {8 * layout[1]}-bit, {layout[2]} channels; expected 48000 Hz, 16-bit, 2")
        frames = recording.readframes(recording.getnframes())
    samples = struct.unpack(f"<{len(frames) // 2}h", frames)
    press = max(0, len(samples) - (last_frame - press_frame + 2) * SAMPLES_PER_FRAME * 2)
    before = max((abs(s) for s in samples[:press]), default=0)
    after = max((abs(s) for s in samples[press:]), default=0)
    if before > QUIET:
        sys.exit(f"{path}: sound before frame {press_frame} (peak {before})")
    if after < LOUD:
        sys.exit(f"{path}: no sound after frame {press_frame} (peak {after})")
    print(f"{path}: silent before frame {press_frame}, peak {after} after it")


if __name__ == "__main__":
    main()
