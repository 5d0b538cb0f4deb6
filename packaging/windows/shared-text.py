#!/usr/bin/env python3
"""Prints a text constant of the window's shared description, so that the packages
name the keyboard mode's entry, and pass the options, with the very words the
program uses:
    shared-text.py HEADER.h kKeyboardModeEntry"""
import re
import sys

header, name = sys.argv[1], sys.argv[2]
text = open(header, encoding="utf-8").read()
found = re.search(name + r'\s*=\s*"([^"]*)"', text)
if not found:
    sys.exit(f"{name} is not in {header}")
print(found.group(1))
