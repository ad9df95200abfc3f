"""A small root folder that holds a program and only the shared libraries chosen for it, and
runs the program in it (its own root, mount and process namespaces, with /proc, as root or in a
user namespace): what a machine without some library sees, without changing this machine.

The root has the merged /usr of current Debian: /lib, /lib64 and /bin lead into /usr.
"""
import os
import shutil
import subprocess
import unittest

MERGED = ("lib", "lib64", "bin")


def make_root(root):
    """Makes the empty root folder `root`."""
    for folder in MERGED:
        os.makedirs(os.path.join(root, "usr", folder), exist_ok=True)
        os.symlink(os.path.join("usr", folder), os.path.join(root, folder))
    for folder in ("proc", "tmp"):
        os.makedirs(os.path.join(root, folder), exist_ok=True)


def inside(root, path):
    """Where the file `path` of this machine goes in `root`, /usr merged."""
    parts = os.path.normpath(path).lstrip("/").split("/")
    if parts[0] in MERGED:
        parts.insert(0, "usr")
    return os.path.join(root, *parts)


def add_file(root, path, to=None):
    """Copies this machine's file `path` (a link as a link) to `to` in `root`, by default to
    the same place."""
    target = inside(root, to or path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    if os.path.lexists(target):
        return
    if os.path.islink(path):
        os.symlink(os.readlink(path), target)
    elif os.path.isfile(path):
        shutil.copy2(path, target)


def linked_libraries(binary):
    """The shared objects `binary` loads on this machine, the program loader among them, as
    ldd lists them (each under the name it is loaded by)."""
    listed = subprocess.run(["ldd", binary], capture_output=True, text=True, check=True,
                            timeout=60).stdout
    libraries = []
    for line in listed.splitlines():
        words = line.split()
        if "=>" in words and len(words) > words.index("=>") + 1:
            path = words[words.index("=>") + 1]
        elif words and words[0].startswith("/"):
            path = words[0]
        else:
            continue  # the kernel's vdso
        if path.startswith("/"):
            libraries.append(path)
    return libraries


def add_libraries_of(root, binaries, leave_out=()):
    """Copies the libraries the `binaries` load into `root`, but for those whose file name
    starts with one of `leave_out`."""
    for binary in binaries:
        for library in linked_libraries(binary):
            if not os.path.basename(library).startswith(tuple(leave_out)):
                target = inside(root, library)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                if not os.path.exists(target):
                    shutil.copy2(library, target)  # the file itself, under the loaded name


def package_closure(packages):
    """The installed packages `packages` and all they depend on, as dpkg knows them."""
    seen, waiting = set(), list(packages)
    while waiting:
        name = waiting.pop()
        if name in seen:
            continue
        seen.add(name)
        shown = subprocess.run(["dpkg-query", "-W", "-f", "${Pre-Depends}, ${Depends}", name],
                               capture_output=True, text=True, check=True, timeout=60).stdout
        for part in shown.split(","):
            # The first installed choice of an alternative; versions and architectures aside.
            for choice in part.split("|"):
                choice = choice.split("(")[0].split(":")[0].strip()
                if choice and package_installed(choice):
                    waiting.append(choice)
                    break
    return seen


def package_installed(name):
    shown = subprocess.run(["dpkg-query", "-W", "-f", "${db:Status-Status}", name],
                           capture_output=True, text=True, timeout=60)
    return shown.returncode == 0 and shown.stdout == "installed"


def add_packages(root, packages):
    """Copies into `root` the libraries (everything under /lib, /lib64 and /usr/lib) of the
    installed `packages` and of every package they depend on."""
    for package in sorted(package_closure(packages)):
        listed = subprocess.run(["dpkg-query", "-L", package], capture_output=True, text=True,
                                check=True, timeout=60).stdout
        for path in listed.splitlines():
            if path.startswith(("/lib/", "/lib64/", "/usr/lib/", "/usr/lib64/")) and \
                    not os.path.isdir(path):
                add_file(root, path)


def run_in_root(root, argv, stdin=b"", env=None):
    """Runs `argv` (paths inside the root) in `root`, from its top folder; skips the test when
    this machine lets no one make a root of their own."""
    own_namespace = [] if os.geteuid() == 0 else ["--map-root-user"]
    command = ["unshare"] + own_namespace + ["--mount", "--pid", "--fork", "--mount-proc",
                                             "--root=" + root] + argv
    if shutil.which("unshare") is None:
        raise unittest.SkipTest("unshare (util-linux) is not installed")
    probe = subprocess.run(["unshare"] + own_namespace + ["--mount", "--pid", "--fork",
                                                          "--mount-proc", "true"],
                           capture_output=True, timeout=60)
    if probe.returncode != 0:
        raise unittest.SkipTest("this machine lets no one run a program in a root of its own: "
                                + probe.stderr.decode(errors="replace").strip())
    return subprocess.run(command, input=stdin, capture_output=True, timeout=120,
                          env=env if env is not None else {"PATH": "/usr/bin"})
