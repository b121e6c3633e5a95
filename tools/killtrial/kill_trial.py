#!/usr/bin/env python3
"""Kill trials: plays the game by script, kills it with SIGKILL at a random moment of the run
(during turns, their saves, or the save on quit), starts it again on the same data folder and
checks that the stored record reads back and that at most the turn under way was lost.

A trial counts a loss when the restarted game shows an older board than the last one the killed
run printed after a settled turn, or that board with a different record. Every few trials the
data folder starts afresh, so games of every length are killed."""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DIRECTIONS = ["Upper", "Right", "Left", "Lower"]
TURNS_PER_RUN = 40
TRIALS_PER_FOLDER = 10


def play_script(turns, rng):
    lines = ["wait 5"]
    for _ in range(turns):
        # A swipe takes 8 frames; its turn settles 0.15 s (9 frames) after the move.
        lines += ["swipe " + rng.choice(DIRECTIONS), "wait 14", "board", "record"]
    lines.append("quit")
    return "\n".join(lines) + "\n"


def json_lines(text):
    for line in text.splitlines():
        if line.startswith("{"):
            try:
                yield json.loads(line)
            except ValueError:
                pass  # a line cut by the kill


def states(text):
    """(board line, record line) pairs in the order they were printed."""
    pairs, board = [], None
    for item in json_lines(text):
        if "board" in item:
            board = item
        elif board is not None and "_coin" in item:
            pairs.append((board, item))
            board = None
    return pairs


# What a special visitor pays between turns: coins or one energy cell. The game writes such
# changes within a quarter second of game time (GameDataManager::kKeepSeconds), so a kill inside
# that interval may lose one; trials count those apart from lost turns.
REWARDS = {"_coin": 100, "_skillPoint": 20000}


def is_unkept_reward(before, after):
    for name in set(before) | set(after):
        if name == "_isCantMovePopup" or before.get(name) == after.get(name):
            continue
        step = REWARDS.get(name)
        if step is None:
            return False
        gained = (before.get(name) or 0) - (after.get(name) or 0)
        if gained <= 0 or gained % step != 0:
            return False
    return True


def record_changes(before, after):
    """The fields that differ, as "name: before -> after"."""
    changes = []
    for name in sorted(set(before) | set(after)):
        if name == "_isCantMovePopup":
            continue  # cleared whenever a stored record is loaded
        if before.get(name) != after.get(name):
            changes.append("%s: %s -> %s" % (name, json.dumps(before.get(name))[:60], json.dumps(after.get(name))[:60]))
    return changes


class Trials:
    def __init__(self, binary, work, seed):
        self.binary = binary
        self.work = work
        self.rng = random.Random(seed)
        self.folder = None
        self.printed = []  # boards shown so far in this folder, oldest first
        self.unkept_rewards = 0
        self.records_ahead = 0

    def run(self, data_dir, script_text, kill_after=None):
        script = os.path.join(self.work, "script.txt")
        with open(script, "w") as out:
            out.write(script_text)
        command = [self.binary, "--headless", "--dev", "--scene", "GameScene", "--no-tutorial",
                   "--seed", str(self.rng.randrange(1 << 30)),
                   "--data-dir", data_dir, "--script", script]
        started = time.monotonic()
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        killed = False
        if kill_after is not None:
            try:
                process.wait(timeout=kill_after)
            except subprocess.TimeoutExpired:
                process.send_signal(signal.SIGKILL)
                killed = True
        output, _ = process.communicate()
        return process.returncode, output.decode("utf-8", "replace"), killed, time.monotonic() - started

    def new_folder(self):
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)
        self.folder = tempfile.mkdtemp(prefix="data-", dir=self.work)
        self.printed = []

    def one(self, index, run_seconds):
        if index % TRIALS_PER_FOLDER == 0:
            self.new_folder()
        kill_after = self.rng.uniform(0.0, run_seconds)
        _, output, killed, _ = self.run(self.folder, play_script(TURNS_PER_RUN, self.rng), kill_after)
        shown = states(output)
        self.printed += [board["board"] for board, _ in shown]
        last = shown[-1] if shown else None

        code, check, _, _ = self.run(self.folder, "wait 5\nboard\nrecord\nquit\n")
        after = states(check)
        problems = []
        if code != 0:
            problems.append("the restarted game exited with %d" % code)
        if "cannot be read" in check or "the frame failed" in check:
            problems.append("the stored record did not read back")
        if not after:
            problems.append("the restarted game printed no board")
        elif last is not None:
            board, record = after[-1]
            if board["board"] == last[0]["board"]:
                changes = record_changes(last[1], record)
                if board["score"] == last[0]["score"] and changes and is_unkept_reward(last[1], record):
                    self.unkept_rewards += 1
                elif board["score"] == last[0]["score"] and record["_foundTier"] > last[1]["_foundTier"]:
                    # The move under way built a new tier (found at once, with its basic skin)
                    # and that was written before the turn settled: ahead of its board, not lost.
                    self.records_ahead += 1
                elif board["score"] != last[0]["score"] or changes:
                    problems.append("the last settled board came back with another record (%s)" % ", ".join(changes))
            elif board["board"] in self.printed:
                newest = len(self.printed) - 1 - self.printed[::-1].index(board["board"])
                problems.append("%d settled turns lost" % (len(self.printed) - 1 - newest))
            elif board["score"] < last[0]["score"] or record["_skillPoint"] < last[1]["_skillPoint"]:
                # Population and energy only grow within a game: a smaller one is an older state.
                problems.append("an unknown board older than the last settled turn")
            # Otherwise a board never printed is the turn under way, saved before its line was
            # written.
        if after:
            self.printed.append(after[-1][0]["board"])
        return killed, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("trials", type=int, nargs="?", default=50)
    parser.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "..", "build", "quillby"))
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    work = tempfile.mkdtemp(prefix="quillby-kill-trial-")
    try:
        trials = Trials(os.path.abspath(args.binary), work, seed)
        # How long a whole run takes here: kills fall anywhere inside it.
        trials.new_folder()
        _, _, _, run_seconds = trials.run(trials.folder, play_script(TURNS_PER_RUN, trials.rng))
        losses = kills = 0
        for index in range(args.trials):
            killed, problems = trials.one(index, run_seconds)
            kills += killed
            if problems:
                losses += 1
                print("trial %d: %s" % (index + 1, "; ".join(problems)))
        print("kill trials: %d (%d killed mid-run, seed %d, a run lasts %.2f s), losses: %d, "
              "visitor rewards not yet kept (under a quarter second old): %d, "
              "records ahead of their board (a tier found by the move under way): %d"
              % (args.trials, kills, seed, run_seconds, losses, trials.unkept_rewards, trials.records_ahead))
        return 1 if losses else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
