# Writes OUTPUT, a header with the project's VERSION and the commit of the checkout in SOURCE_DIR
# ("unknown" outside a git checkout); the file is rewritten only when they change, so a build
# recompiles what includes it only after a new commit.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
    set(commit unknown)
endif()
file(WRITE "${OUTPUT}.new"
    "// Made by the build: the version of the program and the commit it was built from.\n"
    "#pragma once\n\n"
    "#define DEDOVID_VERSION \"${VERSION}\"\n"
    "#define DEDOVID_COMMIT \"${commit}\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.new" "${OUTPUT}")
file(REMOVE "${OUTPUT}.new")
