"""A pupil's journey through the keyboard mode, as heard: keys and what Orca must
say after each. Each step waits for the utterance it expects; a move must be heard
first and within two seconds."""

import re
import time

from desktop import Failure

MOVE_DEADLINE = 2.0     # a cell after an arrow key
ANSWER_DEADLINE = 10.0  # the verdict, grade and question; the information; a level


def said_as(pattern):
    regex = re.compile(pattern)
    return lambda text: regex.search(text) is not None


class Journey:
    def __init__(self, desktop, transcript):
        self.desktop = desktop
        self.speech = desktop.speech
        self.transcript = transcript  # (key, [(seconds after the key, text)])

    def record(self, key, start, said):
        self.transcript.append((key, [(t - start, text) for t, text in said]))

    def start(self, what, pattern, deadline=60):
        """Waits for the first thing the program says, from `start` on."""
        said = self.speech.wait_for(self.started, said_as(pattern), deadline, what)
        self.record("(start)", self.started, said)

    def expect(self, key, pattern, deadline=ANSWER_DEADLINE, first=False, interrupt=False):
        """Presses `key` once the speech is quiet (or at once, to `interrupt` it, as a
        pupil does who has heard enough) and waits for `pattern`; with `first`,
        nothing may be said before it."""
        if not interrupt:
            self.speech.wait_quiet()
        start = self.desktop.key(key)
        said = self.speech.wait_for(start, said_as(pattern), deadline, f"{key}: {pattern}")
        self.record(key, start, said)
        if first and len(said) > 1:
            heard = "; ".join(text for _, text in said)
            raise Failure(f"{key}: said before {pattern!r}: {heard}")
        return said


    def walk_the_first_level(self):
        """The cursor from cell to cell at the first level: each cell alone, at once."""
        for key, cell in [
            ("Right", r"^He, číslo 2, 1\. perioda, 18\. skupina"),
            ("Down", r"^Ne, číslo 10, 2\. perioda, 18\. skupina"),
            ("Left", r"^F, číslo 9, 2\. perioda, 17\. skupina"),
            ("Home", r"^Li, číslo 3, 2\. perioda, 1\. skupina"),
            ("End", r"^Ne, číslo 10, 2\. perioda, 18\. skupina"),
            ("Home", r"^Li, číslo 3"),
            ("Up", H_CELL),
        ]:
            self.expect(key, cell, MOVE_DEADLINE, first=True)


def print_transcript(transcript, title):
    print(f"# {title}: key → what was said (seconds after the key)")
    for key, said in transcript:
        for i, (seconds, text) in enumerate(said):
            print(f"{key if i == 0 else '':>12}  +{seconds:5.2f} s  {text}")
    print(flush=True)


# What the cursor's cells are called, the verdict line, the question.
QUESTION = r"Označte prvek \w+"
VERDICT = r"(Správně|Špatně)\. Hodnocení \w+\. " + QUESTION
H_CELL = r"^H, číslo 1, 1\. perioda, 1\. skupina"
HYDROGEN_INFORMATION = r"Protonové číslo: 1\b"
