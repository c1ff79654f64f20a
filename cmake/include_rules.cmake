# Checks the includes of one layer's folders (run with cmake -P):
#   -DSOURCE_DIR=<src>  -DFOLDERS=<its folders>  -DBELOW=<folders it may use>
# folders separated by commas. Each quoted include names a folder from src/
# ("app/look.h") or a file of its own folder ("look.h"); it never names a
# folder of a higher layer, and never climbs with "..", which would reach any
# folder whatever the layer.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" folders "${FOLDERS}")
string(REPLACE "," ";" below "${BELOW}")
set(all_folders platform app cookie web farewell startup)
set(faults)
foreach(folder ${folders})
  file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" included "${line}")
      string(REGEX MATCH "^[^/]+/" top "${included}")
      string(REGEX REPLACE "/$" "" top "${top}")
      if(included MATCHES "(^|/)\\.\\./")
        list(APPEND faults "${file}: ${line}\n  name the folder from src/ (\"app/look.h\"), never climb with \"..\"")
      elseif(top AND top IN_LIST all_folders AND NOT top IN_LIST folders
             AND NOT top IN_LIST below)
        list(APPEND faults "${file}: ${line}\n  ${top}/ is in a higher layer than ${folder}/: includes point down, platform <- app <- cookie, web, farewell <- startup")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  string(JOIN "\n" message ${faults})
  message(FATAL_ERROR "${message}")
endif()
