"""Prints the size and the FNV-1a (64 bits, hexadecimal) of a file, as the
uninstallers' helper (DataFileCleanup.cpp) recognises the data file we shipped:
    python3 data-file-digest.py FILE"""
import sys

data = open(sys.argv[1], "rb").read()
digest = 14695981039346656037
for byte in data:
    digest = ((digest ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
print(len(data), "%016x" % digest)
