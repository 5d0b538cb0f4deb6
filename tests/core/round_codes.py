#!/usr/bin/python3
"""Writes, or checks, the table of round codes that every edition's tests read.

The codes, their questions and the result codes are computed here a second time,
in Python and from the algorithms as the README describes them, so that the
table does not merely repeat what the C++ core computes.

Usage: round_codes.py check path/to/round-codes.txt   (fails on any difference)
       round_codes.py write path/to/round-codes.txt
"""

import sys

ALPHABET = "23456789ABCDEFGHJKMNPQRSTUVWXYZ"
BASE = 31
COUNTS = (10, 15, 20, 30)
LEVELS = 5
SEEDS = 31**5 // 20
MASK = 2**64 - 1


def digits_of(value, length):
    digits = []
    for _ in range(length):
        digits.append(value % BASE)
        value //= BASE
    assert value == 0
    return digits[::-1]


def value_of(digits):
    value = 0
    for digit in digits:
        value = value * BASE + digit
    return value


def with_check(digits):
    """The digits followed by the one that makes sum(weight x digit) divisible
    by 31, the weights counting down to 1 at the check digit."""
    n = len(digits) + 1
    total = sum((n - k) * d for k, d in enumerate(digits))
    return digits + [-total % BASE]


def text(digits):
    return "".join(ALPHABET[d] for d in digits)


def round_number(level, count, seed):
    return (seed * LEVELS + level - 1) * len(COUNTS) + COUNTS.index(count)


def round_code(number):
    return text(with_check(digits_of(number, 5)))


def splitmix64(seed):
    state = seed
    while True:
        state = (state + 0x9E3779B97F4A7C15) & MASK
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        yield z ^ (z >> 31)


def questions(number, count):
    draws = splitmix64(number)

    def below(n):
        while True:
            r = next(draws)
            if r >= 2**64 % n:
                return r % n

    elements = list(range(1, 110))
    for i in range(count):
        j = i + below(109 - i)
        elements[i], elements[j] = elements[j], elements[i]
    return elements[:count]


def mixed(digits):
    digits = list(digits)
    for time in range(4):
        for p in range(7):
            before = digits[(p - 1) % 7]
            digits[p] = (digits[p] + pow((before + 7 * time + p) % BASE, 7, BASE)) % BASE
    return digits


def result_code(number, right):
    return text(with_check(mixed(digits_of(number * BASE + right, 7))))


def table():
    lines = [
        "# Round codes and what they mean, the same on every edition:",
        "#   round CODE LEVEL COUNT SEED: the elements asked, in order",
        "#   result ROUND-CODE RIGHT RESULT-CODE",
        "# Written by tests/core/round_codes.py from the algorithms in the README.",
    ]
    seeds = [0, 1, SEEDS - 1, 77, 4096, 31**3, 271828, 314159, 1000000, 1431455,
             86399999 % SEEDS, 12, 999, 65536, 500000, 2**20, 123456, 31**4, 700001, 42]
    rounds = []
    for index, (level, count) in enumerate(
            (level, count) for level in range(1, LEVELS + 1) for count in COUNTS):
        rounds.append((level, count, seeds[index]))
    rounds += [(1, 30, 0), (5, 30, SEEDS - 1), (3, 20, 3), (3, 20, 4), (3, 20, 257213)]
    for level, count, seed in rounds:
        number = round_number(level, count, seed)
        asked = " ".join(str(e) for e in questions(number, count))
        lines.append(f"round {round_code(number)} {level} {count} {seed}: {asked}")
    for level, count, seed in dict.fromkeys(rounds[::3] + [rounds[-1]]):
        number = round_number(level, count, seed)
        for right in sorted({0, 1, count // 2, count - 3, count - 1, count}):
            lines.append(f"result {round_code(number)} {right} {result_code(number, right)}")
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("check", "write"):
        sys.exit(__doc__)
    expected = table()
    if sys.argv[1] == "write":
        with open(sys.argv[2], "w", encoding="ascii", newline="\n") as file:
            file.write(expected)
        return
    with open(sys.argv[2], encoding="ascii") as file:
        actual = file.read()
    if actual != expected:
        for number, (want, have) in enumerate(
                zip(expected.splitlines(), actual.splitlines()), start=1):
            if want != have:
                print(f"line {number}: the table has\n  {have}\nbut the algorithm gives\n  {want}")
                break
        sys.exit("the table of round codes does not follow the algorithms")


if __name__ == "__main__":
    main()
