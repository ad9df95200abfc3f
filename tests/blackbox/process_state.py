"""What a process started by a test is doing, read from /proc: a test that must act while the
program waits (for a pipe, a terminal or a named pipe's other end) waits for that, instead of
sleeping for a time that a slow build on a busy machine may overrun."""
import os
import time

# The numbers of the system calls a program waits in, by machine.
SYSTEM_CALLS = {
    "x86_64": {"read": 0, "write": 1, "open": 2, "poll": 7, "select": 23, "openat": 257,
               "pselect6": 270, "ppoll": 271},
    "aarch64": {"read": 63, "write": 64, "openat": 56, "pselect6": 72, "ppoll": 73},
}
# The calls that wait for a descriptor to become ready.
POLLING = ("poll", "ppoll", "select", "pselect6")


def sleeps_in(pid, calls):
    """True when process `pid` sleeps in one of the system calls named `calls`; on a machine
    whose numbers are not known here, when it sleeps in any system call."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            state = f.read().rsplit(b")", 1)[1].split()[0]
        with open(f"/proc/{pid}/syscall") as f:
            call = f.read().split()[0]
    except (OSError, IndexError):
        return False
    if state != b"S" or not call.isdigit():
        return False
    numbers = SYSTEM_CALLS.get(os.uname().machine)
    return numbers is None or int(call) in {numbers[name] for name in calls if name in numbers}


def wait_until_sleeping_in(pid, calls, what, timeout=60):
    """Waits until process `pid` sleeps in one of `calls`, seen so in several looks in a row;
    an AssertionError naming `what` when it does not within `timeout` seconds."""
    deadline = time.monotonic() + timeout
    seen = 0
    while seen < 3:
        if time.monotonic() > deadline:
            raise AssertionError(f"the program never waited for {what}")
        seen = seen + 1 if sleeps_in(pid, calls) else 0
        time.sleep(0.01)
