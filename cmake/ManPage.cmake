# Writes the manual page ironvale.6 from the game's --help and --version:
#   cmake -DGAME=path/to/ironvale -DOUT=ironvale.6 -DDATE=2027-01-04 -P cmake/ManPage.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${GAME} --help OUTPUT_VARIABLE help RESULT_VARIABLE helpCode)
execute_process(COMMAND ${GAME} --version OUTPUT_VARIABLE version RESULT_VARIABLE versionCode
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT helpCode EQUAL 0 OR NOT versionCode EQUAL 0)
  message(FATAL_ERROR "${GAME} --help or --version failed")
endif()
string(REGEX REPLACE ".* " "" number "${version}")

# Roff takes a backslash as an escape, a hyphen as a hyphen, and a dot or quote opening a line as a request.
function(roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Semicolons are list separators to CMake: each line is split on newlines with them hidden.
string(REPLACE ";" "@SEMI@" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(description "")
set(options "")
set(tail "")
set(part usage)
foreach(line IN LISTS lines)
  string(REPLACE "@SEMI@" ";" line "${line}")
  string(STRIP "${line}" stripped)
  if(part STREQUAL "usage")
    if(stripped STREQUAL "")
      set(part description)
    else()
      string(REGEX REPLACE "^usage: ironvale " "" stripped "${stripped}")
      roff("${stripped}" text)
      string(APPEND synopsis "${text}\n")
    endif()
  elseif(part STREQUAL "description")
    if(stripped STREQUAL "options:")
      set(part options)
    elseif(NOT stripped STREQUAL "")
      roff("${stripped}" text)
      string(APPEND description "${text}\n")
    endif()
  elseif(part STREQUAL "options")
    if(line MATCHES "^  (-[^ ].*[^ ])   +([^ ].*)$")
      # An option: its name and value words, then what it does.
      roff("${CMAKE_MATCH_1}" name)
      roff("${CMAKE_MATCH_2}" text)
      string(APPEND options ".TP\n.B ${name}\n${text}\n")
    elseif(line MATCHES "^   +([^ ].*)$")
      roff("${CMAKE_MATCH_1}" text)
      string(APPEND options "${text}\n")
    elseif(stripped STREQUAL "")
      set(part tail)
      set(paragraph ON)
    endif()
  else()
    if(stripped STREQUAL "")
      set(paragraph ON)
    else()
      string(REGEX REPLACE "^exit codes: " "" rest "${stripped}")
      if(NOT rest STREQUAL stripped)
        string(APPEND tail ".SH \"EXIT STATUS\"\n")
      elseif(paragraph)
        string(APPEND tail ".PP\n")
      endif()
      set(paragraph OFF)
      roff("${rest}" text)
      string(APPEND tail "${text}\n")
    endif()
  endif()
endforeach()

file(WRITE ${OUT} ".\\\" Written from `ironvale --help` by cmake/ManPage.cmake: edit the help text, not this file.
.TH IRONVALE 6 \"${DATE}\" \"Ironvale Case Simulator ${number}\" \"Games\"
.SH NAME
ironvale \\- Ironvale Case Simulator, a case\\-opening game
.SH SYNOPSIS
.nf
.B ironvale
${synopsis}.fi
.SH DESCRIPTION
${description}.SH OPTIONS
${options}${tail}.SH FILES
.TP
.I $XDG_DATA_HOME/ironvale
the save folder (by default
.IR ~/.local/share/ironvale ),
with the preference store, backups and exports
.TP
.I $XDG_STATE_HOME/ironvale/ironvale.log
the log of the games played on the default save folder (by default
.IR ~/.local/state/ironvale );
a game given \\-\\-data\\-dir keeps its log in that folder
.TP
.I /usr/share/ironvale
the game's catalogue, texts, pictures, models and sounds
")
