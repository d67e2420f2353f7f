# Compiler and linker flags for every target, in one place.

add_compile_options(-Wall -Wextra)
# The same arithmetic on every target: SSE2 floats, no fused multiply-adds.
add_compile_options(-ffp-contract=off -fno-math-errno)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "i[3-6]86")
    add_compile_options(-msse2 -mfpmath=sse)
endif()
add_compile_options(-ffunction-sections -fdata-sections)

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# The sanitizer builds: light optimisation and line tables are all their reports need,
# and compile in about half the time of -O2 -g.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")

if(WIN32)
    # Programs and plug-ins import nothing but Windows system libraries.
    add_link_options(-static -Wl,--gc-sections)
    add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)
else()
    add_link_options(-Wl,--gc-sections)
endif()

set(VORLAK_SANITIZE "" CACHE STRING "Sanitizers for a checking build, e.g. address,undefined or thread")
if(VORLAK_SANITIZE)
    add_compile_options(-fsanitize=${VORLAK_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${VORLAK_SANITIZE})
endif()
