# Checks the interpretation note files and turns them into a C++ header of
# constexpr tables.
#
#   cmake -DNOTES_DIR=<folder of the note files> -DMARK_KEYS=<key list>
#         -DOUTPUT=<header> -P EmbedNotes.cmake
#
# Note file format (UTF-8):
#   - Lines starting with '#' before the first entry are comments.
#   - "@@ KEY" starts an entry; every following line up to the next "@@" line
#     or the end of the file is its note.
#   - Blank lines are dropped, leading and trailing blanks of a line are
#     dropped, and the lines are joined without any separator; a line that is
#     exactly \n stands for a line break inside the note.
#
# Every file has a set of keys: a fixed list below, joined by the keys the
# key list MARK_KEYS names for the file. That list is written by the build
# step interpret_mark_key_list from the chart engine's mark table, one
# "file<TAB>key" line for each note a mark of the chart needs; a file it
# names that is none of the fixed files below is a mark note file, compiled
# into a table of its own named after the file (marks_patterns.txt →
# marks_patterns). A missing file, a missing, duplicate or unknown key, an
# entry without text, or a key list line that names no note file stops the
# build with a list of every problem found, so the tables are never partly
# filled. The header is only rewritten when its content changes.
#
# Besides the tables, the header lists every compiled note file with its
# table (noteFiles), which is how the mark notes are looked up.

cmake_minimum_required(VERSION 3.25)

foreach(required NOTES_DIR MARK_KEYS OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "EmbedNotes.cmake needs -D${required}=...")
  endif()
endforeach()

# CMake lists are separated by ';' and do not split inside '[' ... ']', so
# while a file is cut into lines these three characters are replaced by
# control characters that cannot occur in a note.
string(ASCII 1 SEMICOLON_MARK)
string(ASCII 2 OPEN_BRACKET_MARK)
string(ASCII 3 CLOSE_BRACKET_MARK)
string(ASCII 4 END_OF_FILE_MARK)
string(ASCII 239 187 191 UTF8_BOM)

set_property(GLOBAL PROPERTY NOTE_PROBLEMS "")

function(report_problem text)
  set_property(GLOBAL APPEND_STRING PROPERTY NOTE_PROBLEMS "  ${text}\n")
endfunction()

function(restore_marks var text)
  string(REPLACE "${SEMICOLON_MARK}" ";" text "${text}")
  string(REPLACE "${OPEN_BRACKET_MARK}" "[" text "${text}")
  string(REPLACE "${CLOSE_BRACKET_MARK}" "]" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# One line of note text as the body of a C++ string literal.
function(cxx_literal_body var text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "?" "\\?" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  restore_marks(text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# Reads one note file whose keys must be exactly the list `expected_keys`.
# For every entry found, sets NOTE_<md5 of file name and key> in the caller's
# scope to the note as a sequence of C++ string literals.
function(read_note_file file_name expected_keys)
  set(path "${NOTES_DIR}/${file_name}")
  if(NOT EXISTS "${path}")
    report_problem("${file_name}: the file is missing (looked in ${NOTES_DIR})")
    return()
  endif()

  file(READ "${path}" content)
  string(SUBSTRING "${content}" 0 3 head)
  if(head STREQUAL UTF8_BOM)
    string(SUBSTRING "${content}" 3 -1 content)
  endif()
  string(REPLACE "\r" "" content "${content}")
  string(REPLACE ";" "${SEMICOLON_MARK}" content "${content}")
  string(REPLACE "[" "${OPEN_BRACKET_MARK}" content "${content}")
  string(REPLACE "]" "${CLOSE_BRACKET_MARK}" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")

  set(seen_keys "")
  set(in_entry FALSE)
  set(key "")
  set(key_line 0)
  set(note "")
  set(line_number 0)
  # One pass over the lines plus a final end marker that closes the last entry.
  foreach(raw_line IN LISTS lines ITEMS "${END_OF_FILE_MARK}")
    if(raw_line STREQUAL END_OF_FILE_MARK)
      set(is_end TRUE)
    else()
      set(is_end FALSE)
      math(EXPR line_number "${line_number} + 1")
    endif()
    string(STRIP "${raw_line}" line)

    if(is_end OR line MATCHES "^@@")
      # Close the entry that is open.
      if(NOT key STREQUAL "")
        if(NOT has_text)
          report_problem("${file_name}:${key_line}: the entry ${key} has no text")
        endif()
        string(MD5 key_hash "${file_name}/${key}")
        set(NOTE_${key_hash} "${note}" PARENT_SCOPE)
      endif()
      set(key "")
      set(note "")
      set(has_text FALSE)
      if(is_end)
        break()
      endif()

      if(NOT line MATCHES "^@@ ")
        restore_marks(shown "${line}")
        report_problem("${file_name}:${line_number}: an entry line must read \"@@ KEY\": ${shown}")
        set(in_entry TRUE)
        continue()
      endif()
      string(SUBSTRING "${line}" 3 -1 new_key)
      string(STRIP "${new_key}" new_key)
      restore_marks(shown_key "${new_key}")
      list(FIND expected_keys "${new_key}" expected_index)
      list(FIND seen_keys "${new_key}" seen_index)
      if(new_key STREQUAL "")
        report_problem("${file_name}:${line_number}: an entry without a key")
      elseif(expected_index EQUAL -1)
        report_problem("${file_name}:${line_number}: unknown key ${shown_key}")
      elseif(NOT seen_index EQUAL -1)
        string(MD5 key_hash "${new_key}")
        report_problem("${file_name}:${line_number}: the key ${new_key} appears a second time (first at line ${LINE_${key_hash}})")
      else()
        list(APPEND seen_keys "${new_key}")
        string(MD5 key_hash "${new_key}")
        set(LINE_${key_hash} ${line_number})
        set(key "${new_key}")
        set(key_line ${line_number})
      endif()
      # A rejected entry still swallows its text lines below (key stays empty).
      set(in_entry TRUE)
      continue()
    endif()

    if(line STREQUAL "")
      continue()
    endif()
    if(NOT in_entry)
      if(NOT line MATCHES "^#")
        restore_marks(shown "${line}")
        report_problem("${file_name}:${line_number}: text before the first \"@@ KEY\" line: ${shown}")
      endif()
      continue()
    endif()
    if(key STREQUAL "")
      continue()
    endif()
    if(line STREQUAL "\\n")
      set(piece "\\n")
    else()
      cxx_literal_body(piece "${line}")
      set(has_text TRUE)
    endif()
    if(note STREQUAL "")
      set(note "\"${piece}\"")
    else()
      string(APPEND note "\n        \"${piece}\"")
    endif()
  endforeach()

  set(missing "")
  foreach(wanted IN LISTS expected_keys)
    list(FIND seen_keys "${wanted}" seen_index)
    if(seen_index EQUAL -1)
      list(APPEND missing "${wanted}")
    endif()
  endforeach()
  list(LENGTH missing missing_count)
  if(missing_count GREATER 0)
    list(JOIN missing " " missing_text)
    report_problem("${file_name}: ${missing_count} key(s) missing: ${missing_text}")
  endif()
endfunction()

# ---------------------------------------------------------------------------
# The tables, their files and their keys (in the order of the tables).

set(plate_stems 乙 丙 丁 戊 己 庚 辛 壬 癸)

function(combination_keys var)
  set(keys "")
  foreach(heaven IN LISTS ARGN)
    foreach(earth IN LISTS plate_stems)
      list(APPEND keys "${heaven}加${earth}")
    endforeach()
  endforeach()
  set(${var} "${keys}" PARENT_SCOPE)
endfunction()

combination_keys(yi_wu_keys 乙 丙 丁 戊)
combination_keys(ji_gui_keys 己 庚 辛 壬 癸)
set(spirit_keys 值符 螣蛇 太阴 六合 白虎 玄武 九地 九天)
set(star_keys 天禽 天蓬 天芮 天任 天冲 天辅 天英 天柱 天心)
set(gate_keys 休门 生门 伤门 杜门 景门 死门 惊门 开门)
set(palace_keys 乾宫 坎宫 艮宫 巽宫 震宫 离宫 坤宫 兑宫)
set(stem_keys ${plate_stems})
set(program_text_keys version about tianyi_title tianyi_text1 tianyi_text2 splash_attribution
    reading_title reading_text reading_map_caption reading_map)
set(taibai_keys taibai)
set(set_up_method_keys methods_title methods_text)
set(time_place_keys time_place_title time_place_text)

# The files with a fixed list of keys, and the table each one fills (the two
# stem combination files fill one table).
set(fixed_files stem_combinations_yi_wu.txt stem_combinations_ji_gui.txt spirits.txt stars.txt
    gates.txt palaces.txt stems.txt program_texts.txt taibai_chapter9.txt set_up_methods.txt time_and_place.txt)
set(fixed_tables stemCombinations stemCombinations spirits stars
    gates palaces stems programTexts taibai setUpMethods timeAndPlace)
# The mark note files, in the order the key list first names them.
set(mark_file_names "")

# The key list: keys added to each file's fixed list.
if(NOT EXISTS "${MARK_KEYS}")
  report_problem("the mark key list ${MARK_KEYS} is missing")
else()
  file(STRINGS "${MARK_KEYS}" mark_key_lines ENCODING UTF-8)
  set(mark_line_number 0)
  foreach(line IN LISTS mark_key_lines)
    math(EXPR mark_line_number "${mark_line_number} + 1")
    if(line STREQUAL "")
      continue()
    endif()
    string(FIND "${line}" "\t" tab)
    if(tab LESS 1)
      report_problem("mark key list, line ${mark_line_number}: not \"file<TAB>key\": ${line}")
      continue()
    endif()
    string(SUBSTRING "${line}" 0 ${tab} file_name)
    math(EXPR key_start "${tab} + 1")
    string(SUBSTRING "${line}" ${key_start} -1 key)
    list(FIND fixed_files "${file_name}" fixed_index)
    if(fixed_index EQUAL -1)
      if(NOT file_name MATCHES "^[a-z][a-z0-9_]*\\.txt$")
        report_problem("mark key list, line ${mark_line_number}: not a note file name: ${file_name}")
        continue()
      endif()
      string(REGEX REPLACE "\\.txt$" "" table "${file_name}")
      list(FIND fixed_tables "${table}" clash_index)
      if(NOT clash_index EQUAL -1)
        report_problem("mark key list, line ${mark_line_number}: ${file_name} would fill the table ${table} of another file")
        continue()
      endif()
      list(FIND mark_file_names "${file_name}" mark_index)
      if(mark_index EQUAL -1)
        list(APPEND mark_file_names "${file_name}")
      endif()
    endif()
    string(MD5 file_hash "${file_name}")
    list(APPEND MARK_KEYS_${file_hash} "${key}")
  endforeach()
endif()

# The keys of a file: its fixed keys followed by those of the key list.
function(keys_of var file_name)
  string(MD5 file_hash "${file_name}")
  set(keys ${ARGN} ${MARK_KEYS_${file_hash}})
  list(REMOVE_DUPLICATES keys)
  set(${var} "${keys}" PARENT_SCOPE)
endfunction()

keys_of(yi_wu_keys stem_combinations_yi_wu.txt ${yi_wu_keys})
keys_of(ji_gui_keys stem_combinations_ji_gui.txt ${ji_gui_keys})
keys_of(spirit_keys spirits.txt ${spirit_keys})
keys_of(star_keys stars.txt ${star_keys})
keys_of(gate_keys gates.txt ${gate_keys})
keys_of(palace_keys palaces.txt ${palace_keys})
keys_of(stem_keys stems.txt ${stem_keys})
keys_of(program_text_keys program_texts.txt ${program_text_keys})
keys_of(taibai_keys taibai_chapter9.txt ${taibai_keys})
keys_of(set_up_method_keys set_up_methods.txt ${set_up_method_keys})
keys_of(time_place_keys time_and_place.txt ${time_place_keys})

read_note_file(stem_combinations_yi_wu.txt "${yi_wu_keys}")
read_note_file(stem_combinations_ji_gui.txt "${ji_gui_keys}")
read_note_file(spirits.txt "${spirit_keys}")
read_note_file(stars.txt "${star_keys}")
read_note_file(gates.txt "${gate_keys}")
read_note_file(palaces.txt "${palace_keys}")
read_note_file(stems.txt "${stem_keys}")
read_note_file(program_texts.txt "${program_text_keys}")
read_note_file(taibai_chapter9.txt "${taibai_keys}")
read_note_file(set_up_methods.txt "${set_up_method_keys}")
read_note_file(time_and_place.txt "${time_place_keys}")
foreach(file_name IN LISTS mark_file_names)
  keys_of(keys "${file_name}")
  string(MD5 file_hash "${file_name}")
  set(FILE_KEYS_${file_hash} "${keys}")
  read_note_file("${file_name}" "${keys}")
endforeach()

get_property(problems GLOBAL PROPERTY NOTE_PROBLEMS)
if(NOT problems STREQUAL "")
  message(FATAL_ERROR
    "The interpretation notes in ${NOTES_DIR} are not complete; "
    "the program cannot be built until these are fixed:\n${problems}")
endif()

# ---------------------------------------------------------------------------
# Output.

set(header "// Generated at build time from the note files; edit those, not this file.
#pragma once

#include <array>
#include <string_view>

#include \"note_entry.h\"

namespace interpret::note_tables {
")

# Appends one table: the keys of one or more files, given as pairs of a file
# name and its list of keys.
function(append_table var name)
  set(entries "")
  set(count 0)
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args file_name keys)
    string(REPLACE "|" ";" keys "${keys}")
    foreach(key IN LISTS keys)
      string(MD5 key_hash "${file_name}/${key}")
      string(APPEND entries "    {\"${key}\",\n        ${NOTE_${key_hash}}},\n")
      math(EXPR count "${count} + 1")
    endforeach()
  endwhile()
  set(text "\ninline constexpr std::array<NoteEntry, ${count}> ${name} = {{\n${entries}}};\n")
  set(${var} "${${var}}${text}" PARENT_SCOPE)
endfunction()

# A list of keys as one argument of append_table.
function(packed var)
  string(REPLACE ";" "|" text "${ARGN}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

packed(yi_wu_packed ${yi_wu_keys})
packed(ji_gui_packed ${ji_gui_keys})
append_table(header stemCombinations
  stem_combinations_yi_wu.txt "${yi_wu_packed}" stem_combinations_ji_gui.txt "${ji_gui_packed}")
foreach(pair IN ITEMS "spirits;spirits.txt;spirit_keys" "stars;stars.txt;star_keys" "gates;gates.txt;gate_keys"
               "palaces;palaces.txt;palace_keys" "stems;stems.txt;stem_keys"
               "programTexts;program_texts.txt;program_text_keys" "taibai;taibai_chapter9.txt;taibai_keys"
               "setUpMethods;set_up_methods.txt;set_up_method_keys" "timeAndPlace;time_and_place.txt;time_place_keys")
  list(GET pair 0 table)
  list(GET pair 1 file_name)
  list(GET pair 2 keys_var)
  packed(keys_packed ${${keys_var}})
  append_table(header ${table} ${file_name} "${keys_packed}")
endforeach()
set(listed_files ${fixed_files})
set(listed_tables ${fixed_tables})
foreach(file_name IN LISTS mark_file_names)
  string(REGEX REPLACE "\\.txt$" "" table "${file_name}")
  string(MD5 file_hash "${file_name}")
  packed(keys_packed ${FILE_KEYS_${file_hash}})
  append_table(header ${table} ${file_name} "${keys_packed}")
  list(APPEND listed_files "${file_name}")
  list(APPEND listed_tables "${table}")
endforeach()

# Every note file by name, with its table.
set(file_entries "")
list(LENGTH listed_files file_count)
foreach(file_name table IN ZIP_LISTS listed_files listed_tables)
  string(APPEND file_entries "    {\"${file_name}\", ${table}},\n")
endforeach()
string(APPEND header "\ninline constexpr std::array<NoteFile, ${file_count}> noteFiles = {{\n${file_entries}}};\n")
string(APPEND header "\n}  // namespace interpret::note_tables\n")

file(WRITE "${OUTPUT}.new" "${header}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
