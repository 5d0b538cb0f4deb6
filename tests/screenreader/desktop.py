"""A desktop of its own for a screen reader to listen on: Xvfb, a session bus, the
accessibility bus, openbox, speech-dispatcher whose only output module writes each
utterance to a log (and takes as long as espeak-ng would to say it), and Orca,
all in Czech, in a temporary home. Only the processes started here are stopped,
each with its process group."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent

SPEECHD_CONF = """\
CommunicationMethod "unix_socket"
SocketPath "default"
LogLevel 3
LogDir "{home}/speechd-log"
DefaultLanguage "cs"
DefaultModule logger
AudioOutputMethod "libao"
AddModule "logger" "sd_generic" "{home}/logger.conf"
"""

# Whole utterances, as Orca sends them: split at "~" (which no text holds) rather than
# at full stops.
LOGGER_CONF = """\
Debug 0
GenericExecuteSynth "printf %s \\'$DATA\\' | {speak} {log}"
GenericMaxChunkLength 100000
GenericDelimiters "~"
GenericPunctNone ""
GenericPunctSome ""
GenericPunctMost ""
GenericPunctAll ""
GenericLanguage "cs" "cs" "utf-8"
GenericLanguage "en" "cs" "utf-8"
AddVoice "cs" "MALE1" "cs"
"""


class Failure(AssertionError):
    pass


class Speech:
    """What has been said: the log's lines as (time, text)."""

    def __init__(self, path):
        self.path = path

    def lines(self):
        try:
            raw = self.path.read_text(encoding="utf-8", errors="replace")
        except FileNotFoundError:
            return []
        said = []
        for line in raw.splitlines():
            stamp, what, text = (line.split(" ", 2) + [""])[:3]
            if what == "START":
                said.append((float(stamp), text.strip()))
        return said

    def wait_quiet(self, deadline=30, settle=0.7):
        """Waits until the last utterance has been said to its end and nothing
        queued behind it has started for `settle` seconds."""
        end = time.time() + deadline
        while True:
            try:
                last = self.path.read_text(encoding="utf-8", errors="replace").splitlines()[-1]
            except (FileNotFoundError, IndexError):
                last = ""
            stamp, _, what = last.partition(" ")
            if what == "END" and time.time() > float(stamp) + settle:
                return
            if time.time() > end:
                raise Failure(f"still speaking after {deadline} s: {last}")
            time.sleep(0.05)

    def since(self, start):
        return [(t, text) for t, text in self.lines() if t >= start]

    def wait_for(self, start, wanted, deadline, what):
        """The first utterance after `start` for which wanted(text) holds, within
        `deadline` seconds of `start`; all utterances after `start` up to it."""
        while True:
            said = self.since(start)
            for i, (t, text) in enumerate(said):
                if wanted(text):
                    return said[: i + 1]
            if time.time() > start + deadline:
                heard = "\n".join(f"  +{t - start:.2f} s {text}" for t, text in said)
                raise Failure(f"not said within {deadline} s: {what}; said:\n{heard}")
            time.sleep(0.05)


class Desktop:
    def __init__(self, logs=None):
        self.logs = logs  # where the logs are kept when the desktop closes
        self.home = Path(tempfile.mkdtemp(prefix="peri-screenreader-"))
        self.processes = []
        self.speech = Speech(self.home / "said.log")
        self.env = {
            key: value
            for key, value in os.environ.items()
            if key
            not in {
                "DISPLAY",
                "WAYLAND_DISPLAY",
                "DBUS_SESSION_BUS_ADDRESS",
                "AT_SPI_BUS_ADDRESS",
                "QT_QPA_PLATFORM",
                "LANGUAGE",
                "LC_ALL",
                "SESSION_MANAGER",
            }
            and not key.startswith("XDG_")
        }
        run = self.home / "run"
        run.mkdir(mode=0o700)
        self.env.update(
            HOME=str(self.home),
            XDG_RUNTIME_DIR=str(run),
            XDG_CONFIG_HOME=str(self.home / ".config"),
            XDG_DATA_HOME=str(self.home / ".local/share"),
            XDG_CACHE_HOME=str(self.home / ".cache"),
            LOCPATH=str(self.home / "locale"),
            LANG="cs_CZ.UTF-8",
            LC_ALL="cs_CZ.UTF-8",
            LANGUAGE="cs",
            GTK_MODULES="gail:atk-bridge",
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
            QT_QPA_PLATFORM="xcb",
            NO_AT_BRIDGE="0",
        )

    def start(self, name, argv, **kwargs):
        log = open(self.home / f"{name}.out", "wb")
        process = subprocess.Popen(
            argv, env=self.env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True, **kwargs
        )
        self.processes.append((name, process))
        return process

    def __enter__(self):
        try:
            self._start_all()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start_all(self):
        # Czech for the program and for Orca, without touching the system's locales.
        (self.home / "locale").mkdir()
        subprocess.run(
            ["localedef", "-i", "cs_CZ", "-f", "UTF-8", str(self.home / "locale/cs_CZ.UTF-8")],
            check=True,
            env={"PATH": os.environ["PATH"]},
            stdout=subprocess.DEVNULL,
        )

        read, write = os.pipe()
        self.start("xvfb", ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                   pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as display:
            self.env["DISPLAY"] = ":" + display.readline().strip()

        read, write = os.pipe()
        self.start("dbus", ["dbus-daemon", "--session", "--nofork", f"--print-address={write}"], pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as address:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = address.readline().strip()

        self.start("at-spi", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self.start("openbox", ["openbox", "--sm-disable"])

        config = self.home / ".config/speech-dispatcher"
        config.mkdir(parents=True)
        (self.home / "speechd-log").mkdir()
        # The module plays nothing; libao's null output lets it start without a sound card.
        (self.home / ".libao").write_text("default_driver=null\n")
        (config / "speechd.conf").write_text(SPEECHD_CONF.format(home=self.home))
        (self.home / "logger.conf").write_text(
            LOGGER_CONF.format(speak=HERE / "speak.sh", log=self.speech.path)
        )
        self.start("speech-dispatcher", ["speech-dispatcher", "-s", "-t", "0", "-C", str(config)])
        self._wait(lambda: (self.home / "run/speech-dispatcher/speechd.sock").exists(), 20, "speech-dispatcher")

        start = time.time()
        self.start("orca", ["orca", "--replace", f"--debug-file={self.home / 'orca-debug.log'}"])
        self.speech.wait_for(start, lambda text: True, 60, "Orca's greeting")

    def _wait(self, ready, deadline, what):
        end = time.time() + deadline
        while not ready():
            if time.time() > end:
                raise Failure(f"{what} did not start")
            time.sleep(0.05)

    def keep_logs(self, folder):
        """Copies what was said and the debug logs to `folder` for a failure's reader."""
        folder = Path(folder)
        folder.mkdir(parents=True, exist_ok=True)
        for name in ["said.log", "orca-debug.log", *(f"{n}.out" for n, _ in self.processes)]:
            if (self.home / name).exists():
                shutil.copy(self.home / name, folder / name)

    def __exit__(self, *exc):
        if self.logs is not None:
            self.keep_logs(self.logs)
        for _, process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for _, process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        shutil.rmtree(self.home, ignore_errors=True)
        return False

    def key(self, *keys):
        """Presses keys as a keyboard would, to the focused window; the time just before."""
        start = time.time()
        subprocess.run(["xdotool", "key", "--delay", "50", *keys], env=self.env, check=True)
        return start
