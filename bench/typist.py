#!/usr/bin/env python3
"""Types on $DISPLAY at a steady rate, counts the keys the X server really received, and the
sounds a recording of the typing holds.

  typist.py type LOG LETTERS RATE SECONDS
      Presses (and 40 ms later releases) the letters of LETTERS in turn, RATE keys a second on a
      fixed schedule, for SECONDS, into whatever window has the focus. Meanwhile the X server's
      RECORD extension reports every key press it takes in; LOG gets "sent N" and one line
      "key NS" per press received, NS on the wall clock (date +%s%N), so that a script can count
      the keys of any stretch of the typing.
  typist.py keys LOG FROM_NS TO_NS
      The number of keys received in that stretch.
  typist.py heard LOG RECORDING EPOCH_NS
      "KEYS SOUNDS": the keys received, and the sounds that began in RECORDING (raw s16le mono
      44100 Hz, its first sample at EPOCH_NS on the wall clock) from the first key to 300 ms
      after the last. A sound begins where the recording passes -40 dBFS after 20 ms below it:
      the game's 45 ms key sound at 10 keys a second leaves 55 ms between two. Sounds that
      overlap count as one, as do those of keys a late program answers all at once.

The key events are XTest's, as xdotool's are, but timed here: `xdotool type --delay D` sends
keys about twice as fast as D asks for.
"""
import array
import ctypes
import os
import sys
import time

KEY_PRESS = 2
HOLD_NS = 40_000_000
RECORD_FROM_SERVER = 0
RECORD_ALL_CLIENTS = 3


class Range8(ctypes.Structure):
    _fields_ = [("first", ctypes.c_ubyte), ("last", ctypes.c_ubyte)]


class Range16(ctypes.Structure):
    _fields_ = [("first", ctypes.c_ushort), ("last", ctypes.c_ushort)]


class ExtRange(ctypes.Structure):
    _fields_ = [("ext_major", Range8), ("ext_minor", Range16)]


class RecordRange(ctypes.Structure):
    _fields_ = [("core_requests", Range8), ("core_replies", Range8), ("ext_requests", ExtRange),
                ("ext_replies", ExtRange), ("delivered_events", Range8), ("device_events", Range8),
                ("errors", Range8), ("client_started", ctypes.c_int), ("client_died", ctypes.c_int)]


class InterceptData(ctypes.Structure):
    _fields_ = [("id_base", ctypes.c_ulong), ("server_time", ctypes.c_ulong), ("client_seq", ctypes.c_ulong),
                ("category", ctypes.c_int), ("client_swapped", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_ubyte)), ("data_len", ctypes.c_ulong)]


INTERCEPT = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.POINTER(InterceptData))


def type_keys(log_path, letters, rate, seconds):
    rate, seconds = float(rate), float(seconds)
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    xtst.XRecordAllocRange.restype = ctypes.POINTER(RecordRange)
    xtst.XRecordCreateContext.restype = ctypes.c_ulong
    xtst.XRecordCreateContext.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.POINTER(ctypes.c_ulong), ctypes.c_int,
                                          ctypes.POINTER(ctypes.POINTER(RecordRange)), ctypes.c_int]
    xtst.XRecordEnableContextAsync.argtypes = [ctypes.c_void_p, ctypes.c_ulong, INTERCEPT, ctypes.c_void_p]
    xtst.XRecordProcessReplies.argtypes = [ctypes.c_void_p]
    xtst.XRecordDisableContext.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xtst.XRecordFreeContext.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xtst.XRecordFreeData.argtypes = [ctypes.POINTER(InterceptData)]

    # Two connections: RECORD's data comes on one of its own.
    control = x11.XOpenDisplay(None)
    data = x11.XOpenDisplay(None)
    if not control or not data:
        sys.exit("cannot open the display " + os.environ.get("DISPLAY", ""))
    codes = [x11.XKeysymToKeycode(control, x11.XStringToKeysym(c.encode())) for c in letters]
    if not letters or 0 in codes:
        sys.exit("no key for every letter of " + repr(letters))

    # The X server's times are on CLOCK_MONOTONIC, in ms; the log's on the wall clock.
    wall_minus_mono = time.time_ns() - time.monotonic_ns()
    received = []

    def on_record(_closure, datum):
        d = datum.contents
        if d.category == RECORD_FROM_SERVER and d.data_len >= 2 and d.data[0] == KEY_PRESS:
            # The event's own time: 32 bits of ms, put back on the full clock.
            stamp = int.from_bytes(bytes(d.data[4:8]), "little")
            now_ms = time.monotonic_ns() // 1_000_000
            received.append((now_ms - ((now_ms - stamp) % (1 << 32))) * 1_000_000 + wall_minus_mono)
        xtst.XRecordFreeData(datum)

    callback = INTERCEPT(on_record)
    r = xtst.XRecordAllocRange()
    r.contents.device_events.first = KEY_PRESS
    r.contents.device_events.last = KEY_PRESS
    clients = ctypes.c_ulong(RECORD_ALL_CLIENTS)
    context = xtst.XRecordCreateContext(control, 0, ctypes.byref(clients), 1, ctypes.byref(r), 1)
    x11.XSync(control, 0)
    if not context or not xtst.XRecordEnableContextAsync(data, context, callback, None):
        sys.exit("the X server does not record key events (no RECORD extension)")

    period = int(1e9 / rate)
    start = time.monotonic_ns() + 50_000_000
    count = int(seconds * rate)
    sent = 0
    pending = []  # (release time, keycode)

    def until(deadline):
        while True:
            xtst.XRecordProcessReplies(data)
            while pending and pending[0][0] <= time.monotonic_ns():
                xtst.XTestFakeKeyEvent(control, pending.pop(0)[1], 0, 0)
                x11.XFlush(control)
            left = deadline - time.monotonic_ns()
            if left <= 0:
                return
            time.sleep(min(left, 5_000_000) / 1e9)

    for i in range(count):
        at = start + i * period
        until(at)
        code = codes[i % len(codes)]
        xtst.XTestFakeKeyEvent(control, code, 1, 0)
        x11.XFlush(control)
        pending.append((at + HOLD_NS, code))
        sent += 1
    until(start + count * period)
    until(time.monotonic_ns() + 200_000_000)  # the last presses' records
    xtst.XRecordDisableContext(control, context)
    x11.XSync(control, 0)
    xtst.XRecordProcessReplies(data)
    xtst.XRecordFreeContext(control, context)
    x11.XSync(control, 0)
    with open(log_path, "w") as log:
        log.write(f"sent {sent}\n")
        for t in received:
            log.write(f"key {t}\n")


def received(log_path):
    with open(log_path) as log:
        return [int(f[1]) for f in (line.split() for line in log) if f[0] == "key"]


def keys(log_path, from_ns, to_ns):
    print(sum(1 for t in received(log_path) if int(from_ns) <= t < int(to_ns)))


RATE = 44100
THRESHOLD = round(32768 * 10 ** (-40 / 20))
QUIET = RATE // 50


def heard(log_path, recording, epoch_ns):
    times = received(log_path)
    samples = array.array("h")
    with open(recording, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) // 2 * 2])
    sounds = 0
    if times:
        first = max(0, (min(times) - 50_000_000 - int(epoch_ns)) * RATE // 1_000_000_000)
        last = min(len(samples), (max(times) + 300_000_000 - int(epoch_ns)) * RATE // 1_000_000_000)
        quiet = 0  # a sound under way 50 ms before the first key is not the typing's
        for v in samples[first:last]:
            if -THRESHOLD < v < THRESHOLD:
                quiet += 1
            else:
                if quiet >= QUIET:
                    sounds += 1
                quiet = 0
    print(len(times), sounds)


if __name__ == "__main__":
    commands = {"type": (type_keys, 4), "keys": (keys, 3), "heard": (heard, 3)}
    if len(sys.argv) < 2 or sys.argv[1] not in commands or len(sys.argv) != commands[sys.argv[1]][1] + 2:
        sys.exit(__doc__)
    commands[sys.argv[1]][0](*sys.argv[2:])
