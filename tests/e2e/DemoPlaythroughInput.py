#!/usr/bin/env python3
"""Writes the play-through's input scripts from their plans: tests/e2e/playthrough.input from
DemoPlaythrough.plan (the title to the ending, then a save loaded) and
tests/e2e/playthrough-gameover.input from DemoPlaythroughGameOver.plan (a later run on the same
folder that loads the cave's save and lets the collapse bury the party).

The plan says what a player does, one step a line, with the frames each step takes; this turns it
into the runtime's input script ("FRAME +KEY" / "FRAME -KEY"). Lines of the plan:

  wait N              let N frames pass
  tap KEY [COUNT]     press KEY for 2 frames and let go for 4, COUNT times (default 1)
  hold KEY N          press KEY for N frames, then let go (one frame passes after it)
  walk KEY TILES      walk TILES tiles in a direction (8 frames a tile at the party's speed)
  step KEY TILES      walk TILES tiles one at a time, stopping on each (as "walk KEY 1" TILES times)
  mash KEY FRAMES     tap KEY every 8 frames for FRAMES frames (a battle fought by attacking)
  shot NAME           a screenshot of the frame before the next step (the test compares it with its golden PNG)
  mark NAME           names the current frame for the test (a save file to check, the end)

The marks and shots become comment lines "# @shot FRAME NAME" and "# @mark FRAME NAME", which the
test reads. Run it after changing a plan:  tests/e2e/DemoPlaythroughInput.py
"""
import pathlib
import sys

HOLD, GAP, TILE = 2, 4, 8


def convert(plan):
    frame = 1
    out = []
    for number, raw in enumerate(plan.splitlines(), 1):
        line = raw.split("#", 1)[0].split()
        if not line:
            continue
        word, args = line[0], line[1:]
        try:
            if word == "wait":
                frame += int(args[0])
            elif word == "tap":
                for _ in range(int(args[1]) if len(args) > 1 else 1):
                    out += [f"{frame} +{args[0]}", f"{frame + HOLD} -{args[0]}"]
                    frame += HOLD + GAP
            elif word == "hold":
                out += [f"{frame} +{args[0]}", f"{frame + int(args[1])} -{args[0]}"]
                frame += int(args[1]) + 1
            elif word == "mash":
                end = frame + int(args[1])
                while frame < end:
                    out += [f"{frame} +{args[0]}", f"{frame + HOLD} -{args[0]}"]
                    frame += 8
            elif word in ("walk", "step"):
                # Held until just before the last step ends, so the party stops on the tile.
                tiles = int(args[1])
                for stretch in [tiles] if word == "walk" else [1] * tiles:
                    n = stretch * TILE - TILE // 2
                    out += [f"{frame} +{args[0]}", f"{frame + n} -{args[0]}"]
                    frame += stretch * TILE + 2
            elif word in ("shot", "mark"):
                out.append(f"# @{word} {frame - 1} {args[0]}")
            else:
                raise ValueError(f"unknown step \"{word}\"")
        except (IndexError, ValueError) as e:
            sys.exit(f"plan line {number}: {e}")
    out.append(f"# @mark {frame} end")
    return out


SCRIPTS = [("DemoPlaythrough.plan", "playthrough.input", "The demo played from the title to its ending"),
           ("DemoPlaythroughGameOver.plan", "playthrough-gameover.input", "The cave's save, and the collapse")]


def main():
    here = pathlib.Path(__file__).resolve().parent
    for plan, script, what in SCRIPTS:
        lines = convert((here / plan).read_text())
        header = [f"# {what}; written by DemoPlaythroughInput.py from", f"# {plan} (edit the plan, not this file)."]
        (here / script).write_text("\n".join(header + lines) + "\n")


if __name__ == "__main__":
    main()
