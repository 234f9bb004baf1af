#!/usr/bin/env python3
"""What the speech server really spoke, and when, read from its log (log level 5).

    speech_log.py LOG            every utterance: "START END HOW TEXT" (seconds
                                 since the epoch; HOW is "whole" for one said to
                                 its end, "cut" for one cut short, "dropped"
                                 for one never heard, whose END is "-")
    speech_log.py --follow LOG   the same, one line as each utterance starts
                                 ("start T TEXT") and ends ("end T TEXT"), for
                                 a listener that reacts as it hears

An utterance starts when the audio output reaches its first mark and ends at
its last mark (said whole), or is cut short when the speech is stopped or the
next message is taken first.

The server writes a line's whole seconds and its microseconds from two reads
of the clock: when a second turns between them, the line is stamped one
second early ("...:06 : 000120" for 07.000120). Such a line stands more
than half a second before the latest line seen, and one second later it
would stand with it (its threads may write a line a moment late, but never
half a second): it is set one second later.
"""
import os
import re
import sys
import time

STAMP = re.compile(r"^\[(\w+ \w+ +\d+ \d+:\d+:\d+ \d+) : (\d+)\]")
TAKEN = re.compile(r"MSG before index marking: \|(.*)\|, ssml_mode")
TAG = re.compile(r"<[^>]*>")


def when(line):
    m = STAMP.match(line)
    if not m:
        return None
    return time.mktime(time.strptime(m.group(1), "%a %b %d %H:%M:%S %Y")) + int(m.group(2)) / 1e6


class Clock:
    """Corrects the one-second slips of the log's stamps, line by line."""

    def __init__(self):
        self.last = None

    def correct(self, t):
        if t is None:
            return None
        if self.last is not None and t < self.last - 0.5 and t + 1.0 >= self.last - 0.25:
            t += 1.0
        if self.last is None or t > self.last:
            self.last = t
        return t


class Reader:
    """Turns log lines into utterance events, given to `out(kind, t, text)`."""

    def __init__(self, out):
        self.out = out
        self.text = None      # taken from the queue, to be spoken
        self.started = False
        self.clock = Clock()

    def finish(self, t, whole=False):
        if self.text is not None and self.started:
            self.out("end" if whole else "cut", t, self.text)
        elif self.text is not None:
            self.out("dropped", t, self.text)
        self.text = None
        self.started = False

    def line(self, line):
        t = self.clock.correct(when(line))
        if t is None:
            return
        m = TAKEN.search(line)
        if m:
            self.finish(t)
            # Orca sends SSML with a mark before each word: the words alone.
            self.text = TAG.sub("", m.group(1)).strip()
            return
        if "INDEX MARK: __spd_begin" in line and self.text is not None and not self.started:
            self.started = True
            self.out("start", t, self.text)
        elif "INDEX MARK: __spd_end" in line:
            self.finish(t, whole=True)
        elif "INDEX MARK: __spd_stopped" in line or "Event from output module while speaking: |703" in line:
            self.finish(t)


def main():
    args = sys.argv[1:]
    if args and args[0] == "--follow":
        path = args[1]
        reader = Reader(lambda kind, t, text: print("%s %.3f %s" % ("end" if kind == "cut" else kind, t, text),
                                                    flush=True))
        while True:
            try:
                log = open(path, errors="replace")
                break
            except OSError:
                time.sleep(0.02)
        pending = ""
        parent = os.getppid()
        while True:
            chunk = log.readline()
            if not chunk:
                if os.getppid() != parent:
                    return  # the listener is gone
                time.sleep(0.01)
                continue
            pending += chunk
            if pending.endswith("\n"):
                reader.line(pending)
                pending = ""
    utterances = []
    starts = {}

    def out(kind, t, text):
        if kind == "start":
            starts["now"] = t
        elif kind in ("end", "cut"):
            utterances.append((starts.pop("now"), t, "whole" if kind == "end" else "cut", text))
        else:
            utterances.append((t, None, "dropped", text))

    reader = Reader(out)
    with open(args[0], errors="replace") as log:
        for line in log:
            reader.line(line)
    for start, end, how, text in utterances:
        print("%.3f %s %s %s" % (start, "-" if end is None else "%.3f" % end, how, text))


if __name__ == "__main__":
    main()
