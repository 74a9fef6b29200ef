# Options for every target of this project. They do not reach a host that links the library.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-Wall -Wextra -Wpedantic)
if(IXO2_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

# The same request gives the same bytes everywhere: no fused multiply-add, no x87 excess precision.
add_compile_options(-ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
  # When GCC 12 packs two neighbouring double -> float -> double conversions into one vector, it drops the rounding.
  add_compile_options(-fno-tree-slp-vectorize)
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  add_compile_options(-msse2 -mfpmath=sse)
endif()

if(IXO2_SANITIZERS)
  add_compile_options(-fsanitize=${IXO2_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${IXO2_SANITIZERS})
endif()
