# Writes the packer's build stamp, a digest of its own sources: each file's path under src/packer and the SHA-256
# of its bytes, in path order, "path:digest;" each, digested once more. The source that gives it to the packer
# (packer::BuildStamp) is rewritten only when the stamp differs, so that an edit which changes nothing recompiles
# nothing.
# Run as: cmake -DSOURCE_DIR=<checkout> -DOUTPUT=<source> -P packer-stamp.cmake
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src/packer ${SOURCE_DIR}/src/packer/*.cpp ${SOURCE_DIR}/src/packer/*.h)
list(SORT sources)
set(listed "")
foreach(source IN LISTS sources)
  file(SHA256 ${SOURCE_DIR}/src/packer/${source} digest)
  string(APPEND listed "${source}:${digest};")
endforeach()
string(SHA256 stamp "${listed}")
set(text "// Written by the build (cmake/packer-stamp.cmake): the digest of the packer's sources.\n#include \"packer/Packer.h\"\n\nnamespace packer {\n\nconst char* BuildStamp() {\n  return \"${stamp}\";\n}\n\n}  // namespace packer\n")
set(old "")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
