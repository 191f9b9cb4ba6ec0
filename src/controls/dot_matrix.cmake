# Sources of the stop-name dot-matrix line.
