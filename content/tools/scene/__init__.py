"""The scene generator's parts: one module per room, the UI modules, the wiring that merges
them into one scene and the checks that run over the result. See ../README.md."""
