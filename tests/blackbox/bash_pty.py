"""An interactive bash in a pseudo-terminal, for what the completion does when Tab is pressed.

bstbench is a shell function there that prints its arguments, so the line that runs after the
Tab shows exactly what the completion made of it.
"""
import os
import pty
import select
import signal
import tempfile
import time

ARGS_MARK = b"ARGS:"


def line_after_tab(typed, rc_lines, env=None, timeout=60):
    """Types `typed`, then Tab, then Enter in an interactive bash whose start-up file is
    `rc_lines` (after a prompt and the bstbench function are set). Returns (arguments, transcript):
    the arguments bstbench ran with, joined by blanks (None when it did not run in time), and
    all that bash wrote, for the failure message."""
    with tempfile.TemporaryDirectory() as home:
        rc_file = os.path.join(home, "bashrc")
        with open(rc_file, "w", encoding="utf-8") as f:
            f.write("PS1='ready> '\n")
            f.write("bstbench() { printf 'ARGS:%s:\\n' \"$*\"; }\n")
            f.write("\n".join(rc_lines) + "\n")
        # A home and readline settings of its own: nothing of the user's changes the keys.
        shell_env = dict(env if env is not None else os.environ, HOME=home, INPUTRC="/dev/null",
                         TERM="dumb")
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(home)
            os.execvpe("bash", ["bash", "--noprofile", "--rcfile", rc_file, "-i"], shell_env)
        transcript = b""
        try:
            deadline = time.monotonic() + timeout
            transcript = _read_until(fd, b"ready> ", transcript, deadline)
            os.write(fd, typed.encode() + b"\t\n")
            transcript = _read_until(fd, b":\r\n", transcript, deadline, after=ARGS_MARK)
            os.write(fd, b"exit\n")
            _read_until(fd, None, b"", deadline)
        finally:
            _end(pid)
            os.close(fd)
    start = transcript.rfind(ARGS_MARK)
    end = transcript.find(b":\r\n", start)
    if start < 0 or end < 0:
        return None, transcript
    return transcript[start + len(ARGS_MARK):end].decode(), transcript


def _read_until(fd, wanted, transcript, deadline, after=None):
    """Reads from `fd` until `wanted` follows `after` (or anywhere without it), the end of the
    output (`wanted` None) or the deadline; returns all that was read."""
    while time.monotonic() < deadline:
        if wanted is not None:
            start = transcript.find(after) if after is not None else 0
            if start >= 0 and transcript.find(wanted, start) >= 0:
                return transcript
        ready, _, _ = select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
        if not ready:
            break
        try:
            chunk = os.read(fd, 4096)
        except OSError:  # the shell has ended
            break
        if not chunk:
            break
        transcript += chunk
    return transcript


def _end(pid):
    """Waits for the shell; one that has not ended within a few seconds is killed."""
    for _ in range(50):
        done, _ = os.waitpid(pid, os.WNOHANG)
        if done:
            return
        time.sleep(0.1)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
