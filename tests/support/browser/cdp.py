"""A small client of Chromium's DevTools protocol, for driving vyn.html in tests.

Chromium talks over --remote-debugging-pipe: it reads commands on its fd 3 and
writes replies and events on its fd 4, each message one JSON text ended by a
NUL byte. One reader thread takes the replies apart; callers wait on them with
a timeout, so nothing here can hang for good when Chromium stalls or dies.

    with Browser(width=1120, height=630) as browser:
        page = browser.page
        page.navigate(url)
        page.wait_for("document.fonts.status === 'loaded'", timeout=10)
        page.press("KeyD")
        picture = page.screenshot()
"""

import base64
import fcntl
import json
import os
import select
import shutil
import signal
import subprocess
import tempfile
import threading
import time

DEFAULT_CHROMIUM = "/usr/bin/chromium"

# Why each flag is here:
CHROMIUM_FLAGS = (
    "--headless=new",
    # Root cannot use Chromium's sandbox, and CI runs as root.
    "--no-sandbox",
    # No GPU on these machines: the canvas is drawn in software, the same way
    # on every run.
    "--disable-gpu",
    # One device pixel per CSS pixel, so a screenshot of a W×H viewport is W×H.
    "--force-device-scale-factor=1",
    # Scroll bars would eat into the viewport and show in screenshots.
    "--hide-scrollbars",
    # Timers and requestAnimationFrame are slowed down in pages Chromium deems
    # in the background. A headless page counts as visible today (the same
    # frame rate was measured without these); they keep a run from depending
    # on that.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
    # The page starts its sound without a click; without this its AudioContext
    # stays "suspended".
    "--autoplay-policy=no-user-gesture-required",
    # Sound still runs, but a test run is never heard.
    "--mute-audio",
    # A fresh profile every run: skip the first-run work and the requests
    # Chromium would make on its own (they would only slow a run down).
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-extensions",
    "--remote-debugging-pipe",
)

MODIFIER_ALT, MODIFIER_CTRL, MODIFIER_META, MODIFIER_SHIFT = 1, 2, 4, 8


class CDPError(Exception):
    """Chromium refused a command, or could not be reached."""

    def __init__(self, method, message):
        super().__init__(f"{method}: {message}")
        self.method = method
        self.message = message


class JavaScriptError(Exception):
    """The page threw while evaluating an expression."""

    def __init__(self, expression, text):
        super().__init__(f"{text}\n  while evaluating: {expression}")
        self.expression = expression
        self.text = text


class NavigationError(Exception):
    """A page failed to load or answered with an HTTP error."""


class WaitTimeout(TimeoutError):
    """wait_for gave up; names the expression and what it last gave."""


# --- keys -----------------------------------------------------------------


def _key_table():
    """code -> (key, key with Shift, windowsVirtualKeyCode, location, types_text)."""
    table = {}
    for i in range(26):
        letter = chr(ord("a") + i)
        table["Key" + letter.upper()] = (letter, letter.upper(), 65 + i, 0, True)
    for digit, shifted in zip("0123456789", ")!@#$%^&*("):
        table["Digit" + digit] = (digit, shifted, 48 + int(digit), 0, True)
    punctuation = {
        "Space": (" ", " ", 32),
        "Minus": ("-", "_", 189),
        "Equal": ("=", "+", 187),
        "BracketLeft": ("[", "{", 219),
        "BracketRight": ("]", "}", 221),
        "Backslash": ("\\", "|", 220),
        "Semicolon": (";", ":", 186),
        "Quote": ("'", '"', 222),
        "Backquote": ("`", "~", 192),
        "Comma": (",", "<", 188),
        "Period": (".", ">", 190),
        "Slash": ("/", "?", 191),
    }
    for code, (key, shifted, vk) in punctuation.items():
        table[code] = (key, shifted, vk, 0, True)
    # Enter types a carriage return; the other named keys type nothing.
    table["Enter"] = ("Enter", "Enter", 13, 0, True)
    named = {
        "Escape": 27, "Backspace": 8, "Tab": 9, "Delete": 46, "Insert": 45,
        "Home": 36, "End": 35, "PageUp": 33, "PageDown": 34,
        "ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40,
        "CapsLock": 20, "Pause": 19,
    }
    for code, vk in named.items():
        table[code] = (code, code, vk, 0, False)
    for n in range(1, 13):
        table[f"F{n}"] = (f"F{n}", f"F{n}", 111 + n, 0, False)
    for side, location in (("Left", 1), ("Right", 2)):
        table["Shift" + side] = ("Shift", "Shift", 16, location, False)
        table["Control" + side] = ("Control", "Control", 17, location, False)
        table["Alt" + side] = ("Alt", "Alt", 18, location, False)
        table["Meta" + side] = ("Meta", "Meta", 91 + (side == "Right"), location, False)
    return table


KEYS = _key_table()
_TEXT_OF_KEY = {"Enter": "\r"}
_MODIFIER_OF_KEY = {"Shift": MODIFIER_SHIFT, "Control": MODIFIER_CTRL, "Alt": MODIFIER_ALT,
                    "Meta": MODIFIER_META}


# --- the connection ---------------------------------------------------------


class _Connection:
    """Sends commands over the pipe and matches replies to them by id."""

    def __init__(self, write_fd, read_fd, describe_exit):
        self._write_fd = write_fd
        os.set_blocking(write_fd, False)
        self._read_fd = read_fd
        self._describe_exit = describe_exit
        self._send_lock = threading.Lock()
        self._cond = threading.Condition()
        self._next_id = 0
        self._replies = {}
        self._closed_reason = None
        self._listeners = []
        self._reader = threading.Thread(target=self._read_loop, name="cdp-reader", daemon=True)
        self._reader.start()

    def add_listener(self, callback):
        """callback(method, params, session_id) for every event, on the reader thread."""
        self._listeners.append(callback)

    def call(self, method, params=None, session_id=None, timeout=10.0):
        with self._cond:
            if self._closed_reason:
                raise CDPError(method, self._closed_reason)
            self._next_id += 1
            call_id = self._next_id
            self._replies[call_id] = None
        message = {"id": call_id, "method": method, "params": params or {}}
        if session_id:
            message["sessionId"] = session_id
        data = json.dumps(message).encode() + b"\0"
        deadline = time.monotonic() + timeout
        try:
            self._write(data, deadline)
        except OSError as error:
            with self._cond:
                self._replies.pop(call_id, None)
                if isinstance(error, TimeoutError):  # half a message may be in the pipe
                    self._closed_reason = "a command could not be sent whole"
            raise CDPError(method, f"cannot write to Chromium ({error}){self._describe_exit()}")
        with self._cond:
            while self._replies.get(call_id) is None and not self._closed_reason:
                left = deadline - time.monotonic()
                if left <= 0:
                    self._replies.pop(call_id, None)
                    raise CDPError(method, f"no reply within {timeout:g} s")
                self._cond.wait(left)
            reply = self._replies.pop(call_id, None)
            if reply is None:
                raise CDPError(method, self._closed_reason)
        if "error" in reply:
            error = reply["error"]
            text = error.get("message", "unknown error")
            if error.get("data"):
                text += f" ({error['data']})"
            raise CDPError(method, text)
        return reply.get("result", {})

    def _write(self, data, deadline):
        # The pipe does not block: a Chromium that stops reading makes a timeout, not a hang.
        with self._send_lock:
            view = memoryview(data)
            while view:
                try:
                    view = view[os.write(self._write_fd, view):]
                except BlockingIOError:
                    left = deadline - time.monotonic()
                    if left <= 0 or not select.select([], [self._write_fd], [], left)[1]:
                        raise TimeoutError("Chromium reads no more commands") from None

    def wait_closed(self, timeout):
        self._reader.join(timeout)

    def _read_loop(self):
        buffer = bytearray()
        reason = "Chromium closed the pipe"
        try:
            while True:
                chunk = os.read(self._read_fd, 1 << 16)
                if not chunk:
                    break
                buffer += chunk
                if b"\0" not in chunk:
                    continue  # no message ended in this piece (a screenshot takes many)
                *messages, rest = buffer.split(b"\0")
                buffer = bytearray(rest)
                for raw in messages:
                    self._dispatch(json.loads(raw))
        except Exception as error:  # a broken message must not leave callers waiting
            reason = f"reading from Chromium failed: {error!r}"
        reason += self._describe_exit()
        with self._cond:
            self._closed_reason = reason
            self._cond.notify_all()

    def _dispatch(self, message):
        if "id" in message:
            with self._cond:
                if message["id"] in self._replies:  # else the caller gave up on it
                    self._replies[message["id"]] = message
                    self._cond.notify_all()
            return
        for listener in self._listeners:
            listener(message.get("method"), message.get("params", {}), message.get("sessionId"))


# --- the page ---------------------------------------------------------------


class Page:
    """One tab, reached through its own session."""

    def __init__(self, connection, session_id, width, height, timeout):
        self._connection = connection
        self._session_id = session_id
        self.timeout = timeout
        self.console_messages = []
        # Only what navigate() needs is kept, however many events a page makes.
        self._loads = 0  # load events so far
        self._document_status = {}  # loaderId -> HTTP status of its document
        self._cond = threading.Condition()
        self._modifiers = 0
        connection.add_listener(self._on_event)
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.call(domain + ".enable")
        # The window's size includes room for a toolbar a headless window never
        # draws; the viewport is set outright so that it is exactly width×height.
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        # A headless window never has the focus; the page is told it has, so
        # that it does not pause itself as it would on losing the focus.
        self.call("Emulation.setFocusEmulationEnabled", {"enabled": True})

    def call(self, method, params=None, timeout=None):
        """A raw protocol command in this page's session; returns its result."""
        return self._connection.call(method, params, self._session_id,
                                     self.timeout if timeout is None else timeout)

    def navigate(self, url, timeout=None):
        """Loads url and returns once its load event has fired.

        Raises NavigationError when the page cannot be reached or its server
        answers with an HTTP error, so a wrong path fails here and not later.
        """
        timeout = self.timeout if timeout is None else timeout
        deadline = time.monotonic() + timeout
        with self._cond:
            loads_before = self._loads
        result = self.call("Page.navigate", {"url": url}, timeout)
        if result.get("errorText"):
            raise NavigationError(f"{url}: {result['errorText']}")
        loader_id = result.get("loaderId")
        if not loader_id:  # a change of fragment only: no new document, no load event
            return
        with self._cond:
            while self._loads == loads_before:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise NavigationError(f"{url}: no load event within {timeout:g} s")
                self._cond.wait(left)
            status = self._document_status.pop(loader_id, 0)
        if status >= 400:
            raise NavigationError(f"{url}: HTTP {status}")

    def evaluate(self, expression, await_promise=False, timeout=None):
        """The value of a JavaScript expression in the page (JSON-like values).

        Raises JavaScriptError with the page's message when it throws (or, with
        await_promise, when the promise rejects).
        """
        result = self.call("Runtime.evaluate", {
            "expression": expression,
            "returnByValue": True,
            "awaitPromise": await_promise,
        }, timeout)
        if "exceptionDetails" in result:
            raise JavaScriptError(expression, _exception_text(result["exceptionDetails"]))
        return _value_of(result["result"])

    def wait_for(self, expression, timeout=10.0, interval=0.05):
        """Polls expression until it is truthy and returns that value.

        Truthy as the page sees it ([] and {} are, NaN is not); a promise is
        waited for. While the page is still loading the expression may throw
        (the object it reads does not exist yet); that counts as not yet. A
        syntax error cannot get better by waiting and is raised at once.
        """
        # The newline ends a // comment the expression may end with.
        probe = (f"(async () => {{ const value = await ({expression}\n);"
                 f" return {{truthy: !!value, value}}; }})()")
        deadline = time.monotonic() + timeout
        last = "nothing yet"
        while True:
            left = deadline - time.monotonic()
            try:
                result = self.evaluate(probe, await_promise=True, timeout=max(left, 0.5))
                if result["truthy"]:
                    return result.get("value")
                last = f"last value: {json.dumps(result.get('value'))}"
            except JavaScriptError as error:
                if error.text.startswith("SyntaxError"):
                    raise JavaScriptError(expression, error.text) from None
                last = f"last error: {error.text.splitlines()[0]}"
            except CDPError as error:
                if "context" not in error.message:  # only a document being replaced is expected
                    raise
                last = f"last error: {error.message}"
            if time.monotonic() + interval > deadline:
                raise WaitTimeout(f"timed out after {timeout:g} s waiting for `{expression}` ({last})")
            time.sleep(interval)

    def key(self, code, down=True, repeat=False):
        """Presses (down=True) or releases one key, named by its event.code."""
        try:
            key, shifted, vk, location, types_text = KEYS[code]
        except KeyError:
            raise ValueError(f"unknown key code {code!r}") from None
        modifier = _MODIFIER_OF_KEY.get(key, 0)
        if down:
            self._modifiers |= modifier
        if self._modifiers & MODIFIER_SHIFT:
            key = shifted
        params = {
            "code": code,
            "key": key,
            "windowsVirtualKeyCode": vk,
            "nativeVirtualKeyCode": vk,
            "modifiers": self._modifiers,
            "location": location,
        }
        text = _TEXT_OF_KEY.get(key, key) if types_text else ""
        if self._modifiers & (MODIFIER_CTRL | MODIFIER_ALT | MODIFIER_META):
            text = ""  # a shortcut, not typing
        if down:
            params["type"] = "keyDown" if text else "rawKeyDown"
            if text:
                params["text"] = params["unmodifiedText"] = text
            params["autoRepeat"] = repeat
        else:
            params["type"] = "keyUp"
            self._modifiers &= ~modifier
        self.call("Input.dispatchKeyEvent", params)

    def press(self, code):
        self.key(code, down=True)
        self.key(code, down=False)

    def click(self, x, y, button="left"):
        """A click at (x, y) in CSS pixels from the top left of the viewport."""
        buttons = {"left": 1, "right": 2, "middle": 4}[button]
        base = {"x": x, "y": y, "modifiers": self._modifiers}
        self.call("Input.dispatchMouseEvent", {**base, "type": "mouseMoved"})
        self.call("Input.dispatchMouseEvent", {**base, "type": "mousePressed", "button": button,
                                               "buttons": buttons, "clickCount": 1})
        self.call("Input.dispatchMouseEvent", {**base, "type": "mouseReleased", "button": button,
                                               "buttons": 0, "clickCount": 1})

    def screenshot(self, clip=None):
        """PNG bytes of the viewport, or of clip = (x, y, width, height) in CSS pixels."""
        params = {"format": "png"}
        if clip is not None:
            x, y, width, height = clip
            params["clip"] = {"x": x, "y": y, "width": width, "height": height, "scale": 1}
        return base64.b64decode(self.call("Page.captureScreenshot", params)["data"])

    def console_text(self):
        """The collected console messages, one a line, for a failing test to print."""
        return "\n".join(self.console_messages)

    # events

    def _on_event(self, method, params, session_id):
        if session_id != self._session_id:
            return
        line = _console_line(method, params)
        if line is not None:
            self.console_messages.append(line)
        with self._cond:
            if method == "Page.loadEventFired":
                self._loads += 1
                self._cond.notify_all()
            elif method == "Network.responseReceived" and params.get("type") == "Document":
                self._document_status[params.get("loaderId")] = params["response"].get("status", 0)


def _value_of(remote):
    if "unserializableValue" in remote:
        text = remote["unserializableValue"]
        return int(text[:-1]) if text.endswith("n") else float(text)
    return remote.get("value")  # undefined has none


def _exception_text(details):
    exception = details.get("exception") or {}
    return exception.get("description") or str(exception.get("value") or details.get("text"))


def _console_line(method, params):
    if method == "Runtime.consoleAPICalled":
        parts = []
        for arg in params.get("args", []):
            if "value" in arg:
                parts.append(arg["value"] if isinstance(arg["value"], str) else json.dumps(arg["value"]))
            else:
                parts.append(arg.get("unserializableValue") or arg.get("description") or arg.get("type"))
        return f"console.{params.get('type')}: {' '.join(map(str, parts))}"
    if method == "Runtime.exceptionThrown":
        return f"uncaught: {_exception_text(params['exceptionDetails'])}"
    if method == "Log.entryAdded":
        entry = params["entry"]
        url = f" ({entry['url']})" if entry.get("url") else ""
        return f"{entry.get('source')} {entry.get('level')}: {entry.get('text')}{url}"
    return None


# --- the browser --------------------------------------------------------------


class Browser:
    """Headless Chromium with one page, closed (and its profile removed) on exit."""

    def __init__(self, width=1120, height=630, chromium=None, extra_flags=(), timeout=10.0,
                 start_timeout=30.0):
        self.width, self.height = width, height
        self.timeout = timeout
        self.page = None
        self._process = None
        self._connection = None
        self._fds = []
        self._folder = tempfile.mkdtemp(prefix="vyn-chromium-")
        try:
            self._start(chromium or os.environ.get("VYN_CHROMIUM", DEFAULT_CHROMIUM),
                        list(extra_flags), start_timeout)
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _start(self, chromium, extra_flags, start_timeout):
        # Chromium wants the pipe on its fds 3 and 4. The ends are first moved
        # above 10 so that the shell's redirections below cannot overwrite one
        # with the other, then bash (dash takes one-digit fds only) puts them in place and
        # becomes Chromium.
        to_chromium_read, to_chromium_write = os.pipe()
        from_chromium_read, from_chromium_write = os.pipe()
        high = [fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10) for fd in
                (to_chromium_read, from_chromium_write)]
        for fd in (to_chromium_read, from_chromium_write):
            os.close(fd)
        child_read, child_write = high
        self._fds = [to_chromium_write, from_chromium_read]
        self._log_path = os.path.join(self._folder, "chromium.log")
        flags = [*CHROMIUM_FLAGS, f"--user-data-dir={os.path.join(self._folder, 'profile')}",
                 f"--window-size={self.width},{self.height}", *extra_flags, "about:blank"]
        script = f'exec "$@" 3<&{child_read} 4>&{child_write} {child_read}<&- {child_write}>&-'
        env = dict(os.environ)
        env.pop("DISPLAY", None)  # headless must not depend on a display, even when one is there
        try:
            with open(self._log_path, "wb") as log:
                self._process = subprocess.Popen(
                    ["/bin/bash", "-c", script, "bash", chromium, *flags],
                    stdin=subprocess.DEVNULL, stdout=log, stderr=log, env=env,
                    pass_fds=(child_read, child_write), start_new_session=True)
        finally:
            os.close(child_read)
            os.close(child_write)
        self._connection = _Connection(to_chromium_write, from_chromium_read, self._describe_exit)
        targets = self._connection.call("Target.getTargets", timeout=start_timeout)["targetInfos"]
        pages = [t for t in targets if t["type"] == "page"]
        if not pages:
            raise CDPError("Target.getTargets", "Chromium has no page")
        session = self._connection.call("Target.attachToTarget",
                                        {"targetId": pages[0]["targetId"], "flatten": True},
                                        timeout=self.timeout)["sessionId"]
        self.page = Page(self._connection, session, self.width, self.height, self.timeout)

    def _describe_exit(self):
        """What Chromium said before it went away, for error messages."""
        if self._process is None:
            return ""
        try:
            # The pipe closes as Chromium exits; give the exit a moment to land.
            self._process.wait(timeout=1)
        except subprocess.TimeoutExpired:
            return ""
        return f"; Chromium exited with {self._process.returncode}: {self.log_tail()}"

    def log_tail(self, lines=20):
        try:
            with open(self._log_path, errors="replace") as log:
                return "".join(log.readlines()[-lines:]).strip()
        except OSError:
            return ""

    def close(self):
        """Ends Chromium (politely, then by force) and removes its profile."""
        if self._process is not None and self._process.poll() is None:
            if self._connection is not None:
                try:
                    self._connection.call("Browser.close", timeout=2)
                except CDPError:
                    pass
            try:
                self._process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
        if self._process is not None:
            # Chromium's helpers (renderer, zygote) share its process group.
            try:
                os.killpg(self._process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self._process.wait()
        if self._connection is not None:
            self._connection.wait_closed(timeout=5)  # its fd is closed below
        for fd in self._fds:
            try:
                os.close(fd)
            except OSError:
                pass
        self._fds = []
        shutil.rmtree(self._folder, ignore_errors=True)
