"""The program's built-in tables, as its keytutor_tables tool prints them:
where the key caps lie, the step table, the keys' highlights, the drills
(with the prompts a learner meets from each first step) and the tests'
passages."""

import json
import subprocess


class Tables:
    def __init__(self, tool):
        self.data = json.loads(subprocess.run([str(tool)], check=True, capture_output=True, text=True).stdout)

    def highlight_rects(self):
        """{id: (left, top, width, height)} of every key cap's highlight, in
        the window's client coordinates."""
        return {h["id"]: (h["left"], h["top"], h["width"], h["height"]) for h in self.data["highlights"]}

    def keyboard(self):
        """(left, top, width, height) of the keyboard picture in the client
        area."""
        k = self.data["keyboard"]
        return k["left"], k["top"], k["width"], k["height"]

    def key_highlights(self, prompt):
        """The highlight ids lit while `prompt` is asked for: its key, and
        the Shift key to hold."""
        key = self.data["keys"][prompt]
        return {key["highlight"]} | ({key["shift"]} if key["shift"] else set())

    def drill(self, number):
        """Drill `number` (1..8): menuItem, caption, firstStep, status, walk."""
        return self.data["drills"][number - 1]

    def drill_keys(self, number, count):
        """The first `count` keys of drill `number` as a learner types them
        (letters in small letters), and the prompt that follows them."""
        walk = self.drill(number)["walk"]
        typed = "".join(self.data["keys"][prompt]["lower"] for prompt in walk[:count])
        return typed, walk[count]

    def test_lines(self, number):
        """The five lines of test `number` (1..8)."""
        return self.data["tests"][number - 1]["lines"]
