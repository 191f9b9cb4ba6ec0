# Sources of the seven-segment digit panel.
