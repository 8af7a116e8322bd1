# Fails when a source of the directory DIR includes a header matching the regular expression
# FORBIDDEN, naming each such line: the compiler cannot prove this, as the system headers are on
# every include path.
file(GLOB sources ${DIR}/*.h ${DIR}/*.cpp)
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${FORBIDDEN})")
  foreach(line ${lines})
    string(APPEND found "\n  ${source}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes it may not have:${found}")
endif()
