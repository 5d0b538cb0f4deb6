#!/usr/bin/python3
"""The Qt program in the keyboard mode, heard through Orca.
Usage: qt_journey.py PROGRAM [LOG_FOLDER]"""

import re
import sys
import time

from desktop import Desktop
from journey import (HYDROGEN_INFORMATION, MOVE_DEADLINE, QUESTION, VERDICT, Journey,
                     print_transcript)


def main(program, logs=None):
    transcript = []
    try:
        with Desktop(logs) as desktop:
            journey = Journey(desktop, transcript)
            journey.started = time.time()
            desktop.start("program", [program, "--keyboard"])
            journey.start("the first question", QUESTION)
            desktop.wait_active("Periodická tabulka")

            journey.walk_the_first_level()

            # The information, by either key; at this level a new question follows it.
            journey.expect("Menu", r"H - vodík")
            journey.speech.wait_for(time.time() - 5, lambda text: re.search(HYDROGEN_INFORMATION, text), 10,
                                    "the information's text")
            journey.expect("Escape", QUESTION, interrupt=True)
            journey.expect("shift+F10", HYDROGEN_INFORMATION)
            journey.expect("Escape", QUESTION, interrupt=True)

            journey.expect("Return", VERDICT)

            # The next level by Ctrl+Tab, and its cells, which show no symbol.
            journey.expect("ctrl+Tab", r"Úroveň 2: Začátečník\. " + QUESTION)
            journey.expect("Right", r"^číslo 2, 1\. perioda, 18\. skupina", MOVE_DEADLINE, first=True)

            # The tab strip, a level by its arrow keys, and the buttons by name.
            journey.expect("Tab", r"Začátečník záložka")
            journey.expect("Right", r"Úroveň 3: Pokročilý\. " + QUESTION)
            journey.expect("Tab", r"Zevrubná|Stručná")
            journey.expect("Tab", r"^Další tlačítko")
            journey.expect("Tab", r"^Véén! tlačítko")
            journey.expect("Tab", r"^1\. perioda, 18\. skupina")
    finally:
        print_transcript(transcript, "Qt, --keyboard")


if __name__ == "__main__":
    main(*sys.argv[1:])
