"""Headless Chromium driven through its DevTools protocol over a pipe, with Python's standard
library only: pages opened from disk, script evaluated in them, keys pressed, screenshots
taken, and the network requests a page made. Each browser has a profile folder of its own and
is waited for when it closes."""
import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time
import unittest

BROWSERS = ("chromium", "chromium-browser")

# Each key as the protocol's key events describe it: key, code and the Windows key code.
KEYS = {
    "ArrowLeft": ("ArrowLeft", 37), "ArrowRight": ("ArrowRight", 39),
    "Home": ("Home", 36), "End": ("End", 35), " ": ("Space", 32), "Tab": ("Tab", 9),
    "Enter": ("Enter", 13), "ArrowUp": ("ArrowUp", 38), "ArrowDown": ("ArrowDown", 40),
}
# The text a key types, for the keys that type one.
KEY_TEXTS = {" ": " ", "Enter": "\r"}


def browser_program():
    """The browser's program, or a skip when none is installed."""
    for name in BROWSERS:
        found = shutil.which(name)
        if found:
            return found
    raise unittest.SkipTest("chromium is not installed (scripts/install-deps installs it)")


class protocol_error(Exception):
    """The browser answered a command with an error, or did not answer in time."""


class headless_browser:
    """One headless browser with one page, attached in flat mode."""

    def __init__(self, width=1280, height=900):
        self.profile = tempfile.mkdtemp(prefix="bstbench-browser-")
        commands_read, self.commands = os.pipe()
        self.answers, answers_write = os.pipe()
        # The protocol pipe is the browser's descriptors 3 (commands) and 4 (answers).
        high_read = os.dup(commands_read)
        high_write = os.dup(answers_write)
        for fd in (commands_read, answers_write):
            os.close(fd)
        flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--remote-debugging-pipe",
                 "--user-data-dir=" + self.profile, "--hide-scrollbars", "--mute-audio",
                 f"--window-size={width},{height}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # the sandbox refuses to run as root
        self.log = tempfile.TemporaryFile()

        def protocol_descriptors():
            os.dup2(high_read, 3)
            os.dup2(high_write, 4)

        self.process = subprocess.Popen([browser_program()] + flags + ["about:blank"],
                                        stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=self.log, pass_fds=(3, 4),
                                        preexec_fn=protocol_descriptors)
        os.close(high_read)
        os.close(high_write)
        self.next_id = 0
        self.pending = b""
        self.events = []
        try:
            # The first answer comes once the browser has started: slow on a busy machine.
            target = self.command("Target.createTarget", timeout=90,
                                  url="about:blank")["targetId"]
            self.session = self.command("Target.attachToTarget", targetId=target,
                                        flatten=True)["sessionId"]
            for domain in ("Page", "Network", "Runtime"):
                self.page_command(domain + ".enable")
            self.page_command("Emulation.setDeviceMetricsOverride", width=width, height=height,
                              deviceScaleFactor=1, mobile=False)
        except BaseException:
            self.close()
            raise

    def browser_log(self):
        """What the browser wrote on its standard output and error, for a failure's message."""
        self.log.seek(0)
        return self.log.read().decode(errors="replace")[-4000:]

    def send(self, method, params, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        return self.next_id

    def receive(self, deadline):
        """The next message from the browser; a protocol_error when none comes in time."""
        while b"\0" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.answers], [], [], left)[0]:
                raise protocol_error("the browser did not answer in time\n" + self.browser_log())
            more = os.read(self.answers, 1 << 20)
            if not more:
                raise protocol_error("the browser closed the pipe\n" + self.browser_log())
            self.pending += more
        message, self.pending = self.pending.split(b"\0", 1)
        return json.loads(message)

    def command(self, method, session=None, timeout=30, **params):
        """Sends a command and returns its result; events that come first are kept."""
        wanted = self.send(method, params, session)
        deadline = time.monotonic() + timeout
        while True:
            message = self.receive(deadline)
            if message.get("id") == wanted:
                if "error" in message:
                    raise protocol_error(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def page_command(self, method, timeout=30, **params):
        return self.command(method, self.session, timeout, **params)

    def wait_for_event(self, method, timeout=30):
        """The first event `method` not yet taken, waiting for it when it has not come."""
        deadline = time.monotonic() + timeout
        while True:
            for i, event in enumerate(self.events):
                if event["method"] == method:
                    return self.events.pop(i)
            message = self.receive(deadline)
            if "method" in message:
                self.events.append(message)

    def open(self, url):
        """Opens `url` in the page and waits until it has loaded. The page is blank in
        between, so that the same address is loaded again rather than scrolled to."""
        for address in ("about:blank", url):
            self.events = [e for e in self.events if e["method"] != "Page.loadEventFired"]
            self.page_command("Page.navigate", url=address)
            self.wait_for_event("Page.loadEventFired")

    def evaluate(self, expression):
        """The value of `expression` in the page (JSON values only)."""
        result = self.page_command("Runtime.evaluate", expression=expression,
                                   returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise protocol_error(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def press(self, key):
        """Presses and releases `key` (a name of KEYS) as the keyboard would."""
        code, key_code = KEYS[key]
        common = {"key": key, "code": code, "windowsVirtualKeyCode": key_code,
                  "nativeVirtualKeyCode": key_code}
        down = dict(common, type="keyDown")
        if key in KEY_TEXTS:
            down["text"] = KEY_TEXTS[key]
        self.page_command("Input.dispatchKeyEvent", **down)
        self.page_command("Input.dispatchKeyEvent", **dict(common, type="keyUp"))

    def type_text(self, text):
        """Types `text` into the element with the focus, as a keyboard's input method would."""
        self.page_command("Input.insertText", text=text)

    def screenshot(self, x, y, width, height):
        """The PNG bytes of the page's area at (x, y), `width` by `height` CSS pixels."""
        shot = self.page_command("Page.captureScreenshot", format="png",
                                 clip={"x": x, "y": y, "width": width, "height": height,
                                       "scale": 1})
        return base64.b64decode(shot["data"])

    def requested_urls(self):
        """Every address the page asked for since it was opened, from the network events."""
        self.evaluate("0")  # any events sent before it have arrived now
        return [e["params"]["request"]["url"] for e in self.events
                if e["method"] == "Network.requestWillBeSent"]

    def close(self):
        """Closes the browser and waits for it to end; removes its profile."""
        try:
            if self.process.poll() is None:
                try:
                    self.command("Browser.close", timeout=10)
                except (protocol_error, OSError):
                    pass
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        finally:
            for fd in (self.commands, self.answers):
                try:
                    os.close(fd)
                except OSError:
                    pass
            self.log.close()
            shutil.rmtree(self.profile, ignore_errors=True)
