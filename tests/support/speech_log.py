#!/usr/bin/env python3
"""What the speech server really spoke, and when, read from its log (log level 5).

    speech_log.py LOG            every utterance: "START END TEXT" (seconds since
                                 the epoch; END is "-" for one cut off unheard)
    speech_log.py --follow LOG   the same, one line as each utterance starts
                                 ("start T TEXT") and ends ("end T TEXT"), for
                                 a listener that reacts as it hears

An utterance starts when the audio output reaches its first mark and ends at
its last mark, or when the next message is taken or the speech is stopped.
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


class Reader:
    """Turns log lines into utterance events, given to `out(kind, t, text)`."""

    def __init__(self, out):
        self.out = out
        self.text = None      # taken from the queue, to be spoken
        self.started = False

    def finish(self, t):
        if self.text is not None and self.started:
            self.out("end", t, self.text)
        elif self.text is not None:
            self.out("dropped", t, self.text)
        self.text = None
        self.started = False

    def line(self, line):
        t = when(line)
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
        elif "INDEX MARK: __spd_end" in line or "INDEX MARK: __spd_stopped" in line or "Event from output module while speaking: |703" in line:
            self.finish(t)


def main():
    args = sys.argv[1:]
    if args and args[0] == "--follow":
        path = args[1]
        reader = Reader(lambda kind, t, text: print("%s %.3f %s" % (kind, t, text), flush=True))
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
        elif kind == "end":
            utterances.append((starts.pop("now"), t, text))
        else:
            utterances.append((t, None, text))

    reader = Reader(out)
    with open(args[0], errors="replace") as log:
        for line in log:
            reader.line(line)
    for start, end, text in utterances:
        print("%.3f %s %s" % (start, "-" if end is None else "%.3f" % end, text))


if __name__ == "__main__":
    main()
