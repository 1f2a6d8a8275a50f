# Cross-build for ARMv5TE Linux without a floating-point unit (Debian's
# armel, soft float), the tests run on an emulated ARM926 core.
# tools/arm-setup passes TALVOR_ARM_DEV: a root folder holding the armel C
# library, the SDL stack and its -dev files (tools/arm-sysroot), which are
# not installed on this machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)

set(TALVOR_ARM_FLAGS "" CACHE STRING "Code generation flags for the ARM target")
set(CMAKE_C_FLAGS_INIT "${TALVOR_ARM_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${TALVOR_ARM_FLAGS}")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

set(TALVOR_ARM_DEV "" CACHE PATH "Root folder of the armel libraries")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TALVOR_ARM_FLAGS TALVOR_ARM_DEV)
if(TALVOR_ARM_DEV)
    set(ENV{PKG_CONFIG_LIBDIR} "${TALVOR_ARM_DEV}/usr/lib/arm-linux-gnueabi/pkgconfig")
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
