# Cross-build for ARMv5TE Linux without a floating-point unit (Debian's
# armel, soft float), the tests run on an emulated ARM926 core. Here the
# -dev folder is a whole root (tools/arm-sysroot): the armel C library and
# the SDL stack are not installed on this machine.
set(TALVOR_ARM_TRIPLET arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/arm-toolchain.cmake)

if(TALVOR_ARM_DEV)
    list(APPEND CMAKE_PREFIX_PATH "${TALVOR_ARM_DEV}/usr")
    # The libraries the SDL stack needs in turn are found in the same root.
    foreach(dir ${TALVOR_ARM_DEV}/usr/lib/arm-linux-gnueabi ${TALVOR_ARM_DEV}/lib/arm-linux-gnueabi
            ${TALVOR_ARM_DEV}/usr/lib/arm-linux-gnueabi/pulseaudio)
        string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${dir}")
        string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,-rpath-link,${dir}")
        string(APPEND CMAKE_MODULE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${dir}")
    endforeach()
    # That root is the emulated machine's: its loader, C library and SDL.
    set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -cpu arm926 -L ${TALVOR_ARM_DEV})
endif()
