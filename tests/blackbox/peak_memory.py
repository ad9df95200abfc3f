"""Runs the program and tells its peak resident memory.

A child's peak as the system reports it starts from the memory of the process that started
it: a test holding a big input would see its own size. So a small Python process starts the
program and reports the peak of that child alone."""
import os
import subprocess
import sys
import tempfile

_STARTER = r"""
import os, sys
pid = os.fork()
if pid == 0:
    try:
        os.execv(sys.argv[2], sys.argv[2:])
    finally:
        os._exit(127)
_, status, usage = os.wait4(pid, 0)
with open(sys.argv[1], "w") as f:
    f.write(str(usage.ru_maxrss))
code = os.waitstatus_to_exitcode(status)
os._exit(code if code >= 0 else 128 - code)
"""


class measured_process:
    """Like subprocess.Popen(command, **options); after wait(), `peak_kb` holds the peak
    resident memory of the program in kilobytes."""

    def __init__(self, command, **options):
        handle, self._peak_path = tempfile.mkstemp(prefix="peak-")
        os.close(handle)
        self.process = subprocess.Popen([sys.executable, "-c", _STARTER, self._peak_path] +
                                        list(command), **options)
        self.peak_kb = None

    def wait(self, timeout=None):
        code = self.process.wait(timeout=timeout)
        with open(self._peak_path) as f:
            self.peak_kb = int(f.read() or 0)
        os.unlink(self._peak_path)
        return code
