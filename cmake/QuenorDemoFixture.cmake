# Makes one demo product for the tests, once per build rather than once per test program: OUT/launcher runs
# INSTALLER with the setup file's own path first (as the tests' WriteSetupLauncher writes it), so the setup
# files stay small and always run the installer of this build; OUT/build1 and OUT/build2 are DEMO_PRODUCT's.
# -D DEMO_PRODUCT=<tool> -D INSTALLER=<program> -D OUT=<folder> [-D EXTENSION=<module>] [-D PREFERENCES=ON]
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
# Started from the machine, from its file's descriptor, the script is named by that descriptor: its own path is
# where the descriptor leads. Started from a sealed copy in memory (the removal's hand-over), it has no file: it
# writes itself where the program knows itself to be then, by its name in its working folder.
file(WRITE "${OUT}/launcher" "#!/bin/sh\nself=$0\ncase $self in /dev/fd/*)\n  fd=\${self#/dev/fd/}\n  self=$(readlink \"/proc/$$/fd/$fd\")\n  case $self in /memfd:*)\n    name=\${self#/memfd:}\n    self=\"$PWD/\${name% (deleted)}\"\n    cat \"/proc/$$/fd/$fd\" >\"$self\";;\n  esac;;\nesac\nexec '${INSTALLER}' \"-DebugSetup:$self\" \"$@\"\n")
file(CHMOD "${OUT}/launcher" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
# The tests only read the products: packed quickly, not small.
set(options --fast-packing)
if(EXTENSION)
  list(APPEND options --extension "${EXTENSION}")
endif()
if(PREFERENCES)
  list(APPEND options --preferences)
endif()
execute_process(COMMAND "${DEMO_PRODUCT}" --installer "${OUT}/launcher" ${options} "${OUT}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  file(REMOVE_RECURSE "${OUT}")
  message(FATAL_ERROR "${DEMO_PRODUCT} failed (${result}):\n${output}")
endif()
