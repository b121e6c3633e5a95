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
import threading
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

    def timed_run(self, data_dir, script_text):
        """A whole run; returns its output, when its first state line came (just before the
        script's first swipe) and how long it took, in seconds from the start."""
        script = os.path.join(self.work, "script.txt")
        with open(script, "w") as out:
            out.write(script_text)
        command = [self.binary, "--headless", "--dev", "--scene", "GameScene", "--no-tutorial",
                   "--seed", str(self.rng.randrange(1 << 30)), "--data-dir", data_dir, "--script", script]
        started = time.monotonic()
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        lines, first = [], None
        for raw in process.stdout:
            line = raw.decode("utf-8", "replace")
            if first is None and line.startswith("{"):
                first = time.monotonic() - started
            lines.append(line)
        process.wait()
        return "".join(lines), first or 0.0, time.monotonic() - started

    def run_killed_after_first_state(self, data_dir, script_text, delay):
        """A run killed `delay` seconds after its first state line (printed just before the
        script's first swipe), so the kill falls at the same point of the script however fast the
        machine runs it. Returns its output and whether it was killed."""
        script = os.path.join(self.work, "script.txt")
        with open(script, "w") as out:
            out.write(script_text)
        command = [self.binary, "--headless", "--dev", "--scene", "GameScene", "--no-tutorial",
                   "--seed", str(self.rng.randrange(1 << 30)), "--data-dir", data_dir, "--script", script]
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        lines, first_state = [], threading.Event()

        def read():
            for raw in process.stdout:
                line = raw.decode("utf-8", "replace")
                lines.append(line)
                if line.startswith("{"):
                    first_state.set()
            first_state.set()

        reader = threading.Thread(target=read)
        reader.start()
        first_state.wait(timeout=60)
        killed = False
        try:
            process.wait(timeout=delay)
        except subprocess.TimeoutExpired:
            process.send_signal(signal.SIGKILL)
            killed = True
        process.wait()
        reader.join()
        return "".join(lines), killed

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


# --- Results: kills from the ending swipe through the result, its video and the next first turn.

STUCK_BOARD = " ".join(str(1 + (i + j) % 2) for i in range(4) for j in range(4))
RESULT_POPULATION = 50000
RESULT_COIN = RESULT_POPULATION * 6 // 100  # what the result pays (the video pays it again)
RESULT_PATH = "ResultUI/Popup/BackgroundImage/"
VIDEO_CLOSE = "DesktopServiceOverlay/Video/CloseButton"
LINE_ENDED = "RESULT: the game ended"
LINE_VIDEO_STARTED = "Video Ads Started"
LINE_VIDEO_PAID = "RESULT: the video paid"


def result_script(is_video):
    """A game ended by the dead swipe on a stuck board (the warning already closed), its result,
    the video or not, the new game and its first turn."""
    lines = ["wait 5",
             "board-set " + STUCK_BOARD,
             "score-set %d" % RESULT_POPULATION,
             "record-set isCantMovePopup true",
             "board", "record",
             "swipe Upper",  # the ending swipe
             "wait 150",     # the music fades, the result opens 2 s after the end
             "wait 130"]     # the count-up, then the buttons
    if is_video:
        lines += ["click " + RESULT_PATH + "ViewAdButton", "wait 930", "click " + VIDEO_CLOSE, "wait 30"]
    lines += ["click " + RESULT_PATH + "RestartButton", "wait 240", "record"]
    for direction in DIRECTIONS:  # the next game's first turn: the first swipe that moves
        lines += ["swipe " + direction, "wait 14"]
    lines += ["board", "record", "quit"]
    return "\n".join(lines) + "\n"


# A first run on the fresh folder: the record is past the in-play tutorials (which would cover
# the next game's board) and holds no start items (the new game starts without the start screen).
RESULT_SETUP = ("wait 5\nrecord-set startItemCount [0, 0, 0]\nrecord-set isGatchTutorial true\n"
                "record-set isBoostTutorial true\nrecord-set isSkillTutorial true\nquit\n")

# The check run: a result left unpaid opens at once and pays; the count-up is let finish.
RESULT_CHECK = "wait 200\nboard\nrecord\nquit\n"


class ResultTrials:
    """Each trial starts on a fresh data folder, kills the run at a random moment and starts the
    game again. The coins after the restart must be the coins before the end plus the result
    once, plus once more when the video paid, plus the fees of the next game's first turn (a few
    coins, far below one result): fewer is a lost result, more a result paid twice."""

    STAGES = ["before the end", "ended, result not open", "result open", "video paid", "next game", "not killed"]

    def __init__(self, trials):
        self.trials = trials
        self.lost = self.paid_twice = self.other = 0
        self.killed_pending = 0
        self.stages = dict.fromkeys(self.STAGES, 0)

    def stage(self, output, killed):
        if not killed:
            return "not killed"
        if sum(1 for line in output.splitlines() if line.startswith('{"_foundTier"')) >= 2:
            return "next game"
        for line, name in ((LINE_VIDEO_PAID, "video paid"), ("RESULT: paid", "result open"),
                           (LINE_ENDED, "ended, result not open")):
            if line in output:
                return name
        return "before the end"

    def one(self, index, span):
        trials = self.trials
        trials.new_folder()
        trials.run(trials.folder, RESULT_SETUP)
        is_video = trials.rng.random() < 0.5
        swipe_at, run_end = span[is_video]
        delay = trials.rng.uniform(0.0, run_end - swipe_at)
        output, killed = trials.run_killed_after_first_state(trials.folder, result_script(is_video), delay)
        shown = states(output)
        problems = []
        self.stages[self.stage(output, killed)] += 1
        if not shown:
            return killed, problems  # killed before the game was set up: nothing to owe
        before = shown[0][1]["_coin"]
        code, check, _, _ = trials.run(trials.folder, RESULT_CHECK)
        after = states(check)
        if code != 0 or not after:
            return killed, ["the restarted game exited with %d and printed %d states" % (code, len(after))]
        record = after[-1][1]
        coins = record["_coin"]
        if record.get("_pendingResultPopulation", -1) != -1:
            problems.append("a result is still waiting after the restart")
        paid, fees = divmod(coins - before, RESULT_COIN)
        if fees > RESULT_COIN // 2:  # a little short of a whole result: counted as one lost
            paid, fees = paid + 1, fees - RESULT_COIN
        is_ended = LINE_ENDED in output
        least = 0 if not is_ended else 2 if LINE_VIDEO_PAID in output else 1
        most = 2 if LINE_VIDEO_STARTED in output else 1
        if fees < 0 or paid < least:
            self.lost += 1
            problems.append("result lost: %d coins before the end, %d after the restart (ended: %s, video paid: %s)"
                            % (before, coins, is_ended, LINE_VIDEO_PAID in output))
        elif paid > most:
            self.paid_twice += 1
            problems.append("paid twice: %d coins before the end, %d after the restart" % (before, coins))
        if "PLAYSCENE: the last game's result" in check:
            self.killed_pending += 1
        if "cannot be read" in check or "the frame failed" in check:
            problems.append("the stored record did not read back")
        if problems and not (self.lost or self.paid_twice):
            self.other += 1
        return killed, problems


def main_results(args, trials):
    results = ResultTrials(trials)
    # When the ending swipe comes and how long a whole run takes here, with and without the
    # video: kills fall anywhere from the swipe to the end of the run.
    span = {}
    for is_video in (False, True):
        trials.new_folder()
        trials.run(trials.folder, RESULT_SETUP)
        output, swipe_at, run_seconds = trials.timed_run(trials.folder, result_script(is_video))
        span[is_video] = (swipe_at, run_seconds)
        turns = [board for board, _ in states(output)]
        if LINE_ENDED not in output or "RESULT: paid" not in output or len(turns) < 2 or turns[-1]["score"] == 0 and \
                sum(1 for tier in turns[-1]["board"] if tier) < 3:
            print("the scripted game did not reach its result:\n" + output[-3000:])
            return 1
    failures = kills = 0
    for index in range(args.trials):
        killed, problems = results.one(index, span)
        kills += killed
        if problems:
            failures += 1
            print("trial %d: %s" % (index + 1, "; ".join(problems)))
    print("result kill trials: %d (%d killed, seed %d; kills from the ending swipe, within the %.3f s a run "
          "takes from there, %.3f s with the video), results lost: %d, paid twice: %d, other faults: %d, "
          "restarts that opened an unpaid result: %d; killed at: %s"
          % (args.trials, kills, args.seed, span[False][1] - span[False][0], span[True][1] - span[True][0],
             results.lost, results.paid_twice, results.other, results.killed_pending,
             ", ".join("%s %d" % (name, count) for name, count in results.stages.items())))
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("trials", type=int, nargs="?", default=50)
    parser.add_argument("--mode", choices=["play", "result"], default="play",
                        help="play: kills during turns and saves; result: from the ending swipe through the "
                             "result, its video and the next game's first turn")
    parser.add_argument("--binary", default=os.path.join(os.path.dirname(__file__), "..", "..", "build", "quillby"))
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    args.seed = seed
    work = tempfile.mkdtemp(prefix="quillby-kill-trial-")
    try:
        trials = Trials(os.path.abspath(args.binary), work, seed)
        if args.mode == "result":
            return main_results(args, trials)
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
