"""The shared parts of the end-to-end tests: a private X server and desktop,
the processes they start, waiting, screenshots, the tutor's accessibility
tree and the program's own tables. Nothing here knows the tutor's logic
beyond what its tables and its window say."""
