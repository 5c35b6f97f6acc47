#!/usr/bin/env python3
"""A local leaderboard server that speaks the protocol of the online board the game uses.

It keeps one score per player name on a board addressed by two access codes: the private code
writes, the public code reads. Scores live in a SQLite file. It listens on 127.0.0.1 only.

    tools/leaderboard-server/leaderboard_server.py --port 8642 --db /tmp/board.sqlite \\
        --private-code PRIVATE --public-code PUBLIC

Routes (all GET), answered with HTTP 200; an error's body starts with "ERROR":
    /lb/<private>/add/<name>/<score>[/<seconds>[/<text>]]
    /lb/<private>/add-pipe/<name>/<score>[/<seconds>[/<text>]]   answers with the whole board
    /lb/<private>/delete/<name>
    /lb/<private>/clear
    /lb/<public>/pipe             the whole board
    /lb/<public>/pipe/<count>     the best <count> rows
    /lb/<public>/pipe-get/<name>  one row, or an empty body for an unknown name
Rows are "name|score|seconds|text|date", best score first, one per line. A repeated name keeps
its higher score. The board holds at most --capacity entries (25 by default, like the free
tier of the online service); past that the lowest scores fall off.

For client tests the server can misbehave: start it with --fault MODE, or switch at run time
with /_control/fault/MODE (MODE: none, hang, slow, truncated, oversized, error500,
redirect-loop). When it is ready it prints "listening on http://127.0.0.1:<port>" on one line.
"""

import argparse
import datetime
import http.server
import json
import os
import sqlite3
import sys
import threading
import time
import urllib.parse

FAULTS = ("none", "hang", "slow", "truncated", "oversized", "error500", "redirect-loop")


class Board:
    """The scores, in one SQLite file. One lock: requests come from several threads."""

    def __init__(self, path, capacity):
        self.capacity = capacity
        self.lock = threading.Lock()
        self.db = sqlite3.connect(path, check_same_thread=False)
        self.db.execute(
            "CREATE TABLE IF NOT EXISTS entries (name TEXT PRIMARY KEY, score INTEGER NOT NULL,"
            " seconds INTEGER NOT NULL, text TEXT NOT NULL, date TEXT NOT NULL)")
        self.db.commit()

    def add(self, name, score, seconds, text):
        date = datetime.datetime.now().strftime("%m/%d/%Y %I:%M:%S %p")
        with self.lock:
            self.db.execute(
                "INSERT INTO entries (name, score, seconds, text, date) VALUES (?, ?, ?, ?, ?)"
                " ON CONFLICT(name) DO UPDATE SET score = excluded.score,"
                " seconds = excluded.seconds, text = excluded.text, date = excluded.date"
                " WHERE excluded.score > entries.score",
                (name, score, seconds, text, date))
            self.db.execute(
                "DELETE FROM entries WHERE name NOT IN"
                " (SELECT name FROM entries ORDER BY score DESC, seconds ASC, name LIMIT ?)",
                (self.capacity,))
            self.db.commit()

    def delete(self, name):
        with self.lock:
            self.db.execute("DELETE FROM entries WHERE name = ?", (name,))
            self.db.commit()

    def clear(self):
        with self.lock:
            self.db.execute("DELETE FROM entries")
            self.db.commit()

    def rows(self, count=None, name=None):
        query = "SELECT name, score, seconds, text, date FROM entries"
        args = []
        if name is not None:
            query += " WHERE name = ?"
            args.append(name)
        query += " ORDER BY score DESC, seconds ASC, name"
        if count is not None:
            query += " LIMIT ?"
            args.append(count)
        with self.lock:
            return self.db.execute(query, args).fetchall()


def pipe_text(rows):
    return "".join("|".join(str(field) for field in row) + "\n" for row in rows)


def clean_field(text):
    """A stored field may hold neither the field separator nor a line break."""
    return "".join("_" if ch in "|\r\n" or ord(ch) < 32 else ch for ch in text)


def decode_segment(segment):
    return urllib.parse.unquote_plus(segment, errors="replace")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port, board, private_code, public_code, fault):
        super().__init__(("127.0.0.1", port), Handler)
        self.board = board
        self.private_code = private_code
        self.public_code = public_code
        self.fault = fault


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "TarnwickLeaderboard/1"

    def log_message(self, format, *args):
        # Request lines carry the private code in their path: keep them out of the log.
        pass

    def do_GET(self):
        parts = self.path.split("?", 1)[0].split("/")[1:]
        if len(parts) >= 3 and parts[0] == "_control" and parts[1] == "fault":
            self.set_fault(parts[2])
            return
        fault = self.server.fault
        if fault == "hang":
            time.sleep(3600)
            return
        if fault == "slow":
            time.sleep(5)
        if fault == "error500":
            self.reply("ERROR: the server failed", status=500)
            return
        if fault == "redirect-loop":
            self.send_response(302)
            self.send_header("Location", self.path)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if fault == "oversized":
            self.reply("x|1|0||\n" * (2 * 1024 * 1024 // 8 + 1))
            return
        body = self.route(parts)
        if fault == "truncated":
            self.send_truncated(body)
            return
        self.reply(body)

    def set_fault(self, mode):
        if mode not in FAULTS:
            self.reply("ERROR: unknown fault " + mode)
            return
        self.server.fault = mode
        self.reply("OK")

    def route(self, parts):
        if len(parts) < 3 or parts[0] != "lb":
            return "ERROR: unknown route"
        code, command, args = parts[1], parts[2], [decode_segment(p) for p in parts[3:]]
        board = self.server.board
        if command in ("add", "add-pipe", "delete", "clear"):
            if code != self.server.private_code:
                return "ERROR: this code cannot write"
            if command == "clear":
                board.clear()
                return "OK"
            if not args:
                return "ERROR: a name is needed"
            name = clean_field(args[0])
            if command == "delete":
                board.delete(name)
                return "OK"
            try:
                score = int(args[1]) if len(args) > 1 else 0
                seconds = int(args[2]) if len(args) > 2 else 0
            except ValueError:
                return "ERROR: the score and seconds must be whole numbers"
            text = clean_field(args[3]) if len(args) > 3 else ""
            board.add(name, score, seconds, text)
            return pipe_text(board.rows()) if command == "add-pipe" else "OK"
        if command in ("pipe", "pipe-get"):
            if code != self.server.public_code:
                return "ERROR: this code cannot read"
            if command == "pipe-get":
                return pipe_text(board.rows(name=clean_field(args[0]))) if args else ""
            if args:
                try:
                    return pipe_text(board.rows(count=max(0, int(args[0]))))
                except ValueError:
                    return "ERROR: the count must be a whole number"
            return pipe_text(board.rows())
        return "ERROR: unknown command " + command

    def reply(self, text, status=200):
        data = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def send_truncated(self, text):
        data = text.encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data) + 100))
        self.end_headers()
        self.wfile.write(data[: len(data) // 2])
        self.wfile.flush()
        self.close_connection = True


def read_account(path):
    """The access codes from the game's account settings file, if it has them."""
    try:
        with open(path, encoding="utf-8") as handle:
            settings = json.load(handle).get("leaderboard", {})
        return settings.get("privateCode"), settings.get("publicCode")
    except (OSError, ValueError, AttributeError):
        return None, None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=8642, help="0 picks a free port")
    parser.add_argument("--db", default=os.path.join(os.getcwd(), "leaderboard.sqlite"))
    parser.add_argument("--capacity", type=int, default=25)
    parser.add_argument("--account", default=os.path.join(here, "..", "..", "content",
                                                          "account.json"),
                        help="account settings file to take the codes from")
    parser.add_argument("--private-code")
    parser.add_argument("--public-code")
    parser.add_argument("--fault", choices=FAULTS, default="none")
    options = parser.parse_args()

    private_code, public_code = read_account(options.account)
    private_code = options.private_code or private_code
    public_code = options.public_code or public_code
    if not private_code or not public_code:
        parser.error("no access codes: give --private-code and --public-code, or an --account"
                     " file with leaderboard.privateCode and leaderboard.publicCode")

    server = Server(options.port, Board(options.db, options.capacity), private_code,
                    public_code, options.fault)
    print("listening on http://127.0.0.1:%d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
