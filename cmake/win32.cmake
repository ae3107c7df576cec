set(ORN_ARCHITECTURE win32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)

# The x87 unit's excess precision breaks rounding and equality. Windows aligns the stack to 4 bytes only,
# so code that it calls back must realign before it uses SSE.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")
