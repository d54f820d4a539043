#!/usr/bin/env python3
"""The helper of bench/sound_latency: sends the clicks and reads the recording.

  sound_latency.py click LOG RECORDING WINDOW NOT_BEFORE_NS MEDIUM_X MEDIUM_Y HARD_X HARD_Y LIST_X LIST_Y
      Clicks the start screen's difficulty radio buttons by the plan below (then a word list),
      on $DISPLAY, the first not before NOT_BEFORE_NS (wall clock); meanwhile it looks at the
      size of RECORDING every millisecond. Coordinates are the window's. Writes to LOG.
  sound_latency.py heard LOG RECORDING
      One line per click: "phase ms shift", or "phase - -" when no sound began within 500 ms,
      or "noisy - -" for a click after a rest whose recording was not quiet long enough before
      it (QUIET_S). The shift is how far the recording's alignment read just before the sound
      lies from the one just after it. Phases: short, long (after a rest of either class),
      running, list.
  sound_latency.py run-line RESULTS
      One run's results per phase, for the run's line on stderr.
  sound_latency.py table RUNS BUSY LABEL=RESULTS...
      Every run's results per phase, a markdown table; BUSY is the number of busy loops that ran
      beside them.

The clicks and the polls of the recording are timed on one clock (CLOCK_MONOTONIC), in one
process, with no process started between a click and its time stamp: only XFlush lies between.
"""
import array
import bisect
import ctypes
import os
import random
import statistics
import sys
import time

RATE = 44100  # the recording: s16le, mono
THRESHOLD = round(32768 * 10 ** (-40 / 20))  # -40 dBFS: the key sound passes it 0.3 ms in
SILENCE_BETWEEN = RATE // 20  # a sound begins after 50 ms below the threshold
HEARD_WITHIN_MS = 500
# The game's output under PipeWire corks its stream after 0.5 s of quiet and closes it a while
# later (its close delay: 8 s after both the last sound and the player's last key or pointer
# move; 4 s after the last sound in builds before that), so a click after a rest meets a
# corked stream or none. The classes of rest, from one click to the next (its sound is 45 ms
# long), lie either side of those delays with a margin: short ones under both, middle ones of
# 6 s and more between them, long ones past both. The pointer comes to each button 120 ms
# before the click, as a player's does, and a build that opens its stream on the pointer's move
# gets that long. The gaps vary, as do those between clicks while playing, so that clicks fall
# anywhere in the stream's cycle of writes rather than all at one place in it.
REST_S = {"short": (3.5, 3.8), "mid": (6.0, 7.0), "long": (9.5, 10.5)}
REST_NAMES = {"short": "a short rest", "mid": "a middle rest", "long": "a long rest"}
# What the recording must show before a click after a rest: quiet since the sound before it.
QUIET_S = {"short": 3.0, "mid": 5.5, "long": 9.0, "list": 9.0}
RUNNING_GAP_S = (0.25, 0.30)
# Rests and bursts alternate, and so do the two classes of rest, so that all meet the same
# moments of the machine. Each burst follows a click after a rest, whose sound has woken the
# output; the first click (past the start sound) and the word list come after long rests.
BLOCK_RESTS = ("long", "short", "mid")
BLOCKS = 6
BURST = 5
ALIGN_SPAN = RATE // 5  # the recording's clock is read from the 200 ms after an onset
# A click's sample is only near enough: its own sound may begin up to this far before it (the
# alignment's constant offset), and so it is neither the quiet before the click nor missed.
EARLY = RATE // 100


# --- clicks ---------------------------------------------------------------------------------

def click(log_path, recording, window, not_before_ns, *xy):
    medium, hard, word_list = (int(xy[0]), int(xy[1])), (int(xy[2]), int(xy[3])), (int(xy[4]), int(xy[5]))
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                          ctypes.c_int, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_ulong)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display " + os.environ.get("DISPLAY", ""))
    root = x11.XDefaultRootWindow(display)

    def on_root(point):
        rx, ry, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        if not x11.XTranslateCoordinates(display, int(window), root, point[0], point[1], ctypes.byref(rx),
                                         ctypes.byref(ry), ctypes.byref(child)):
            sys.exit("the window is not on the screen")
        return rx.value, ry.value

    targets = {"medium": on_root(medium), "hard": on_root(hard), "list": on_root(word_list)}
    polls = []
    clicks = []

    def poll():
        try:
            size = os.stat(recording).st_size
        except FileNotFoundError:
            size = 0
        polls.append((time.monotonic_ns(), size))

    def wait_until(deadline_ns):
        # Looks at the recording every millisecond; sleeps the last stretch in one go.
        while True:
            poll()
            left = deadline_ns - time.monotonic_ns()
            if left <= 0:
                return
            time.sleep(min(left, 1_000_000) / 1e9)

    def press(phase, target, at_ns):
        x, y = targets[target]
        # The pointer comes first, so that the click itself is only the button.
        wait_until(at_ns - 120_000_000)
        xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
        x11.XFlush(display)
        wait_until(at_ns)
        xtst.XTestFakeButtonEvent(display, 1, 1, 0)
        xtst.XTestFakeButtonEvent(display, 1, 0, 0)  # a radio button acts on the release
        x11.XFlush(display)
        clicks.append((phase, time.monotonic_ns()))

    # (phase, gap from the click before, s)
    plan = []
    for _ in range(BLOCKS):
        plan += [(phase, random.uniform(*REST_S[phase])) for phase in BLOCK_RESTS]
        plan += [("running", random.uniform(*RUNNING_GAP_S)) for _ in range(BURST)]
    plan.append(("list", random.uniform(*REST_S["long"])))

    # The wall clock only places the first click; everything else is on the monotonic clock.
    start = time.monotonic_ns() + max(0, int(not_before_ns) - time.time_ns())
    at = None
    buttons = ["medium", "hard"]
    for n, (phase, gap) in enumerate(plan):
        at = max(start, time.monotonic_ns() + int(gap * 1e9)) if at is None else at + int(gap * 1e9)
        press(phase, "list" if phase == "list" else buttons[n % 2], at)
    wait_until(at + int(1.0 * 1e9))  # the recording, past the last sound
    with open(log_path, "w") as log:
        for t, size in polls:
            log.write(f"poll {t} {size}\n")
        for phase, t in clicks:
            log.write(f"click {phase} {t}\n")


# --- the recording --------------------------------------------------------------------------

def heard(log_path, recording):
    polls, clicks = [], []
    with open(log_path) as log:
        for line in log:
            f = line.split()
            if f[0] == "poll":
                polls.append((int(f[1]), int(f[2]) // 2))
            else:
                clicks.append((f[1], int(f[2])))
    samples = array.array("h")
    with open(recording, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) // 2 * 2])
    loud = [i for i, v in enumerate(samples) if v >= THRESHOLD or v <= -THRESHOLD]
    onsets = [i for k, i in enumerate(loud) if k == 0 or i - loud[k - 1] > SILENCE_BETWEEN]

    poll_times = [t for t, _ in polls]
    poll_sizes = [n for _, n in polls]  # the file only grows

    # Data reaches the file after the server renders it, never before: the least of
    # (poll time - samples in the file / rate) over polls is when the first sample was
    # rendered, give or take a constant. The null sink's clock drifts from ours by a few
    # 0.1 ms a second, and a stream that starts may move it, so that is read near each sound.
    def epoch(first_sample, last_sample):
        lo = bisect.bisect_left(poll_sizes, first_sample)
        hi = bisect.bisect_right(poll_sizes, last_sample)
        if hi - lo < 20:
            return None
        return min(poll_times[k] - poll_sizes[k] * 1e9 / RATE for k in range(lo, hi))

    def epoch_near(t):
        k = bisect.bisect_left(poll_times, t)
        window = polls[max(0, k - 1000): k + 1000]
        return min(pt - n * 1e9 / RATE for pt, n in window)

    taken = set()
    for phase, t in clicks:
        at = round((t - epoch_near(t)) * RATE / 1e9)  # the click's sample, near enough
        if phase in QUIET_S:
            k = bisect.bisect_left(loud, at - EARLY)
            if k > 0 and loud[k - 1] > at - EARLY - QUIET_S[phase] * RATE:
                print("noisy - -")
                continue
        k = bisect.bisect_left(onsets, at - EARLY)
        while k < len(onsets) and onsets[k] in taken:
            k += 1
        after = epoch(onsets[k] + 1, onsets[k] + ALIGN_SPAN) if k < len(onsets) else None
        if after is None:
            print(f"{phase} - -")
            continue
        ms = (after + onsets[k] * 1e9 / RATE - t) / 1e6
        if ms > HEARD_WITHIN_MS:
            print(f"{phase} - -")
            continue
        taken.add(onsets[k])
        # How far the clock read before the sound is from the one read after it: the
        # alignment's own error, or a jump of the recording when the stream started.
        before = epoch(onsets[k] - ALIGN_SPAN, onsets[k] - 1)
        shift = "-" if before is None else f"{(after - before) / 1e6:.2f}"
        print(f"{phase} {ms:.2f} {shift}")


# --- reports --------------------------------------------------------------------------------
# A result is "phase ms shift" as `heard` prints it; the table's files have the run in front.

def _span(phase):
    return "–".join(f"{v:g}" for v in REST_S[phase])


PHASES = (("short", f"after a short rest ({_span('short')} s, stream corked)"),
          ("mid", f"after a middle rest ({_span('mid')} s, past a 4 s close delay)"),
          ("long", f"after a long rest ({_span('long')} s, past an 8 s close delay)"),
          ("running", "while playing (clicks 250–300 ms apart)"),
          ("list", "word list, after a long rest (sndSelect)"))
RESTS = tuple((phase, REST_NAMES[phase]) for phase in REST_S)


def read_results(path):
    with open(path) as f:
        return [line.split() for line in f if line.strip()]


def heard_ms(rows, phase):
    return [float(r[-2]) for r in rows if r[-3] == phase and r[-2] != "-"]


def median_or_none(v):
    return statistics.median(v) if v else None


def fmt(v):
    return "-" if v is None else f"{v:.1f}"


def signed(v):
    return "-" if v is None else f"{v:+.1f}"


def over_playing(rows):
    """after a rest − while playing, of the medians, for each class of rest"""
    running = median_or_none(heard_ms(rows, "running"))
    return {phase: None if running is None or not heard_ms(rows, phase)
            else statistics.median(heard_ms(rows, phase)) - running for phase, _ in RESTS}


def run_line(path):
    rows = read_results(path)
    parts = []
    for phase, name in tuple((p, "after " + n) for p, n in RESTS) + (("running", "while playing"), ("list", "word list")):
        v = heard_ms(rows, phase)
        if len(v) == 1:
            parts.append(f"{name} {fmt(v[0])} ms")
        elif v:
            parts.append(f"{name} {fmt(statistics.median(v))} ms ({fmt(min(v))}–{fmt(max(v))}, {len(v)} clicks)")
    diffs = over_playing(rows)
    parts.append("after a rest − while playing: " +
                 ", ".join(f"{phase} {signed(diffs[phase])} ms" for phase, _ in RESTS))
    missed = sum(1 for r in rows if r[-2] == "-" and r[-3] != "noisy")
    noisy = sum(1 for r in rows if r[-3] == "noisy")
    shifts = [abs(float(r[-1])) for r in rows if r[-1] != "-"]
    line = "; ".join(parts) + f"; not heard {missed}"
    if noisy:
        line += f"; left out, not quiet before: {noisy}"
    if shifts:
        line += (f"; alignment before vs after a sound: {statistics.median(shifts):.2f} ms median, "
                 f"{max(shifts):.2f} max")
    print(line)


def table(runs, busy, *labelled):
    columns = []
    for item in labelled:
        label, path = item.split("=", 1)
        columns.append((label, read_results(path) if os.path.exists(path) else []))
    two = len(columns) == 2

    def cell(rows, phase):
        v = heard_ms(rows, phase)
        if not v:
            return "-"
        per_run = [statistics.median(heard_ms([r for r in rows if r[0] == run], phase))
                   for run in sorted({r[0] for r in rows}) if heard_ms([r for r in rows if r[0] == run], phase)]
        return (f"{fmt(statistics.median(v))} ({fmt(min(v))}–{fmt(max(v))}; {fmt(min(per_run))}–{fmt(max(per_run))})"
                f" × {len(v)}")

    def change(a, b):
        return "-" if a is None or b is None else f"{a - b:+.1f}"

    loops = "no busy loops" if int(busy) == 0 else f"{busy} busy loop{'s' if int(busy) > 1 else ''} beside it"
    header = (f"| key → heard, ms ({loops}): median (min–max; lowest–highest median of one run) × clicks heard |")
    header += "".join(f" {label} |" for label, _ in columns)
    rule = "|---|" + "---|" * len(columns)
    if two:
        header += f" {columns[0][0]} − {columns[1][0]} |"
        rule += "---|"
    print(header)
    print(rule)
    medians = {(label, phase): median_or_none(heard_ms(rows, phase)) for label, rows in columns for phase, _ in PHASES}
    for phase, name in PHASES:
        line = f"| {name} |" + "".join(f" {cell(rows, phase)} |" for _, rows in columns)
        if two:
            line += f" {change(medians[(columns[0][0], phase)], medians[(columns[1][0], phase)])} |"
        print(line)
    diffs = [over_playing(rows) for _, rows in columns]
    for phase, name in RESTS:
        line = f"| after {name} − while playing |" + "".join(f" {signed(d[phase])} |" for d in diffs)
        if two:
            line += f" {change(diffs[0][phase], diffs[1][phase])} |"
        print(line)
    line = "| not heard within 500 ms / clicks |"
    for _, rows in columns:
        counted = [r for r in rows if r[-3] != "noisy"]
        line += f" {sum(1 for r in counted if r[-2] == '-')} / {len(counted)} |"
    print(line + (" |" if two else ""))
    print()
    print(f"Runs: {runs}. Times are from the click's release to the first sample of its sound above "
          "-40 dBFS in the null sink's recording; a constant offset of the recording's alignment "
          "(the monitor's delivery, the sink's render-ahead) remains in every figure alike and cancels "
          "in the differences. A rest is the time from the click before.")


if __name__ == "__main__":
    commands = {"click": click, "heard": heard, "run-line": run_line, "table": table}
    if len(sys.argv) < 2 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    commands[sys.argv[1]](*sys.argv[2:])
