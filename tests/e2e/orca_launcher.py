"""Starts Orca with its debug file written line by line, so that a test reads each
phrase as soon as Orca has spoken it (Orca's own file is buffered).

    python3 orca_launcher.py DEBUG_FILE [ORCA ARGUMENTS...]
"""

import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"

debug_file = sys.argv[1]
_open = builtins.open


def _line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == debug_file and "w" in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = _line_buffered
sys.argv = [ORCA, "--debug-file=" + debug_file] + sys.argv[2:]
runpy.run_path(ORCA, run_name="__main__")
