// Compiled only so that the test programs' precompiled headers (cmake/Quenor.cmake) have a target to be made in.
