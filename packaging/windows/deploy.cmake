# Puts beside a cross-built cookiora.exe, in DEPLOY_DIR, the chosen Qt plugins
# and every DLL that the program and those plugins import, through the Qt
# SDK's deploy script. The program itself is installed on its own.
file(MAKE_DIRECTORY ${DEPLOY_DIR})
set(inputs ${PROGRAM})
foreach(plugin ${PLUGINS})
  get_filename_component(folder ${plugin} DIRECTORY)
  file(COPY ${QT_PREFIX}/plugins/${plugin}.dll DESTINATION ${DEPLOY_DIR}/${folder})
  list(APPEND inputs ${DEPLOY_DIR}/${plugin}.dll)
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "QT_MINGW_PLUGINS= "
          bash ${QT_PREFIX}/bin/qt-mingw-deploy.sh ${DEPLOY_DIR} ${inputs}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
