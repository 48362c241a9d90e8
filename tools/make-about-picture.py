#!/usr/bin/env python3
"""Writes resources/Quorbs44.bit, the picture the about box wraps round its sphere.

The picture is 512 columns of 8 bytes (4096 bytes): column c is bytes 8c .. 8c+7, byte i
non-zero where pixel i of the column is lit, byte 0 at the top. Here it holds a banner
in an 8-pixel-high lettering of our own, repeated round the full 512 columns.

    tools/make-about-picture.py            write the file
    tools/make-about-picture.py --preview  also print the first 128 columns as text
"""
import os
import sys

BANNER = "QUORBITS FOR LINUX * "
COLUMNS = 512
CELL = 6  # five columns of letter and one of space

# Letters five columns wide and eight rows high, top row first.
FONT = {
    "Q": [".###.", "#...#", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "#...#", "####."],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "....#", "####."],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#....", "#...."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "N": ["#...#", "##..#", "##..#", "#.#.#", "#.#.#", "#..##", "#..##", "#...#"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", "..#..", ".#.#.", "#...#", "#...#"],
    "*": [".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", ".....", "....."],
    " ": ["....."] * 8,
}


def banner_columns(text):
    """The text as columns of eight lit flags, one blank column after each letter."""
    cols = []
    for ch in text:
        glyph = FONT[ch]
        for x in range(5):
            cols.append([glyph[y][x] == "#" for y in range(8)])
        cols.append([False] * 8)
    return cols


def picture():
    once = banner_columns(BANNER)
    repeats = COLUMNS // (len(once) + 2)
    # share the columns left over as extra space after each repeat, so the loop is even
    spare = COLUMNS - repeats * len(once)
    cols = []
    for r in range(repeats):
        cols += once + [[False] * 8] * (spare // repeats + (1 if r < spare % repeats else 0))
    assert len(cols) == COLUMNS
    return bytes(0xFF if lit else 0 for col in cols for lit in col)


def main():
    data = picture()
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "resources", "Quorbs44.bit"), "wb") as f:
        f.write(data)
    if "--preview" in sys.argv:
        for y in range(8):
            print("".join("#" if data[8 * c + y] else "." for c in range(128)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
