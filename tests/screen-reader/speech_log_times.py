#!/usr/bin/env python3
"""The speech server's log read as the ear tests read it: the times each
utterance started and ended, and whether it was said whole, with the stamps
that slipped one second early set right and those merely late left as they
are."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import speech_log  # noqa: E402

DAY = "Mon Dec 14 23:26:%02d 2026"


def stamp(second, micro):
    return "[%s : %06d] " % (DAY % second, micro)


def utterances(lines):
    """(kind, seconds after 23:26:00, text) for each event of the lines."""
    base = speech_log.when(stamp(0, 0))
    events = []
    reader = speech_log.Reader(lambda kind, t, text: events.append((kind, round(t - base, 6), text)))
    for line in lines:
        reader.line(line + "\n")
    return events


def spoken(second, micro, text):
    return [stamp(second, micro) + "MSG before index marking: |<speak>%s</speak>|, ssml_mode: 1" % text]


def mark(second, micro, which):
    return [stamp(second, micro) + "INDEX MARK: __spd_%s" % which]


class SpeechLogTimes(unittest.TestCase):
    CASES = [
        # name, lines, the events expected
        ("a start stamped one second early as its second turns",
         spoken(6, 900000, "Eccolo, atomo") + mark(6, 0, "begin") + mark(7, 300000, "end"),
         [("start", 7.0, "Eccolo, atomo"), ("end", 7.3, "Eccolo, atomo")]),
        ("an end stamped one second early",
         spoken(6, 900000, "Trovato!") + mark(6, 950000, "begin") + mark(6, 1000, "stopped"),
         [("start", 6.95, "Trovato!"), ("cut", 7.001, "Trovato!")]),
        ("a slip after a slip, both set right",
         spoken(9, 950000, "domino") + mark(9, 500, "begin") + mark(9, 800, "end"),
         [("start", 10.0005, "domino"), ("end", 10.0008, "domino")]),
        ("a line written a moment late is not a slip",
         spoken(6, 500000, "aereo") + mark(6, 480000, "begin") + mark(6, 900000, "end"),
         [("start", 6.48, "aereo"), ("end", 6.9, "aereo")]),
        ("a long silence in the log is no slip either",
         spoken(6, 500000, "atomo") + mark(6, 600000, "begin") + mark(6, 700000, "end") +
         spoken(9, 100, "orologio") + mark(9, 200000, "begin") + mark(9, 600000, "end"),
         [("start", 6.6, "atomo"), ("end", 6.7, "atomo"), ("start", 9.2, "orologio"), ("end", 9.6, "orologio")]),
    ]

    def test_times(self):
        self.check(self.CASES)

    WHOLE_OR_CUT = [
        ("said to its end", spoken(6, 0, "atomo") + mark(6, 100000, "begin") + mark(6, 800000, "end"),
         [("start", 6.1, "atomo"), ("end", 6.8, "atomo")]),
        ("stopped", spoken(6, 0, "atomo") + mark(6, 100000, "begin") + mark(6, 300000, "stopped"),
         [("start", 6.1, "atomo"), ("cut", 6.3, "atomo")]),
        ("the next one taken before its end",
         spoken(6, 0, "Trovato!") + mark(6, 100000, "begin") + spoken(6, 400000, "domino") +
         mark(6, 450000, "begin") + mark(6, 900000, "end"),
         [("start", 6.1, "Trovato!"), ("cut", 6.4, "Trovato!"), ("start", 6.45, "domino"), ("end", 6.9, "domino")]),
    ]

    def test_whole_or_cut(self):
        self.check(self.WHOLE_OR_CUT)

    def check(self, cases):
        for name, lines, expected in cases:
            with self.subTest(name):
                got = [e for e in utterances(lines) if e[0] != "dropped"]
                self.assertEqual(got, expected)


if __name__ == "__main__":
    unittest.main()
