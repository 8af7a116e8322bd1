"""Headless Firefox ESR through WebDriver BiDi, which it speaks itself (no geckodriver here): a
small client over a WebSocket. BiDi's accessibility locator finds controls by role and name."""

import base64
import itertools
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading

import websocket

from browsers import base

# A fresh profile each run. The testing switch lets a page read the clipboard without the paste
# menu Firefox shows a user; writing still needs a user's action, as for a user.
PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "browser.aboutwelcome.enabled": False,
    "dom.events.testing.asyncClipboard": True,
    "remote.prefs.recommended": True,
}


class BidiError(RuntimeError):
    pass


class Browser(base.Browser):
    name = "firefox"
    # BiDi's key actions reach the page (keydown, keypress, keyup, the beforeinput of a field),
    # but a focused button does not take Enter or Space from them as a click.
    keys_press_buttons = False

    def __init__(self, width, height, language):
        self.profile = tempfile.mkdtemp(prefix="kestrin-firefox-")
        preferences = dict(PREFERENCES)
        if language:
            preferences["intl.accept_languages"] = language
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as out:
            for key, value in preferences.items():
                out.write("user_pref(%s, %s);\n" % (json.dumps(key), json.dumps(value)))
        environment = dict(os.environ, HOME=self.profile, MOZ_HEADLESS="1")
        self.process = subprocess.Popen(
            ["firefox-esr", "--headless", "--remote-debugging-port", "0", "--profile",
             self.profile, "--no-remote", "about:blank"],
            env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        url = None
        for line in self.process.stderr:
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
            if found:
                url = found.group(1)
                break
        if url is None:
            self.process.kill()
            raise RuntimeError("Firefox did not open WebDriver BiDi")
        # Firefox keeps writing to its error output: drained, so that it never blocks.
        threading.Thread(target=lambda: [None for _ in self.process.stderr], daemon=True).start()
        self.socket = websocket.create_connection(url.rstrip("/") + "/session",
                                                  suppress_origin=True, timeout=120)
        self.ids = itertools.count(1)
        self.log = []
        self.command("session.new", capabilities={})
        self.command("session.subscribe", events=["log.entryAdded"])
        self.context = self.command("browsingContext.getTree")["contexts"][0]["context"]
        self.set_size(width, height)

    def command(self, method, **params):
        number = next(self.ids)
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("type") == "event":
                if message["method"] == "log.entryAdded":
                    self.log.append(message["params"])
                continue
            if message.get("id") != number:
                continue
            if message.get("type") == "error":
                raise BidiError("%s: %s: %s" % (method, message["error"], message.get("message")))
            return message["result"]

    # Values to and from the page.
    def _in(self, value):
        if isinstance(value, base.Element):
            return value.ref
        if value is None:
            return {"type": "null"}
        if isinstance(value, bool):
            return {"type": "boolean", "value": value}
        if isinstance(value, (int, float)):
            return {"type": "number", "value": value}
        if isinstance(value, str):
            return {"type": "string", "value": value}
        if isinstance(value, (list, tuple)):
            return {"type": "array", "value": [self._in(v) for v in value]}
        raise TypeError(value)

    def _out(self, remote):
        kind = remote["type"]
        if kind in ("undefined", "null"):
            return None
        if kind in ("array", "nodelist", "htmlcollection"):
            return [self._out(v) for v in remote.get("value", [])]
        if kind == "object":
            return {k if isinstance(k, str) else self._out(k): self._out(v)
                    for k, v in remote.get("value", [])}
        if kind == "node":
            return base.Element(self, {"sharedId": remote["sharedId"]})
        return remote.get("value")

    def _call(self, function, args, wait):
        result = self.command(
            "script.callFunction", functionDeclaration=function,
            arguments=[self._in(a) for a in args], target={"context": self.context},
            awaitPromise=wait, userActivation=False,
            serializationOptions={"maxObjectDepth": 8, "maxDomDepth": 0})
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise BidiError("script: " + details.get("text", str(details)))
        return self._out(result["result"])

    def script(self, body, *args):
        return self._call("function () {" + body + "\n}", args, False)

    def async_script(self, body, *args):
        return self._call("function (...args) { return new Promise((done) => {"
                          " (function () {" + body + "\n}).apply(null, args.concat([done]));"
                          " }); }", args, True)

    def get(self, url):
        self.command("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def reload(self):
        self.command("browsingContext.reload", context=self.context, wait="complete")

    def title(self):
        return self.script("return document.title;")

    # Real input.
    def _actions(self, *sources):
        self.command("input.performActions", context=self.context, actions=list(sources))

    def keys(self, *keys):
        actions = []
        for key in keys:
            for char in key:
                actions += [{"type": "keyDown", "value": char}, {"type": "keyUp", "value": char}]
        self._actions({"type": "key", "id": "keyboard", "actions": actions})

    def chord(self, modifier, key):
        self._actions({"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": modifier}, {"type": "keyDown", "value": key},
            {"type": "keyUp", "value": key}, {"type": "keyUp", "value": modifier}]})

    def click(self, element):
        self._actions({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                       "actions": [
                           {"type": "pointerMove", "x": 0, "y": 0,
                            "origin": {"type": "element", "element": element.ref}},
                           {"type": "pointerDown", "button": 0},
                           {"type": "pointerUp", "button": 0}]})

    def by_role(self, role, name=None):
        found = []
        for each in [role] + sorted(base.ALIASES.get(role, ())):
            value = {"role": each}
            if name is not None:
                value["name"] = name
            nodes = self.command("browsingContext.locateNodes", context=self.context,
                                 locator={"type": "accessibility", "value": value})["nodes"]
            found += [self._out(node) for node in nodes]
        # In page order, as the other engines give them.
        return self.script("return arguments[0].sort((a, b) =>"
                           " a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING"
                           " ? -1 : 1);", found) if len(found) > 1 else found

    def screenshot(self):
        data = self.command("browsingContext.captureScreenshot", context=self.context)["data"]
        return base64.b64decode(data)

    def set_size(self, width, height):
        self.command("browsingContext.setViewport", context=self.context,
                     viewport={"width": width, "height": height})

    def write_clipboard(self, text):
        self.script("return navigator.clipboard.writeText(arguments[0]);", text)

    def read_clipboard(self):
        return self.async_script("navigator.clipboard.readText().then(done, (e) => done('!' + e));")

    def grant_clipboard(self):
        return True  # the profile's testing switch

    def errors(self):
        return [entry.get("text") for entry in self.log if entry.get("level") == "error"]

    def quit(self):
        try:
            self.command("browser.close")
        except Exception:
            pass
        try:
            self.socket.close()
            self.process.wait(timeout=20)
        except Exception:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
