"""A list of destinations starts as a whole or touches nothing: every entry is checked before any
file is opened, and a picture takes its file's name only when it is whole, so a list in which
one entry cannot start, a numbered entry that meets another entry's file at a later frame, a
run stopped inside a drawing and a picture that cannot be written all leave every existing file
with its bytes and no new file behind."""
import hashlib
import os
import resource
import signal
import stat
import subprocess
import tempfile
import time
import unittest

from program_runs import GIF_MODULE, GRAPHICS_ERROR, MODULE, PROGRAM, adds, random_tree

SCRIPT = b"add 50\r\nadd 30\r\npaint\r\nadd 70\r\npaint\r\n"
# Every kind of file destination, each writing the file `old.KIND`.
KINDS = ["log", "svg", "text", "html", "tikz", "dot", "outline"]
KINDS += [kind for kind, module in (("png", MODULE), ("gif", GIF_MODULE)) if os.path.isfile(module)]


def old_bytes(name):
    """What an existing file holds before the run: bytes no destination writes."""
    return b"the old file " + name.encode() + b"\r\n\x00\xff"


class folder:
    """A fresh folder holding the script and some existing files."""

    def __init__(self, test, script=SCRIPT):
        self.dir = tempfile.mkdtemp()
        test.addCleanup(subprocess.run, ["rm", "-rf", self.dir])
        self.write("script.txt", script)

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def checksums(self):
        """Every file of the folder, hidden ones too, with the SHA-256 of its bytes."""
        sums = {}
        for name in os.listdir(self.dir):
            with open(self.path(name), "rb") as f:
                sums[name] = hashlib.sha256(f.read()).hexdigest()
        return sums

    def run(self, graphics, steps=False, env_more=(), **options):
        env = dict(os.environ, BSTBENCH_GRAPHICS=graphics.replace("DIR", self.dir))
        env.update(env_more)
        if steps:
            env["BSTBENCH_FRAMES"] = "steps"
        return subprocess.run([PROGRAM, "script.txt", "result.txt"], capture_output=True,
                              cwd=self.dir, env=env, timeout=60, stdin=subprocess.DEVNULL,
                              **options)


# Entries that cannot start, each with the lines that standard error ends with: FIRST stands for
# the list's first entry, LIST for the whole setting, DIR for the folder.
ENTRIES_THAT_CANNOT_START = {
    "missing folder": ("svg:DIR/missing/x.svg",
                       b"bstbench: graphics image DIR/missing/x.svg: No such file or directory\r\n"
                       b"bstbench: BSTBENCH_GRAPHICS=LIST: svg:DIR/missing/x.svg did not start; "
                       b"graphics is off\r\n"),
    "the script": ("text:script.txt",
                   b"bstbench: BSTBENCH_GRAPHICS=text:script.txt: script.txt is the script of "
                   b"this run, and a picture there would destroy it; graphics is off\r\n"
                   b"bstbench: BSTBENCH_GRAPHICS=LIST: text:script.txt did not start; graphics "
                   b"is off\r\n"),
    "the first entry's file": ("dot:./old.KIND",
                               b"bstbench: BSTBENCH_GRAPHICS=LIST: FIRST and dot:./old.KIND "
                               b"write the same file; graphics is off\r\n"),
    "a percent sequence": ("tikz:x%q.tex",
                           b"bstbench: BSTBENCH_GRAPHICS=tikz:x%q.tex: %q is not understood in a "
                           b"file name (%d, %0Nd with N from 1 to 9, and %% are); graphics is "
                           b"off\r\n"
                           b"bstbench: BSTBENCH_GRAPHICS=LIST: tikz:x%q.tex did not start; "
                           b"graphics is off\r\n"),
}


class AListThatCannotStart(unittest.TestCase):
    def test_leaves_every_file_as_it_was(self):
        for reason, (entry, told) in ENTRIES_THAT_CANNOT_START.items():
            for kind in KINDS:
                for steps in (False, True):
                    with self.subTest(reason=reason, first=kind, steps=steps):
                        self.check_list(kind, entry.replace("KIND", kind),
                                        told.replace(b"KIND", kind.encode()), steps)

    def check_list(self, kind, entry, told, steps):
        work = folder(self)
        first = "%s:old.%s" % (kind, kind)
        work.write("old." + kind, old_bytes(kind))
        work.write("other.svg", old_bytes("other.svg"))
        before = work.checksums()
        setting = first + "," + entry.replace("DIR", work.dir)
        done = work.run(setting, steps=steps)
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertEqual(done.stdout, GRAPHICS_ERROR)
        told = told.replace(b"DIR", work.dir.encode()).replace(b"LIST", setting.encode())
        told = told.replace(b"FIRST", first.encode())
        # A step that cannot start tells why, and then the paint does; but a file name that is
        # not understood is the same at every frame, and told once.
        if steps and b"is not understood" not in told:
            self.assertTrue(done.stderr.endswith(told), done.stderr)
        else:
            self.assertEqual(done.stderr, told)
        after = work.checksums()
        self.assertEqual(work.read("result.txt"), b"ok\r\n" * 2)
        del after["result.txt"]
        self.assertEqual(after, before, "an existing file changed, or a new one was left")


class ANumberedEntryMeetsAnotherEntrysFile(unittest.TestCase):
    """The second frame of a numbered entry names the file that another entry writes: the list
    is refused at that frame before anything is opened, so the other file keeps its picture."""

    def test_the_page_is_never_overwritten(self):
        cases = [("svg:a-%d.svg,html:a-2.svg", "a-2.svg", b"</html>\n"),
                 ("text:a-%d.txt,log:a-2.txt", "a-2.txt", b"close_graphics\n"),
                 ("html:p.html,outline:a-%d.txt,tikz:a-2.txt", "a-2.txt", b"\\end{tikzpicture}%\r\n")]
        cases += [("png:a-%d.png,gif:a-2.png", "a-2.png", b";")] if "gif" in KINDS else []
        for graphics, shared, ending in cases:
            for existing in (False, True):
                with self.subTest(graphics=graphics, existing=existing):
                    work = folder(self)
                    if existing:
                        work.write(shared, old_bytes(shared))
                    numbered, other = [e for e in graphics.split(",") if "a-" in e]
                    done = work.run(graphics)
                    self.assertEqual(done.returncode, 1, done.stderr)
                    self.assertEqual(done.stderr, b"bstbench: BSTBENCH_GRAPHICS=%s: %s and %s "
                                     b"write the same file; graphics is off\r\n"
                                     % (graphics.encode(), numbered.encode(), other.encode()))
                    picture = work.read(shared)
                    self.assertTrue(picture.endswith(ending), picture[-200:])
                    self.assertNotIn(b"<?xml", picture if "svg" in graphics else b"")
                    self.assertNotIn(b"\x00", picture if "html" in graphics else b"")
                    self.assertEqual(sorted(n for n in os.listdir(work.dir) if n.startswith(".")),
                                     [], "a new file was left")

    def test_a_later_frame_that_cannot_start_leaves_the_files_of_the_frames_before(self):
        # The second frame's folder is not there. The files the first frame made stay: the log,
        # which the second start appends to, with the first frame's lines alone, and the page,
        # begun by the first start and not by the second, with its one frame.
        work = folder(self)
        os.mkdir(work.path("1"))
        done = work.run("log:l.log,html:p.html,svg:DIR/%d/x.svg")
        self.assertEqual(done.returncode, 1, done.stderr)
        log = work.read("l.log")
        self.assertTrue(log.startswith(b"start_graphics") and log.endswith(b"close_graphics\n"))
        self.assertEqual(log.count(b"start_graphics"), 1)
        self.assertEqual(work.read("p.html").count(b'class="frame-data"'), 1)
        self.assertTrue(work.read("1/x.svg").endswith(b"</svg>\n"))
        self.assertEqual([n for n in os.listdir(work.dir) if n.startswith(".")], [])

    def test_with_step_frames(self):
        work = folder(self)
        done = work.run("svg:a-%d.svg,html:a-3.svg", steps=True)
        self.assertEqual(done.returncode, 1, done.stderr)
        page = work.read("a-3.svg")
        self.assertTrue(page.startswith(b"<!DOCTYPE html>") and page.endswith(b"</html>\n"))
        self.assertEqual(page.count(b'class="frame-data"'), 2)


class PicturesTakeTheirNameWhenWhole(unittest.TestCase):
    def test_a_picture_that_cannot_be_written_leaves_the_old_file(self):
        # A file-size limit makes the writes of a large picture fail (the signal it would send
        # is ignored here, so the write fails instead).
        def limit_file_size():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (2048, 2048))

        for kind in ("svg", "html", "text", "dot"):
            with self.subTest(kind=kind):
                work = folder(self, adds(random_tree(300, 29)) + b"paint\r\n")
                work.write("old." + kind, old_bytes(kind))
                work.run("%s:old.%s" % (kind, kind), preexec_fn=limit_file_size,
                         env_more={"COLUMNS": "200", "LINES": "60"})
                self.assertEqual(work.read("old." + kind), old_bytes(kind))
                self.assertEqual([n for n in os.listdir(work.dir) if n.startswith(".")], [])

    def test_a_run_stopped_inside_a_drawing(self):
        # A long chain takes a while to draw; wherever the stop falls, the old file is there or
        # the whole new picture is, and no new file is left.
        chain = adds(range(1, 20001)) + b"paint\r\n"
        for delay in (0.05, 0.2, 0.5, 1.0):
            with self.subTest(delay=delay):
                work = folder(self, chain)
                work.write("old.svg", old_bytes("svg"))
                env = dict(os.environ, BSTBENCH_GRAPHICS="svg:old.svg")
                process = subprocess.Popen([PROGRAM, "script.txt", "result.txt"], cwd=work.dir,
                                           env=env, stdin=subprocess.DEVNULL,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(delay)
                process.send_signal(signal.SIGTERM)
                process.wait(timeout=60)
                picture = work.read("old.svg")
                self.assertTrue(picture == old_bytes("svg") or picture.endswith(b"</svg>\n"),
                                picture[-100:])
                self.assertEqual([n for n in os.listdir(work.dir) if n.startswith(".")], [])

    def test_links_and_permissions_stay(self):
        work = folder(self)
        work.write("target.svg", old_bytes("target"))
        os.chmod(work.path("target.svg"), 0o640)
        os.symlink("target.svg", work.path("link.svg"))
        done = work.run("svg:link.svg,html:page.html")
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertTrue(os.path.islink(work.path("link.svg")))
        self.assertTrue(work.read("target.svg").startswith(b"<?xml"))
        self.assertEqual(stat.S_IMODE(os.stat(work.path("target.svg")).st_mode), 0o640)
        mask = os.umask(0)
        os.umask(mask)
        self.assertEqual(stat.S_IMODE(os.stat(work.path("page.html")).st_mode), 0o666 & ~mask)


class DevicesAndDescriptors(unittest.TestCase):
    def test_a_character_device_is_no_one_file(self):
        work = folder(self)
        done = work.run("svg:/dev/null,log:/dev/null,text:/dev/null,html:/dev/null")
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertEqual(work.read("result.txt"), b"ok\r\n" * 5)

    def test_a_descriptor_of_the_program_itself(self):
        # A page far larger than a pipe holds, to each descriptor the program may have open:
        # standard input and the program's own pipes are refused rather than filled for ever.
        work = folder(self, adds(random_tree(400, 7)) + b"paint\r\n" * 3)
        for fd in range(12):
            with self.subTest(fd=fd):
                graphics = "html:/proc/self/fd/%d" % fd
                env = dict(os.environ, BSTBENCH_GRAPHICS=graphics)
                done = subprocess.run([PROGRAM, "script.txt", "result.txt"], cwd=work.dir,
                                      env=env, input=b"\n" * 3, capture_output=True, timeout=30)
                self.assertIn(done.returncode, (0, 1), done.stderr)
                if fd == 0:
                    self.assertEqual(done.stderr, b"bstbench: BSTBENCH_GRAPHICS=%s: "
                                     b"/proc/self/fd/0 is a pipe that this run reads, and a "
                                     b"picture there would wait for ever to be read; graphics "
                                     b"is off\r\n" % graphics.encode())

    def test_the_standard_output_still_takes_a_picture(self):
        # Standard output sent to a file is written in place, where the shell put it.
        work = folder(self)
        with open(work.path("out.txt"), "wb") as out:
            done = subprocess.run([PROGRAM, "script.txt", "result.txt"], cwd=work.dir,
                                  env=dict(os.environ, BSTBENCH_GRAPHICS="svg:/dev/stdout"),
                                  stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.PIPE,
                                  timeout=60)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertTrue(work.read("out.txt").endswith(b"</svg>\n"))
        self.assertEqual([n for n in os.listdir(work.dir) if n.startswith(".")], [])


if __name__ == "__main__":
    unittest.main()
