#!/usr/bin/python3
"""The web page in the keyboard mode (?klavesnice) in Chromium, heard through Orca.
Usage: web_journey.py SITE_FOLDER CHROMIUM [LOG_FOLDER]"""

import functools
import http.server
import os
import sys
import threading
import time

from desktop import Desktop, Failure
from journey import HYDROGEN_INFORMATION, QUESTION, Journey, print_transcript


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".mjs": "text/javascript; charset=utf-8",
        ".css": "text/css; charset=utf-8",
        ".wasm": "application/wasm",
        ".png": "image/png",
        ".webmanifest": "application/manifest+json",
        ".INI": "text/plain; charset=windows-1250",
    }

    def log_message(self, *args):
        pass


def serve(folder):
    """The site on a free port of localhost, until the program ends."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return f"http://127.0.0.1:{server.server_address[1]}/"


def main(site, chromium, logs=None):
    transcript = []
    url = serve(site) + "index.html?klavesnice"
    try:
        with Desktop(logs) as desktop:
            journey = Journey(desktop, transcript)
            journey.started = time.time()
            # Chromium's sandbox does not start for root, which CI is; a pupil keeps it.
            root = ["--no-sandbox"] if hasattr(os, "geteuid") and os.geteuid() == 0 else []
            desktop.start("chromium", [
                chromium, *root, "--no-first-run", "--no-default-browser-check",
                "--force-renderer-accessibility", "--password-store=basic", "--disable-gpu", "--lang=cs",
                "--disable-features=Translate",
                f"--user-data-dir={desktop.home / 'chromium'}", "--start-maximized", url])
            journey.start("the first question", QUESTION, deadline=90)
            desktop.wait_active("Periodická tabulka")
            # The page is not read aloud from its top on to its own controls.
            read = [text for _, text in transcript[-1][1] if "Vlastní datový soubor" in text]
            if read:
                raise Failure(f"the page was read aloud at the start: {read}")

            journey.walk_the_first_level()

            # The information is read as it opens.
            journey.expect("Menu", HYDROGEN_INFORMATION)
    finally:
        print_transcript(transcript, "web, ?klavesnice")


if __name__ == "__main__":
    main(*sys.argv[1:])
