# Tests of the stop-name dot-matrix line.
