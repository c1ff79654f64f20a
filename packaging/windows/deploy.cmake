# Puts beside a cross-built cookiora.exe, in DEPLOY_DIR, the chosen Qt plugins
# and every DLL that the program and those plugins import, found by following
# the imports (windeployqt does not run on Linux). The Qt DLLs come from the
# SDK as they are; the compiler's runtime DLLs are stripped of their debug
# information. DLLs found nowhere are Windows' own. The program itself is
# installed on its own.
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${DEPLOY_DIR})
set(queue ${PROGRAM})
foreach(plugin ${PLUGINS})
  get_filename_component(folder ${plugin} DIRECTORY)
  file(COPY ${QT_PREFIX}/plugins/${plugin}.dll DESTINATION ${DEPLOY_DIR}/${folder})
  list(APPEND queue ${DEPLOY_DIR}/${plugin}.dll)
endforeach()
set(seen)
while(queue)
  list(POP_FRONT queue file)
  execute_process(COMMAND ${OBJDUMP} -p ${file} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
  foreach(import ${imports})
    string(REPLACE "DLL Name: " "" dll "${import}")
    string(TOLOWER "${dll}" key)
    if(key IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${key})
    foreach(dir ${QT_PREFIX}/bin ${RUNTIME_DIRS})
      if(EXISTS ${dir}/${dll})
        file(COPY ${dir}/${dll} DESTINATION ${DEPLOY_DIR})
        if(NOT dir STREQUAL "${QT_PREFIX}/bin")
          execute_process(COMMAND ${STRIP} --strip-unneeded ${DEPLOY_DIR}/${dll}
                          COMMAND_ERROR_IS_FATAL ANY)
        endif()
        list(APPEND queue ${DEPLOY_DIR}/${dll})
        break()
      endif()
    endforeach()
  endforeach()
endwhile()
