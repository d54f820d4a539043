#!/usr/bin/env python3
"""The helper of bench/sound_held_keys: makes the long key sound, records, and reads the recording.

  sound_held_keys.py sound WAV SECONDS
      The key sound, SECONDS long, 44100 Hz mono 16-bit: 30 ms of silence, a 10 ms mark
      (Hann-shaped noise between 2 and 16 kHz), then its body, noise between 0.1 and 1.5 kHz,
      peaking at -26 dBFS for 0.5 s (sixteen plays of it together stay below full scale), then
      at -10.5 dBFS. The same every time.
  sound_held_keys.py record RAW LOG SERVER
      Records the null sink's monitor with parec (float32le, 44100 Hz, its two channels as they
      are: a mono recording would be the sum of the two, 3 dB above either) into RAW until
      SIGTERM; LOG gets "NS SIZE" every 2 ms (wall clock, bytes in RAW), which put the
      recording on the wall clock. The left channel is read.
  sound_held_keys.py events LOG SERVER
      Runs `pactl subscribe` until SIGTERM; LOG gets "NS INDEX" for each new sink input.
  sound_held_keys.py analyse RAW LOG EVENTS TYPED CLICKED_NS LIST_NS
      Reads the recording (see below) and prints "key<TAB>value" lines.

Where each play of the key sound begins is read from the recording by its mark: the best match
of the first key's mark, as heard, is a play; that mark is taken out of the recording there (at
the eighth of a sample that fits best, as a server that resamples puts plays fractions of a
sample apart), and so on until no match reaches half of the first key's. The mark lies above
the body, so plays under way do not hide the next one; plays on the same sample count one by
one, and plays two samples or more apart are told apart (closer ones may count as fewer).
Plays that begin within 0.45 s of one another meet in their quiet starts, where nothing clips;
a mark that comes later, over louder plays gone past full scale, meets the clipped body's
harmonics, and its count is rough.
"""
import array
import math
import operator
import os
import random
import select
import signal
import subprocess
import sys
import time
import wave

RATE = 44100
LOUD = 0.3
QUIET = 0.05  # sixteen plays of it together stay below full scale
QUIET_S = 0.5
MARK_S = 0.010
# Silence before the mark: a play that joins a sink already rendered ahead (by the recorder's
# 10 ms) is heard in full, but its first milliseconds never reach the sink's monitor.
LEAD_S = 0.030
FULL_SCALE = 32767 / 32768  # a 16-bit output's largest sample, as parec gives it in float


def mark_samples():
    # A sum of tones of random phase between 2 and 16 kHz: noise within that band exactly, above
    # the body, and broad, so that its correlation with itself is a spike a few samples wide;
    # below what resamplers cut.
    rng = random.Random(20240611)
    n = round(MARK_S * RATE)
    parts = [(rng.uniform(2000, 16000), rng.uniform(0, 2 * math.pi)) for _ in range(300)]
    raw = [sum(math.sin(2 * math.pi * f * i / RATE + p) for f, p in parts) * (0.5 - 0.5 * math.cos(2 * math.pi * i / (n - 1)))
           for i in range(n)]
    top = max(abs(v) for v in raw)
    return [QUIET * v / top for v in raw]


def make_sound(path, seconds):
    mark = mark_samples()
    ramp = round(0.005 * RATE)
    quiet = round(QUIET_S * RATE)

    def level(i):
        if i < ramp:
            return QUIET * i / ramp
        if i < quiet:
            return QUIET
        return QUIET + (LOUD - QUIET) * min(1, (i - quiet) / ramp)

    # The body: noise between 100 Hz and 1.5 kHz, a sum of tones of whole hertz, so that one
    # second of it follows another seamlessly. Noise rather than a tone: plays a little apart
    # add up as sounds that are not one pure tone do, where tones may cancel.
    rng = random.Random(20240612)
    parts = [(rng.randrange(100, 1500), rng.uniform(0, 2 * math.pi)) for _ in range(80)]
    body = [sum(math.sin(2 * math.pi * f * i / RATE + p) for f, p in parts) for i in range(RATE)]
    peak = max(abs(v) for v in body)
    body = [v / peak for v in body]
    first = array.array("h", (round(32767 * level(i) * v) for i, v in enumerate(body)))
    loud = array.array("h", (round(32767 * LOUD * v) for v in body))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(2 * round(LEAD_S * RATE)))
        w.writeframes(array.array("h", (round(32767 * v) for v in mark)).tobytes())
        w.writeframes(first.tobytes())
        for _ in range(int(float(seconds)) - 1):
            w.writeframes(loud.tobytes())


# --- recorders ------------------------------------------------------------------------------

def until_term(child, each=None, every_s=0.002):
    stop = []
    signal.signal(signal.SIGTERM, lambda *_: stop.append(1))
    signal.signal(signal.SIGINT, lambda *_: stop.append(1))
    while not stop and child.poll() is None:
        if each:
            each()
        if every_s:
            time.sleep(every_s)
    if child.poll() is None:
        child.terminate()
        try:
            child.wait(3)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()


def record(raw, log_path, server):
    polls = []
    with open(raw, "wb") as out:
        child = subprocess.Popen(["parec", f"--server={server}", "--device=tandrel_null.monitor", "--format=float32le",
                                  f"--rate={RATE}", "--channels=2", "--channel-map=front-left,front-right", "--raw",
                                  "--latency-msec=10"], stdout=out)

        def poll():
            polls.append((time.time_ns(), os.fstat(out.fileno()).st_size))

        until_term(child, poll)
    with open(log_path, "w") as log:
        log.writelines(f"{t} {n}\n" for t, n in polls)


def events(log_path, server):
    with open(log_path, "w", buffering=1) as log:
        child = subprocess.Popen(["stdbuf", "-oL", "pactl", "-s", server, "subscribe"], stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL)
        fd = child.stdout.fileno()
        pending = b""

        def read():
            # Stamped as it arrives: select wakes on the line at once.
            nonlocal pending
            if not select.select([fd], [], [], 0.002)[0]:
                return
            t = time.time_ns()
            chunk = os.read(fd, 65536)
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for line in lines:
                # Event 'new' on sink-input #12
                if b"'new' on sink-input #" in line:
                    log.write(f"{t} {line.rsplit(b'#', 1)[1].decode()}\n")

        until_term(child, read, 0)


# --- the recording --------------------------------------------------------------------------

FRAME = 8  # bytes: two float channels


def load(raw):
    """The left channel: what the sink holds, at its own scale."""
    samples = array.array("f")
    with open(raw, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) // FRAME * FRAME])
    return samples[0::2]


class Clock:
    """Sample <-> wall clock. Data reaches the file after the server renders it, never before,
    so the least of (poll time - samples in the file / rate) near a moment dates the samples
    there, give or take the monitor's delivery (milliseconds). The sink's clock drifts from
    ours by a fraction of a millisecond a second, so it is read near each moment."""

    def __init__(self, log_path):
        with open(log_path) as log:
            self.polls = [(int(t), int(n) // FRAME) for t, n in (line.split() for line in log)]

    def epoch_near(self, t_ns):
        near = [pt - n * 1e9 / RATE for pt, n in self.polls if abs(pt - t_ns) < 2e9 and n > 0]
        if not near:
            near = [pt - n * 1e9 / RATE for pt, n in self.polls if n > 0]
        return min(near)

    def sample(self, t_ns):
        return round((t_ns - self.epoch_near(t_ns)) * RATE / 1e9)

    def wall(self, sample):
        first = min(pt - n * 1e9 / RATE for pt, n in self.polls if n > 0)
        return self.epoch_near(first + sample * 1e9 / RATE) + sample * 1e9 / RATE


def correlate(samples, template, first, last, step=1):
    n = len(template)
    mul = operator.mul
    first = max(0, first)
    last = min(len(samples) - n, last)
    return [(i, sum(map(mul, template, samples[i:i + n]))) for i in range(first, last, step)]


PAD = 16  # samples around a mark as heard: a resampler spreads it a little
PHASES = 8  # the mark is taken out at eighths of a sample


def shifted(atom, frac):
    """The atom (band-limited) delayed by frac of a sample: a Hann-windowed sinc."""
    if frac == 0:
        return array.array("f", atom)
    out = array.array("f", bytes(4 * len(atom)))
    for i in range(len(atom)):
        acc = 0.0
        for m in range(max(0, i - PAD), min(len(atom), i + PAD + 1)):
            d = i - m - frac
            acc += atom[m] * math.sin(math.pi * d) / (math.pi * d) * (0.5 + 0.5 * math.cos(math.pi * d / (PAD + 1)))
        out[i] = acc
    return out


def plays_in(samples, atom, first, last):
    """Where plays of the key sound begin in [first, last), one entry a play. The atom is the
    first key's mark as heard, with PAD samples either side. The best match of it is a play,
    and it is taken out of the recording there (at the eighth of a sample that fits best: a
    server that resamples puts each play a fraction of a sample apart from the first key's),
    until no match reaches half of the first key's. Plays on the same sample are so counted
    one by one, and those a fraction of a millisecond apart, whose correlations overlap, are
    told apart."""
    n = len(atom)
    h1 = sum(v * v for v in atom)
    variants = [shifted(atom, k / PHASES) for k in range(PHASES)]
    first = max(0, first)
    last = min(len(samples) - n - 1, last)
    if last <= first:
        return []
    x = array.array("f", samples[first:last + n + 1])
    corr = [v for _, v in correlate(x, atom, 0, last - first)]
    found = []
    for _ in range(256):  # far more than the plays that sound at once
        j = max(range(len(corr)), key=corr.__getitem__)
        if corr[j] < 0.5 * h1:
            break
        _, d, k = max((sum(map(operator.mul, variants[k], x[d:d + n])), d, k)
                      for d in range(max(0, j - 1), min(len(corr), j + 1)) for k in range(PHASES))
        found.append(first + d + k / PHASES)
        for i, v in enumerate(variants[k]):
            x[d + i] -= v
        for i, v in correlate(x, atom, d - n + 1, min(len(corr), d + n)):
            corr[i] = v
    return sorted(found)


def most_within(times, counts, span):
    best, lo, inside = 0, 0, 0
    for hi in range(len(times)):
        inside += counts[hi]
        while times[hi] - times[lo] >= span:
            inside -= counts[lo]
            lo += 1
        best = max(best, inside)
    return best


def db(v):
    return 20 * math.log10(v) if v > 0 else -math.inf


def analyse(raw, log_path, events_path, typed_path, clicked_ns, list_ns):
    clicked_ns, list_ns = int(clicked_ns), int(list_ns)
    samples = load(raw)
    clock = Clock(log_path)
    template = mark_samples()
    energy = sum(v * v for v in template)
    quiet_span = round((QUIET_S - 0.05) * RATE)  # within the quiet start of a play begun at its start
    out = []

    def put(key, value):
        out.append(f"{key}\t{value}")

    def top(first, last):
        return max(abs(v) for v in samples[first:last])

    # The first key, alone: the difficulty button's, clicked at clicked_ns.
    at = clock.sample(clicked_ns)
    first = correlate(samples, template, at - RATE // 20, at + RATE // 2)
    if not first:
        sys.exit("the recording does not reach the first key")
    r0, h1 = max(first, key=lambda p: p[1])
    if h1 < 0.3 * energy:
        sys.exit(f"the first key was not heard (its mark at {h1 / energy:.2f} of what it should be)")
    if clock.sample(list_ns) < r0 + round((QUIET_S + 1.1) * RATE):
        sys.exit("the word list was clicked before the first key had been heard alone for long enough")
    # A quiet start's body, from after the marks (coincident marks add up more than bodies
    # a little apart do) to before the loud rest.
    body_from = len(template) + round(0.006 * RATE)
    quiet1 = top(r0 + body_from, r0 + quiet_span)
    loud1 = top(r0 + round((QUIET_S + 0.1) * RATE), r0 + round((QUIET_S + 1.1) * RATE))

    # The held keys' plays: from where the first of them is found, a second after the word
    # list was clicked or later, through the second that follows it. The round's first word
    # falls later (on its second tick), and the plays of the held keys all begin within it;
    # their quiet starts overlap in its first half, their loud rest in its second.
    # The first is found by the mark's energy above the body (a second difference keeps the
    # mark and all but removes the body), in blocks of 2 ms, and matched exactly there: a
    # glitch in the output (a lost or repeated stretch) has that energy too, but no mark.
    block = RATE // 500

    def marked(first, last):
        x = samples[max(2, first):last]
        y = [a - 2 * b + c for a, b, c in zip(x[2:], x[1:], x)]
        return [(max(2, first) + k, sum(v * v for v in y[k:k + block])) for k in range(0, len(y) - block, block)]

    mark_energy = max(e for _, e in marked(r0, r0 + len(template)))
    atom = samples[r0 - PAD:r0 + len(template) + PAD]
    where = []
    for k, e in marked(clock.sample(list_ns) + RATE, len(samples)):
        if e >= 0.25 * mark_energy and plays_in(samples, atom, k - len(atom), k + block):
            where = [p + PAD for p in plays_in(samples, atom, k - len(atom), k + RATE)]
            break
    if not where:
        sys.exit("no key was heard after the word list was clicked")
    w = round(where[0])
    end = w + RATE
    put("wait", f"{(w - r0) / RATE:.2f}")
    put("plays_rec", f"{most_within(where, [1] * len(where), RATE // 20)}")
    put("plays_rec_total", f"{len(where)} in {max(0, where[-1] - w) / RATE * 1000:.0f} ms")
    put("plays_rec_late", f"{sum(1 for p in where if p >= w + quiet_span)}")
    put("peak1", f"{db(loud1):.1f}")
    put("peak_held", f"{db(top(w, end)):.1f}")
    put("peak_diff", f"{db(top(w, end)) - db(loud1):+.1f}")
    last = round(max(p for p in where if p < w + quiet_span))
    if last + body_from < w + quiet_span - RATE // 10:
        put("stack", f"{db(top(last + body_from, w + quiet_span)) - db(quiet1):+.1f}")
    else:
        put("stack", "-")
    clipped = sum(1 for v in samples[w:end] if abs(v) >= FULL_SCALE)
    put("clipped", f"{clipped}")
    put("clipped_ms", f"{clipped / RATE * 1000:.1f}")

    # The keys, on the wall clock: which came before the wait ended.
    w_ns = clock.wall(w)
    with open(typed_path) as f:
        keys = [int(x[1]) for x in (line.split() for line in f) if x[0] == "key"]
    put("keys", f"{sum(1 for t in keys if t < w_ns)} before the wait ended, {sum(1 for t in keys if t >= w_ns)} after")

    # The sound server's new sink inputs: one a play under PulseAudio.
    if events_path != "-":
        with open(events_path) as f:
            news = [int(x[0]) for x in (line.split() for line in f)]
        after = [t for t in news if t >= list_ns + 1_000_000_000]
        put("plays_events", f"{most_within(after, [1] * len(after), 50_000_000)}")
        put("events_after", f"{sum(1 for t in after if t < w_ns + 1_000_000_000)}")
        put("events_during", f"{sum(1 for t in after if t < w_ns - 100_000_000)}")
    print("\n".join(out))


if __name__ == "__main__":
    commands = {"sound": (make_sound, 2), "record": (record, 3), "events": (events, 2), "analyse": (analyse, 6)}
    if len(sys.argv) < 2 or sys.argv[1] not in commands or len(sys.argv) != commands[sys.argv[1]][1] + 2:
        sys.exit(__doc__)
    commands[sys.argv[1]][0](*sys.argv[2:])
