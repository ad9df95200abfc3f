"""The program on a pseudo-terminal of its own: keys typed only once it reads them in raw
mode, the screen's bytes read until something shows, and the terminal's settings at the end."""
import fcntl
import os
import select
import struct
import subprocess
import termios
import time

from program_runs import PROGRAM


class terminal_session:
    """The program on a pseudo-terminal, with keys to type and the screen's bytes to read."""

    def __init__(self, args=(), stdout=None, graphics="none", read_only_input=False,
                 extra_env=None):
        """`stdout`, when given, is a file that takes standard output in place of the
        terminal; `read_only_input` gives the program the terminal opened for reading only
        as standard input; `extra_env` holds more environment variables."""
        self.master, self.slave = os.openpty()
        # Show the bytes as the program writes them: no CR added in front of each LF.
        settings = termios.tcgetattr(self.slave)
        settings[1] &= ~termios.ONLCR
        termios.tcsetattr(self.slave, termios.TCSANOW, settings)
        self.settings_before = termios.tcgetattr(self.slave)
        env = dict(os.environ, BSTBENCH_GRAPHICS=graphics, TERM="xterm", LANG="C.UTF-8")
        env.pop("LC_ALL", None)
        env.pop("LC_CTYPE", None)
        env.pop("BSTBENCH_ASK_AGAIN", None)
        env.update(extra_env or {})
        # A process group of its own whose parent is in another group of the same session:
        # such a group is never orphaned, so a stop signal stops it wherever the tests run.
        stdin = self.slave
        if read_only_input:
            stdin = os.open(os.ttyname(self.slave), os.O_RDONLY | os.O_NOCTTY)
        self.process = subprocess.Popen([PROGRAM, *args], stdin=stdin,
                                        stdout=self.slave if stdout is None else stdout,
                                        stderr=self.slave, env=env, close_fds=True,
                                        process_group=0)
        if stdin != self.slave:
            os.close(stdin)
        self.screen = b""

    def read_until(self, wanted, timeout=30.0):
        deadline = time.monotonic() + timeout
        while wanted not in self.screen:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"{wanted!r} never came; screen: {self.screen!r}")
            ready, _, _ = select.select([self.master], [], [], left)
            if ready:
                try:
                    self.screen += os.read(self.master, 4096)
                except OSError:
                    break
        return self.screen

    def read_until_after(self, start, wanted, timeout=30.0):
        """Reads until `wanted` shows behind the first `start` bytes of the screen; returns
        where it ends."""
        deadline = time.monotonic() + timeout
        while wanted not in self.screen[start:]:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"{wanted!r} never came; screen: {self.screen[start:]!r}")
            if select.select([self.master], [], [], left)[0]:
                try:
                    self.screen += os.read(self.master, 4096)
                except OSError:
                    break
        return self.screen.index(wanted, start) + len(wanted)

    def type(self, keys, timeout=30.0):
        # Keys typed before the program has taken the terminal into raw mode would be echoed
        # and edited by the terminal itself, as they would for a person typing ahead.
        self.wait_for_raw_mode(timeout)
        os.write(self.master, keys)

    def wait_for_raw_mode(self, timeout=30.0):
        """Waits until the program has taken the terminal into raw mode (or has ended, or the
        time is up: what follows then shows what went wrong)."""
        deadline = time.monotonic() + timeout
        while termios.tcgetattr(self.slave)[3] & termios.ICANON:
            if time.monotonic() > deadline or self.process.poll() is not None:
                break
            time.sleep(0.005)

    def wait_until_read(self, timeout=30.0):
        """Waits until the program has read every key typed so far, so that the next keys
        typed reach it in a read of their own, however busy the machine is."""
        deadline = time.monotonic() + timeout
        while struct.unpack("i", fcntl.ioctl(self.slave, termios.FIONREAD, b"\0" * 4))[0]:
            if time.monotonic() > deadline:
                raise AssertionError(f"the keys typed were never read; screen: {self.screen!r}")
            if self.process.poll() is not None:
                break
            time.sleep(0.005)

    def finish(self, timeout=30.0):
        code = self.process.wait(timeout=timeout)
        try:
            while select.select([self.master], [], [], 0.2)[0]:
                self.screen += os.read(self.master, 4096)
        except OSError:
            pass
        settings_after = termios.tcgetattr(self.slave)
        os.close(self.master)
        os.close(self.slave)
        return code, settings_after
