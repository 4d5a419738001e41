#!/usr/bin/python3
"""The resampler beside OpenCV and Pillow on the same pixels: times and pixels.

The title picture (722 x 673) to the start-up layout's picture area (501 x 510), the large
layout's (720 x 671) and the large layout's at 144 DPI (1081 x 1008), and sources of 4 and 5
times each area's side (the title enlarged) shrunk to it; then noise of the title's size, where
no stretch is flat, to each area, without a goal. Shrinking is compared with OpenCV's
INTER_AREA and Pillow's BOX, enlarging with INTER_LINEAR and BILINEAR: OpenCV's are the same
methods as ours, so its pixels should agree within a level (Pillow's BOX gives each source
pixel whole to one target pixel, which differs from area averaging at uneven ratios). OpenCV runs on one thread. Ours runs in
resampler_bench, on the pixels as 32-bit (what a 24- or 32-bit picture is decoded to) and, for
the title picture, indexed as the file holds it. Every time is the fastest of seven batches'
mean, each batch a tenth of a second or more, in this run.

Prints one ROW line per figure (see bench/support/ResultTable.h) for scripts/bench.sh.

    compare.py RESAMPLER_BENCH TITLE.bmp WORK_FOLDER

OpenCV and Pillow are Debian's python3-opencv and python3-pil: the yardstick of this script
only, never a part of the program or its tests.
"""

import os
import subprocess
import sys
import time

import cv2
import numpy
from PIL import Image

GOAL = 0.5  # of OpenCV's time
TARGETS = [(501, 510), (720, 671), (1081, 1008)]
FACTORS = [4, 5]  # sources of these times the target's side
MAX_PIXELS = 4096 * 4096  # the largest picture the program takes


def ms_each(work):
    """Milliseconds one call takes: the fastest of seven batches' mean, as resampler_bench."""
    work()
    start = time.perf_counter()
    work()
    each = (time.perf_counter() - start) * 1000
    calls = max(1, int(100 / max(each, 1e-3)))
    fastest = None
    for _ in range(7):
        start = time.perf_counter()
        for _ in range(calls):
            work()
        mean = (time.perf_counter() - start) * 1000 / calls
        fastest = mean if fastest is None else min(fastest, mean)
    return fastest


def ours(tool, source, width, height, out, palette=None):
    """Runs resampler_bench; returns its time and its target as RGB."""
    command = [tool, source, str(width), str(height), out] + ([palette] if palette else [])
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    ms = float(output.split()[1])
    return ms, numpy.asarray(Image.open(out).convert("RGB"))


def difference(a, b):
    """The largest difference of a channel, and the share of channels that differ."""
    d = numpy.abs(a.astype(numpy.int16) - b.astype(numpy.int16))
    return int(d.max()), float(numpy.count_nonzero(d)) / d.size


def row(figure, goal, measured, verdict):
    print(f"ROW|{figure}|{goal}|{measured}|{verdict}", flush=True)


def compare(tool, work, name, rgb, width, height, indexed=None, goal=True):
    """One source to one target size: ours, OpenCV and Pillow, times and pixels; the time
    against the goal unless goal is False."""
    source_height, source_width = rgb.shape[:2]
    shrinking = width <= source_width and height <= source_height
    cv_method, pil_method = (
        (cv2.INTER_AREA, Image.BOX) if shrinking else (cv2.INTER_LINEAR, Image.BILINEAR)
    )
    source = os.path.join(work, f"{name}.ppm")
    Image.fromarray(rgb).save(source)
    out = os.path.join(work, f"{name}-{width}x{height}.ppm")
    our_ms, our_pixels = ours(tool, source, width, height, out)

    bgr = numpy.ascontiguousarray(rgb[:, :, ::-1])
    cv_ms = ms_each(lambda: cv2.resize(bgr, (width, height), interpolation=cv_method))
    cv_pixels = cv2.resize(bgr, (width, height), interpolation=cv_method)[:, :, ::-1]
    picture = Image.fromarray(rgb)
    pil_ms = ms_each(lambda: picture.resize((width, height), pil_method))
    pil_pixels = numpy.asarray(picture.resize((width, height), pil_method))

    indexed_text = ""
    if indexed is not None:
        indices, palette = indexed
        indices_path = os.path.join(work, f"{name}-indices.pgm")
        palette_path = os.path.join(work, f"{name}-palette.rgb")
        Image.fromarray(indices, mode="L").save(indices_path)
        with open(palette_path, "wb") as file:
            file.write(palette)
        indexed_ms, indexed_pixels = ours(
            tool, indices_path, width, height, out + ".indexed.ppm", palette_path
        )
        largest, _ = difference(indexed_pixels, our_pixels)
        indexed_text = f"; indexed {indexed_ms:.3f} ms, {largest} level from 32-bit"

    os.remove(source)  # the largest are a hundred megabytes
    method = "INTER_AREA / BOX" if shrinking else "INTER_LINEAR / BILINEAR"
    limit = "" if source_width * source_height <= MAX_PIXELS else ", larger than the program takes"
    case = f"{name}, {source_width}x{source_height} to {width}x{height}{limit}"
    ratio = our_ms / cv_ms
    row(
        f"resampling / OpenCV {method}: {case}",
        f"<= {GOAL} x" if goal else "-",
        f"{ratio:.2f} x ({our_ms:.3f} ms / {cv_ms:.3f} ms; Pillow {pil_ms:.3f} ms{indexed_text})",
        ("pass" if ratio <= GOAL else "FAIL") if goal else "-",
    )
    cv_largest, cv_share = difference(our_pixels, cv_pixels)
    pil_largest, pil_share = difference(our_pixels, pil_pixels)
    row(
        f"pixels against OpenCV / Pillow: {case}",
        "<= 1 level",
        f"{cv_largest} / {pil_largest} ({100 * cv_share:.1f} % / {100 * pil_share:.1f} % of "
        "channels differ)",
        "pass" if cv_largest <= 1 else "FAIL",
    )


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: compare.py RESAMPLER_BENCH TITLE.bmp WORK_FOLDER")
    tool, title_path, work = sys.argv[1:]
    os.makedirs(work, exist_ok=True)
    cv2.setNumThreads(1)
    title = Image.open(title_path)
    rgb = numpy.asarray(title.convert("RGB"))
    indexed = None
    if title.mode == "P":
        palette = bytes(title.getpalette()[: 3 * 256]).ljust(3 * 256, b"\0")
        indexed = (numpy.asarray(title), palette)
    for width, height in TARGETS:
        compare(tool, work, "title", rgb, width, height, indexed)
        for factor in FACTORS:
            large = cv2.resize(
                rgb, (factor * width, factor * height), interpolation=cv2.INTER_LINEAR
            )
            compare(tool, work, f"title {factor}x", large, width, height)
    # Without a flat stretch, where every pixel is blended: what the title's figures owe to its
    # plain ground.
    noise = numpy.random.default_rng(1).integers(0, 256, rgb.shape, dtype=numpy.uint8)
    for width, height in TARGETS:
        compare(tool, work, "noise", noise, width, height, goal=False)


if __name__ == "__main__":
    main()
