#!/usr/bin/python3
"""Times python3-contourpy (the Debian package, hence the system interpreter) on the field of
bench_contour, lines and filled contours, for comparison; skips when it is absent."""
import sys
import time

try:
    import numpy as np
    import contourpy
except ImportError:
    print("contourpy is not installed: skipped")
    sys.exit(0)

levels = [-0.9 + 0.2 * k for k in range(10)]
for n in (200, 1000, 2000):
    x = np.linspace(0, 10, n)
    X, Y = np.meshgrid(x, x)
    Z = np.sin(X) * np.cos(Y)
    gen = contourpy.contour_generator(X, Y, Z)
    best = float("inf")
    points = 0
    for _ in range(5):
        start = time.perf_counter()
        lines = [gen.lines(level) for level in levels]
        best = min(best, time.perf_counter() - start)
        points = sum(len(line) for per_level in lines for line in per_level)
    print(f"contourpy {n}x{n}: {best * 1000:.1f} ms, points={points}")

# Filled: the 10 bands between 11 levels, one filled() call per band, as filled_contours computes them.
bounds = [-1.0 + 0.2 * k for k in range(11)]
for n in (200, 1000, 2000):
    x = np.linspace(0, 10, n)
    X, Y = np.meshgrid(x, x)
    Z = np.sin(X) * np.cos(Y)
    gen = contourpy.contour_generator(X, Y, Z, name="serial", fill_type=contourpy.FillType.OuterOffset)
    best = float("inf")
    points = 0
    for _ in range(5):
        start = time.perf_counter()
        bands = [gen.filled(lo, hi) for lo, hi in zip(bounds[:-1], bounds[1:])]
        best = min(best, time.perf_counter() - start)
        points = sum(len(p) for polygons, _ in bands for p in polygons)
    print(f"contourpy filled {n}x{n}: {best * 1000:.1f} ms, points={points}")
