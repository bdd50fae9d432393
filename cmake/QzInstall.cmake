# The installed layout (`cmake --install`): programs that read nothing beside themselves in bin/;
# LumoraTool and the tools that read its picture packages and preview pictures from beside
# themselves in lib/lumoratool/ (QZ_LUMORA_DIR), each linked from bin/; LumoraTool's read-only
# data (the exercise library) in share/LumoraTool/, found relative to the program's folder.
include(GNUInstallDirs)
set(QZ_LUMORA_DIR ${CMAKE_INSTALL_LIBDIR}/lumoratool)
set(QZ_LUMORA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/LumoraTool)
file(RELATIVE_PATH QZ_LUMORA_DATA_FROM_PROGRAM /${QZ_LUMORA_DIR} /${QZ_LUMORA_DATA_DIR})

# Installs the programs of the targets given into bin/.
function(qz_install_programs)
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# Installs the program of target into QZ_LUMORA_DIR (component lumoratool, with the pictures it
# reads) and links it from bin/: the program finds its pictures through its own resolved path.
function(qz_install_beside_lumoratool target)
  install(TARGETS ${target} RUNTIME DESTINATION ${QZ_LUMORA_DIR} COMPONENT lumoratool)
  file(RELATIVE_PATH link /${CMAKE_INSTALL_BINDIR} /${QZ_LUMORA_DIR}/${target})
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK \"${link}\" \"\${bin}/${target}\" SYMBOLIC)
    message(STATUS \"Linking: \${bin}/${target}\")" COMPONENT lumoratool)
endfunction()
