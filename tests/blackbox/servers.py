"""The servers that black-box tests start around the program: a tmux server with one pane and
a virtual X display. Each has a name no other server can have (a private folder made for it),
lives until the test closes it, is waited for until it has ended, and a failing tool is
reported with its own message."""
import os
import select
import shlex
import shutil
import struct
import subprocess
import tempfile
import time
import unittest

PROGRAM = os.path.abspath(os.environ.get("BSTBENCH", "bstbench"))


def needs(tool):
    """A skip when `tool` is not installed."""
    if shutil.which(tool) is None:
        raise unittest.SkipTest(f"{tool} is not installed (scripts/install-deps installs it)")


def run_tool(command, timeout=30, **options):
    """Runs `command` and returns its standard output; a failure raises an AssertionError
    that shows the command, its exit status and what it wrote."""
    done = subprocess.run(command, capture_output=True, timeout=timeout, **options)
    if done.returncode != 0:
        raise AssertionError(
            f"{shlex.join(command)} failed with exit status {done.returncode}: "
            f"{done.stderr.decode(errors='replace').strip()!r} "
            f"(standard output {done.stdout.decode(errors='replace').strip()!r})")
    return done.stdout


# The server outlives its pane: it ends only when the test closes it, so that a program that
# ended early (or a shell that read a stray Enter) leaves a pane that can still be read, not a
# "no server running" for every command that follows. The pane stays too after its shell has
# ended, showing what it last showed.
TMUX_SETTINGS = "set-option -s exit-empty off\nset-option -g remain-on-exit on\n"


class tmux_pane:
    """A shell script run in the one pane of a tmux server of its own, whose socket lies in a
    folder made for it alone. Around the program the script records the terminal settings
    and writes a line before and one after it; then it waits for a last line, so that the
    pane stays to be looked at. Closing ends the server and waits until it is gone."""

    def __init__(self, test, command, env, files, size=(80, 24)):
        self.columns, self.rows = size
        self.folder = tempfile.TemporaryDirectory(prefix="bstbench-pane-")
        self.dir = self.folder.name
        # The socket's own folder, apart from the script's files: a name no other server has.
        self.socket_folder = tempfile.mkdtemp(prefix="bstbench-tmux-")
        self.socket = os.path.join(self.socket_folder, "socket")
        # The settings are read as the server starts, before the pane's command runs: there
        # is no moment at which the command could end under the default settings.
        self.settings = os.path.join(self.socket_folder, "tmux.conf")
        with open(self.settings, "w") as f:
            f.write(TMUX_SETTINGS)
        self.server = None
        self.closed = False
        # Cleaned up also when the server does not start.
        test.addCleanup(self.close)
        for name, data in files.items():
            with open(os.path.join(self.dir, name), "wb") as f:
                f.write(data)
        exports = "".join(f"export {name}={shlex.quote(value)}\n" for name, value in env.items())
        script = os.path.join(self.dir, "pane.sh")
        with open(script, "w") as f:
            f.write(exports +
                    "stty -g > before\n"
                    "printf 'before-line\\n'\n" +
                    shlex.join(command) + "\n"
                    "echo $? > code\n"
                    "stty -g > after\n"
                    "printf 'after-line\\n'\n"
                    "read last\n")
        # A clean environment: only the pane's own terminal description counts, not hints
        # about the terminal that runs the tests.
        clean = ["env", "-i", "PATH=" + os.environ.get("PATH", "/usr/bin:/bin"), "TERM=screen"]
        self.tmux("new-session", "-d", "-s", "picture", "-x", str(self.columns),
                  "-y", str(self.rows), "-c", self.dir, shlex.join(clean + ["sh", script]))
        # A descriptor of the server process itself: waiting on it at the end cannot mistake
        # another process that later got the same number for the server.
        self.server = os.pidfd_open(int(self.tmux("display-message", "-p", "#{pid}").strip()))

    def tmux(self, *args):
        return run_tool(["tmux", "-S", self.socket, "-f", self.settings, *args]).decode()

    def state(self, name):
        return self.tmux("display-message", "-p", "-t", "picture", "#{" + name + "}").strip()

    def picture_shown(self):
        """True once a whole picture stands on the alternate screen: the screen drivers hide
        the cursor while they draw and show it again as the last thing, so both states,
        read at one moment, say that no picture is half drawn."""
        both = self.tmux("display-message", "-p", "-t", "picture", "#{alternate_on}#{cursor_flag}")
        return both.strip() == "11"

    def lines(self):
        return self.tmux("capture-pane", "-p", "-t", "picture").split("\n")[:self.rows]

    def resize(self, columns, rows):
        self.tmux("resize-window", "-t", "picture", "-x", str(columns), "-y", str(rows))
        self.columns, self.rows = columns, rows

    def keys(self, *keys):
        self.tmux("send-keys", "-t", "picture", *keys)

    def file(self, name):
        with open(os.path.join(self.dir, name), "rb") as f:
            return f.read()

    def wait(self, condition, what, timeout=60):
        # Long enough for a sanitizer build on a machine that is busy with other tests: only a
        # failing test waits that long.
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                raise AssertionError(f"{what} never came; {self.describe()}")
            time.sleep(0.1)

    def describe(self):
        """What the pane shows and how far the script got, for a failure's message."""
        ended = ", the program has ended" if os.path.exists(os.path.join(self.dir, "code")) else ""
        try:
            shown = self.lines()
        except AssertionError as problem:
            shown = f"not readable ({problem})"
        return f"pane{ended}: {shown}"

    def wait_for_exit(self):
        self.wait(lambda: os.path.exists(os.path.join(self.dir, "after")), "the program's end")
        self.wait(lambda: "after-line" in self.lines(), "the line after the program")
        return int(self.file("code"))

    def close(self):
        """Ends the server and waits until it has gone; a second close does nothing."""
        if self.closed:
            return
        self.closed = True
        try:
            # kill-server returns before the server has gone: wait for that too.
            subprocess.run(["tmux", "-S", self.socket, "kill-server"], capture_output=True,
                           timeout=30)
            if self.server is not None:
                if not select.select([self.server], [], [], 30)[0]:
                    raise AssertionError("the tmux server did not end")
        finally:
            if self.server is not None:
                os.close(self.server)
            shutil.rmtree(self.socket_folder, ignore_errors=True)
            self.folder.cleanup()


def read_xwd(data):
    """The pixels of an X window dump in true colour, as rows of (r, g, b) tuples."""
    fields = struct.unpack(">25I", data[:100])
    header_size, version, image_format = fields[0:3]
    width, height, byte_order = fields[4], fields[5], fields[7]
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    masks, colour_entries = fields[14:17], fields[19]
    assert version == 7 and image_format == 2, "not a Z-format window dump"
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    scales = [255 // (mask >> shift) for mask, shift in zip(masks, shifts)]
    start = header_size + 12 * colour_entries
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + (y + 1) * bytes_per_line]
        if order == "little" and masks == (0xFF0000, 0xFF00, 0xFF) and step in (3, 4):
            # The usual layout, blue, green, red in that order: read by slices.
            end = width * step
            rows.append(list(zip(line[2:end:step], line[1:end:step], line[0:end:step])))
            continue
        row = []
        for x in range(width):
            value = int.from_bytes(line[x * step:(x + 1) * step], order)
            row.append(tuple(((value & m) >> s) * k for m, s, k in zip(masks, shifts, scales)))
        rows.append(row)
    return rows


class virtual_display:
    """An X server of 640 by 480 pixels with a black background, on a display number that it
    chooses itself among the free ones. A window centred on it covers it exactly, so a
    screenshot of the whole screen is the window. A server that does not start fails with
    what it wrote; closing waits until it has ended."""

    def __init__(self):
        self.log = tempfile.TemporaryFile()
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "640x480x24", "-br",
             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stdin=subprocess.DEVNULL,
            stdout=self.log, stderr=self.log)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as chosen:
            while not number.endswith(b"\n"):
                more = chosen.read(1)
                if not more:
                    break
                number += more
        if not number.strip():
            self.close()
            raise AssertionError(f"Xvfb did not start: {self.messages()!r}")
        self.name = ":" + number.decode().strip()

    def messages(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace").strip()

    def screenshot(self):
        """The pixels of the whole screen, as rows of (r, g, b) tuples."""
        return read_xwd(run_tool(["xwd", "-root", "-silent", "-display", self.name]))

    def settled_screenshot(self, timeout=60):
        """The screen once two screenshots in a row agree: a picture that is still being
        copied to the screen is not caught half drawn, however slow the machine is."""
        deadline = time.monotonic() + timeout
        shot = self.screenshot()
        while True:
            time.sleep(0.05)
            again = self.screenshot()
            if again == shot:
                return shot
            if time.monotonic() > deadline:
                raise AssertionError("the screen never stopped changing")
            shot = again

    def close(self):
        if self.server.poll() is None:
            self.server.terminate()
        try:
            self.server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()
        self.log.close()
