# Tests of the seven-segment digit panel.
