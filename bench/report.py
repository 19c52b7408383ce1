#!/usr/bin/python3
"""Prints the benchmark table from one run's results (written by scripts/bench).
Usage: report.py RESULTS_DIR"""
import glob
import json
import os
import re
import sys

results = sys.argv[1]


def load(name):
    path = os.path.join(results, name)
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        data = json.load(f)
    # Medians of the repetitions when there are any, else the single runs.
    def case(b):
        return re.sub(r"/(iterations:\d+|real_time)", "", b["run_name"])
    runs = {case(b): b for b in data.get("benchmarks", []) if b.get("run_type") == "iteration"}
    runs.update({case(b): b for b in data.get("benchmarks", []) if b.get("aggregate_name") == "median"})
    return runs


def ms(b):
    """Real time of one iteration in milliseconds."""
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale


def fmt_ms(t):
    return f"{t * 1000:.0f} µs" if t < 1 else f"{t:.2f} ms"


rows = []


def row(case, what, figure, baseline, ratio, target, met):
    rows.append((case, what, figure, baseline, "—" if ratio is None else f"{ratio:.2f}×", target,
                 {True: "met", False: "NOT met", None: "report"}[met]))


scene, redraw, contour, plots = load("scene.json"), load("redraw.json"), load("contour.json"), load("plots.json")

if scene:
    s, c = ms(scene["BM_ScenePass"]), ms(scene["BM_CopySeriesOnce"])
    row("scene pass", "configuration pass, 17 paths flown: limits, ticks, fitted boxes", fmt_ms(s),
        f"one copy of the series {fmt_ms(c)}", s / c, "≤ 1.5×", s / c <= 1.5)

if redraw:
    a = redraw["BM_SteadyRedrawAllocations"]
    total, display, forced = int(a["redraw"]), int(a["display_pass"]), int(a["by_value_copies"])
    row("steady redraw allocations", f"operator new calls: redraw {total}, of which display pass {display}",
        str(total), f"by-value series copies of the old interface {forced}", total / forced if forced else None,
        "no worse than before (136); display pass 0", total <= forced and display == 0)
    d, b = ms(redraw["BM_DemoRedraw"]), ms(redraw["BM_DemoBareArrays"])
    row("demo redraw", f"configuration + display at landing, 400×300 ({int(redraw['BM_DemoBareArrays']['vertices'])} vertices)",
        fmt_ms(d), f"bare glDrawArrays {fmt_ms(b)}", d / b, "≤ 1.5×", d / b <= 1.5)
    g, p, b = ms(redraw["BM_BigLineRedraw"]), ms(redraw["BM_BigLineDisplayPass"]), ms(redraw["BM_BigLineBareArrays"])
    row("big line", f"redraw of a 1,000,000-point line (display pass alone {fmt_ms(p)})", fmt_ms(g),
        f"bare glDrawArrays {fmt_ms(b)}", g / b, "≤ 1.3×", g / b <= 1.3)
    if "BM_HugeLineRedraw" in redraw:
        h, hp, hb = ms(redraw["BM_HugeLineRedraw"]), ms(redraw["BM_HugeLineDisplayPass"]), ms(redraw["BM_HugeLineBareArrays"])
        kept = int(redraw["BM_HugeLineRedraw"]["drawn_vertices"])
        row("huge line", f"redraw of a 10,000,000-point line in 640×480, {kept} vertices drawn (display pass alone {fmt_ms(hp)}, {hp / hb:.4f}×)",
            fmt_ms(h), f"bare glDrawArrays of every point {fmt_ms(hb)}", h / hb, "≤ 0.05×", h / hb <= 0.05)
    if "BM_BigLineExport" in redraw:
        x, xa = redraw["BM_BigLineExport"], redraw["BM_BigLineExportEveryVertex"]
        row("big line export", "export_file of the 1,000,000-point line (EPS), time", fmt_ms(ms(x)),
            f"every vertex exported {fmt_ms(ms(xa))}", ms(x) / ms(xa), "≤ 0.1×", ms(x) / ms(xa) <= 0.1)
        bx, ba = int(x["bytes"]), int(xa["bytes"])
        row("big line export, bytes", "the same, size of the file", f"{bx} bytes", f"every vertex {ba} bytes", bx / ba,
            "≤ 0.05×", bx / ba <= 0.05)
    if "BM_FlyingDemoFrameAntialiased" in redraw:
        f, fa = redraw["BM_FlyingDemoFrame"], redraw["BM_FlyingDemoFrameAntialiased"]
        cpu, cpu_aa = float(f["process_cpu_ms"]), float(fa["process_cpu_ms"])
        row("antialiasing cost", f"a frame of the flying demo, {int(fa['samples'])} samples a pixel: processor time of every thread "
            f"(real time {fmt_ms(ms(fa))} against {fmt_ms(ms(f))})", f"{cpu_aa:.1f} ms", f"single-sampled {cpu:.1f} ms",
            cpu_aa / cpu, "report", None)
    e, dp = redraw["BM_ExportEps"], ms(redraw["BM_DemoDisplayPass"])
    row("export", f"export_eps at landing: {int(e['bytes'])} bytes, {int(e['attempts'])} capture attempt(s)",
        fmt_ms(ms(e)), f"display pass {fmt_ms(dp)}", ms(e) / dp, "report; no wasted attempt",
        None if int(e["attempts"]) == 1 else False)

if plots:
    s, m = ms(plots["BM_ScatterRedraw"]), ms(plots["BM_MarkerLineRedraw"])
    row("scatter", "redraw of 100,000 circles, a size and a colour each", fmt_ms(s),
        f"the same points as a plain marker line {fmt_ms(m)}", s / m, "≤ 2×", s / m <= 2)
    i, g = ms(plots["BM_ImageRedraw"]), ms(plots["BM_PseudocolorRedraw"])
    row("image", "redraw of a 1000×1000 matrix changing every frame, as an image", fmt_ms(i),
        f"the same as a pseudo-colour grid {fmt_ms(g)}", i / g, "≤ 0.1×", i / g <= 0.1)


def contour_rows(case, label, what, peer_pattern, peer_what):
    """Growth from 200² to 2000², then the 1000² time against contourpy's (when it ran)."""
    base = ms(contour[f"{case}/200"])
    for n in (200, 1000, 2000):
        b = contour[f"{case}/{n}"]
        scaled = base * (n / 200) ** 2
        row(f"{label} {n}²", what.format(points=int(b["points"])), fmt_ms(ms(b)),
            f"200² scaled {fmt_ms(scaled)}", ms(b) / scaled, "grows with the grid (≈ 1×)", ms(b) / scaled <= 1.5)
    peer = os.path.join(results, "contourpy.txt")
    m = re.search(peer_pattern, open(peer).read()) if os.path.exists(peer) else None
    if m:
        ours, theirs = ms(contour[f"{case}/1000"]), float(m.group(1))
        row(f"{label} vs contourpy", peer_what, fmt_ms(ours), f"contourpy {fmt_ms(theirs)}", ours / theirs, "≤ 0.5×",
            ours / theirs <= 0.5)


if contour:
    contour_rows("BM_ContourLines", "contours", "contour_lines, 10 levels, {points} points",
                 r"contourpy 1000x1000: ([0-9.]+) ms", "1000², same field and levels")
    if "BM_FilledContours/200" in contour:
        contour_rows("BM_FilledContours", "filled contours", "filled_contours, 10 bands, {points} ring points",
                     r"contourpy filled 1000x1000: ([0-9.]+) ms", "1000², same field and bands (serial, OuterOffset)")

text = load("text.json")
if text:
    a, b = ms(text["BM_TickLabels_FontAtlas"]), ms(text["BM_TickLabels_BitmapFont"])
    row("tick labels", "700 tick labels a frame from the font atlas (FreeType glyphs, one batch)", fmt_ms(a),
        f"the same strings in the old bitmap font {fmt_ms(b)}", a / b, "≤ 1.0×", a / b <= 1.0)

stream = load("stream.json")
if stream:
    def per_s(b):
        return float(b["samples_per_s"])
    plain = per_s(stream["BM_PlainRingSingle"])
    for case, label, target in (("BM_StreamPushSingleWhileRedrawing", "stream push, one producer", 20e6),
                                ("BM_StreamPushBlocksWhileRedrawing", "stream push, blocks of 1000", None),
                                ("BM_StreamFourProducersWhileRedrawing", "stream push, four producers", None)):
        b = stream[case]
        whole = "every sample counted" if float(b["held_whole"]) == 1 else "samples LOST"
        met = per_s(b) >= target if target else None
        row(label, f"samples pushed per second while the window redraws 60 times a second ({whole})",
            f"{per_s(b) / 1e6:.1f} M/s", f"a plain ring nothing reads {plain / 1e6:.1f} M/s", per_s(b) / plain,
            "≥ 20 M/s" if target else "report", met)
    f, v, w = (ms(stream[c]) for c in ("BM_HugeStreamFollowingTenSeconds", "BM_PlainLineOfTheShownSamples",
                                      "BM_HugeStreamWhole"))
    drawn = int(stream["BM_HugeStreamFollowingTenSeconds"]["drawn_samples"])
    row("huge stream following", f"redraw of a 10,000,000-sample stream following 10 s ({drawn} samples copied; the whole stream {fmt_ms(w)})",
        fmt_ms(f), f"a plain line of the shown samples {fmt_ms(v)}", f / v, "≤ 1.5×", f / v <= 1.5)

save = load("save.json")
if save:
    p, pa, w = save["BM_SaveOffscreen"], save["BM_SaveOffscreenAntialiased"], save["BM_ExportFromWindow"]
    row("picture in a loop", "`save` of the landed demo, 640×480 PNG, offscreen (EGL), single-sampled", fmt_ms(ms(p)),
        f"`export_file` from a 640×480 window (GLX) {fmt_ms(ms(w))}", ms(p) / ms(w), "≤ 1×", ms(p) / ms(w) <= 1)
    row("antialiased picture", "the same, antialiased (save's default)",
        fmt_ms(ms(pa)), f"single-sampled {fmt_ms(ms(p))}", ms(pa) / ms(p), "report", None)
    faults = {k: float(b["faults_per_picture"]) for k, b in (("single", p), ("antialiased", pa), ("window", w))}
    row("page faults a picture", f"minor page faults per `save` in a loop, single-sampled (antialiased {faults['antialiased']:.0f})",
        f"{faults['single']:.0f}", f"`export_file` from the window {faults['window']:.0f}", None, "report", None)
    n, h = ms(save["BM_ProcessWithoutDisplay"]), ms(save["BM_ProcessHiddenWindowOnXServer"])
    row("process start to file", "`projectiles --export out.png 0` with no X server (EGL)", fmt_ms(n),
        f"the same through a hidden window on the X server {fmt_ms(h)}", n / h, "≤ 1×", n / h <= 1)

rates = {}
for name in ("program", "bare", "decorated", "nothing"):
    runs = sorted(json.load(open(p))["steps_per_second"] for p in glob.glob(os.path.join(results, f"rate_{name}_*.json")))
    if runs:
        rates[name] = runs[len(runs) // 2]  # the median run
# The target's baseline is the loop's ceiling: the same window and sleep, drawing
# nothing. Loops drawing the same primitives, with and without text, are reported beside it.
if "program" in rates and "nothing" in rates:
    r = rates["program"] / rates["nothing"]
    row("animation rate", "projectiles under Xvfb, steps/s while flying (median of 3 runs)", f"{rates['program']:.1f} steps/s",
        f"the same loop drawing nothing {rates['nothing']:.1f} steps/s", r, "≥ 0.9× (floor 0.6×)", r >= 0.9)
if "program" in rates and "decorated" in rates:
    r = rates["program"] / rates["decorated"]
    row("animation rate, same primitives", "the same, against bare glDrawArrays of the demo's primitives", f"{rates['program']:.1f} steps/s",
        f"bare GL loop with the same tick marks and labels {rates['decorated']:.1f} steps/s", r, "report", None)
if "program" in rates and "bare" in rates:
    r = rates["program"] / rates["bare"]
    row("animation rate, no text", "the same, against a loop that draws no tick marks or labels", f"{rates['program']:.1f} steps/s",
        f"bare GL loop, lines only {rates['bare']:.1f} steps/s", r, "report", None)

header = ("case", "what", "figure", "baseline (same run)", "ratio", "target", "")
print("| " + " | ".join(header) + " |")
print("|" + "---|" * len(header))
for r in rows:
    print("| " + " | ".join(r) + " |")
