# Writes the menu entry when installing, so that its command names the
# launcher where this install puts it, also under `cmake --install --prefix`.
# In: BINDIR (relative to the prefix, or absolute), SOURCE, OUTPUT.
if(IS_ABSOLUTE "${BINDIR}")
    set(launcher "${BINDIR}/talvor")
else()
    set(launcher "${CMAKE_INSTALL_PREFIX}/${BINDIR}/talvor")
endif()

# A command with blanks or special characters is quoted the way menu entries
# want it: \ " ` $ escaped inside the quotes, then every \ doubled again.
set(TALVOR_EXEC "${launcher}")
if(NOT launcher MATCHES "^[A-Za-z0-9/._+-]+$")
    string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" quoted "${launcher}")
    string(REPLACE "\\" "\\\\" quoted "${quoted}")
    set(TALVOR_EXEC "\"${quoted}\"")
endif()
# Written under a new name and renamed over the old entry: an entry left by
# an install as root is replaced, not written through.
file(REMOVE "${OUTPUT}.new")
configure_file("${SOURCE}" "${OUTPUT}.new" @ONLY)
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
