"""The local leaderboard server speaks the board's protocol and misbehaves on request."""

import os
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
PRIVATE = "p" * 44
PUBLIC = "0123456789abcdef01234567"


class ServerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "leaderboard_server.py"), "--port", "0",
             "--db", os.path.join(self.folder.name, "board.sqlite"), "--capacity", "5",
             "--private-code", PRIVATE, "--public-code", PUBLIC],
            stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline().strip()
        self.assertTrue(line.startswith("listening on "), line)
        self.base = line[len("listening on "):]

    def tearDown(self):
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()
        self.folder.cleanup()

    def get(self, path, timeout=5):
        with urllib.request.urlopen(self.base + path, timeout=timeout) as reply:
            return reply.read().decode("utf-8")

    def write(self, command):
        return self.get("/lb/%s/%s" % (PRIVATE, command))

    def read(self, command="pipe"):
        return self.get("/lb/%s/%s" % (PUBLIC, command))

    def names_and_scores(self, text):
        return [tuple(row.split("|")[:2]) for row in text.splitlines()]

    def test_empty_board_reads_as_an_empty_body(self):
        self.assertEqual(self.read(), "")
        self.assertEqual(self.read("pipe-get/nobody"), "")

    def test_rows_come_best_first_and_a_name_keeps_its_higher_score(self):
        self.write("add/ann/3")
        self.write("add/bob/7")
        self.write("add/ann/2")
        self.write("add/cy/5")
        self.assertEqual(self.names_and_scores(self.read()),
                         [("bob", "7"), ("cy", "5"), ("ann", "3")])
        self.write("add/ann/9")
        self.assertEqual(self.names_and_scores(self.read("pipe/1")), [("ann", "9")])
        row = self.read("pipe-get/bob").strip().split("|")
        self.assertEqual(len(row), 5)

    def test_add_pipe_answers_with_the_board(self):
        board = self.write("add-pipe/dee/4")
        self.assertEqual(self.names_and_scores(board), [("dee", "4")])

    def test_names_are_unescaped_and_case_sensitive(self):
        self.write("add/Big+Al/1")
        self.write("add/big+al/2")
        self.write("add/%c3%a9l%c3%a8ve/3")
        self.write("add/pipe%7cname/4")
        names = [name for name, _ in self.names_and_scores(self.read())]
        self.assertEqual(names, ["pipe_name", "élève", "big al", "Big Al"])

    def test_board_is_capped_and_the_lowest_fall_off(self):
        for index in range(8):
            self.write("add/p%d/%d" % (index, index))
        self.assertEqual([name for name, _ in self.names_and_scores(self.read())],
                         ["p7", "p6", "p5", "p4", "p3"])

    def test_codes_are_checked(self):
        self.assertTrue(self.get("/lb/%s/add/x/1" % PUBLIC).startswith("ERROR"))
        self.assertTrue(self.get("/lb/%s/pipe" % PRIVATE).startswith("ERROR"))
        self.assertTrue(self.write("add/x/notanumber").startswith("ERROR"))
        self.assertEqual(self.read(), "")

    def test_delete_and_clear(self):
        self.write("add/a/1")
        self.write("add/b/2")
        self.write("delete/a")
        self.assertEqual(self.names_and_scores(self.read()), [("b", "2")])
        self.write("clear")
        self.assertEqual(self.read(), "")

    def test_faults_on_request(self):
        self.get("/_control/fault/error500")
        with self.assertRaises(urllib.error.HTTPError) as raised:
            self.read()
        self.assertEqual(raised.exception.code, 500)
        self.get("/_control/fault/oversized")
        self.assertGreater(len(self.read()), 2 * 1024 * 1024)
        self.get("/_control/fault/redirect-loop")
        with self.assertRaises(urllib.error.HTTPError):
            self.read()
        self.get("/_control/fault/truncated")
        with self.assertRaises(Exception):
            self.read()
        self.get("/_control/fault/hang")
        with self.assertRaises(Exception):
            self.read(timeout=0.5)


if __name__ == "__main__":
    unittest.main()
