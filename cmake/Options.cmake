# Compiler and linker settings of every target.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# With -fipa-ra GCC keeps values in scratch registers across a call to the thunk of an inline function, although
# the linker may pick another source file's copy of that function, which overwrites them.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -fno-ipa-ra -DNDEBUG")
set(CMAKE_CXX_FLAGS_DEBUG "-Og -g1 -D_GLIBCXX_ASSERTIONS -fsanitize=undefined -fsanitize-undefined-trap-on-error")

add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wshadow;-Werror;-Wa,-mbig-obj>")
add_compile_definitions(UNICODE _UNICODE)
add_link_options(-static)
include_directories(${PROJECT_SOURCE_DIR})

# Programs find the libraries that they load at run time beside themselves.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_SHARED_LIBRARY_PREFIX "")
