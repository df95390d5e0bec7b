# Every file in src/embedded/ becomes a byte array reachable through
# embedded/Embedded.h: FindEmbedded("name") returns its bytes.
file(GLOB VESKAN_EMBED_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/embedded/files/*)
set(VESKAN_EMBED_CPP ${CMAKE_BINARY_DIR}/generated/EmbeddedFiles.cpp)
# A list argument would be split into separate shell words: pass it joined with '|'.
string(REPLACE ";" "|" VESKAN_EMBED_ARG "${VESKAN_EMBED_FILES}")
add_custom_command(
  OUTPUT ${VESKAN_EMBED_CPP}
  COMMAND ${CMAKE_COMMAND} -DOUT=${VESKAN_EMBED_CPP} "-DFILES=${VESKAN_EMBED_ARG}"
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFiles.cmake
  DEPENDS ${VESKAN_EMBED_FILES} ${CMAKE_SOURCE_DIR}/cmake/EmbedFiles.cmake
  COMMENT "Embedding built-in resources"
  VERBATIM)
target_sources(veskan_engine PRIVATE ${VESKAN_EMBED_CPP})
