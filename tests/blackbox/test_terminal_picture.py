"""The terminal driver in a real terminal emulator (a detached tmux pane): the picture on the
alternate screen while the program waits for Enter, and the terminal left as it was found."""
import os
import shutil
import unittest

from servers import PROGRAM, tmux_pane
from worked_example import WORKED_NODES, WORKED_SCRIPT

COLUMNS, ROWS = 100, 40
# The pane's terminal shows no images, so the picture is the character picture: the 640 by
# 480 screen over all columns and all rows but the one kept for the pause.
CELL_WIDTH, CELL_HEIGHT = 640 / COLUMNS, 480 / (ROWS - 1)


def shows(pane, text):
    return any(text.strip() in line for line in pane.lines())


class TerminalPicture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if shutil.which("tmux") is None:
            raise unittest.SkipTest("tmux is not installed (scripts/install-deps installs it)")

    def start(self, command, graphics="terminal", files=None):
        env = {} if graphics is None else {"BSTBENCH_GRAPHICS": graphics}
        return tmux_pane(self, command, env, files or {}, (COLUMNS, ROWS))

    def start_script(self, script):
        return self.start([PROGRAM, "script.txt", "result.txt"], files={"script.txt": script})

    def wait_for_picture(self, pane):
        pane.wait(pane.picture_shown, "the whole picture on the alternate screen")
        pane.wait(lambda: sum(len(line.strip()) for line in pane.lines()) > 100, "the picture")
        return pane.lines()

    def check_worked_example_cells(self, lines):
        """Something is drawn at the left, right and top of every ellipse of the worked
        example, and nothing far from them."""
        def drawn(x, y):
            column, row = int(x / CELL_WIDTH), int(y / CELL_HEIGHT)
            return any(c != " " for line in lines[max(row - 1, 0):row + 2]
                       for c in line[max(column - 1, 0):column + 2])

        for value, (cx, cy), (rx, ry), _, _ in WORKED_NODES:
            for x, y in ((cx - rx, cy), (cx + rx, cy), (cx, cy - ry)):
                self.assertTrue(drawn(x, y), f"outline of {value} near {(x, y)}: {lines}")
        self.assertFalse(drawn(600, 400), "the lower right corner is empty")
        self.assertFalse(drawn(300, 40), "above the left subtree is empty")

    def check_terminal_as_found(self, pane):
        self.assertEqual(pane.state("alternate_on"), "0", "still on the alternate screen")
        self.assertEqual(pane.state("cursor_flag"), "1", "the cursor stays hidden")
        self.assertEqual(pane.file("after"), pane.file("before"), "terminal settings changed")

    def test_script_shows_the_picture_until_enter(self):
        pane = self.start_script(WORKED_SCRIPT + b"LKP\r\n")
        lines = self.wait_for_picture(pane)
        self.assertNotIn("before-line", lines, "the picture is not on the alternate screen")
        self.check_worked_example_cells(lines)
        self.assertFalse(os.path.exists(os.path.join(pane.dir, "code")), "no wait for Enter")
        pane.keys("Enter")
        self.assertEqual(pane.wait_for_exit(), 0)
        self.check_terminal_as_found(pane)
        # The normal screen is as it was: the picture left nothing on it.
        self.assertEqual([line for line in pane.lines() if line.strip()],
                         ["before-line", "after-line"])
        self.assertEqual(pane.file("result.txt"), b"ok\r\n" * 5 + b"20 30 50 70 \r\n")

    def test_menu_paints_with_auto_and_returns_to_the_menu(self):
        # No display is named, so the automatic choice is the terminal.
        pane = self.start([PROGRAM], graphics=None)
        pane.wait(lambda: shows(pane, "action code:"), "the menu")
        for key in ("1", "50", "1", "30", "1", "70", "1", "20", "7"):
            pane.keys(key, "Enter")
        self.check_worked_example_cells(self.wait_for_picture(pane))
        pane.keys("Enter")
        pane.wait(lambda: pane.state("alternate_on") == "0", "the way back from the picture")
        pane.wait(lambda: shows(pane, "action code:"), "the menu after the picture")
        pane.keys("3", "Enter")
        pane.wait(lambda: shows(pane, "20 30 50 70 "), "the listing after the picture")
        pane.keys("Enter", "10", "Enter")
        self.assertEqual(pane.wait_for_exit(), 0)
        self.check_terminal_as_found(pane)

    def test_ctrl_c_during_the_picture_restores_the_terminal(self):
        pane = self.start_script(WORKED_SCRIPT + b"LKP\r\n")
        self.wait_for_picture(pane)
        pane.keys("C-c")
        self.assertEqual(pane.wait_for_exit(), 255)
        self.check_terminal_as_found(pane)
        self.assertEqual(pane.file("result.txt"), b"ok\r\n" * 4)


if __name__ == "__main__":
    unittest.main()
