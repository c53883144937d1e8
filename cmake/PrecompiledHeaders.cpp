// Compiled only so that the libraries' precompiled headers (cmake/Quenor.cmake) have a target to be made in.
