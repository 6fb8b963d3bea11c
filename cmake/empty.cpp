// Lets a layer that has no sources of its own yet still form a library.
