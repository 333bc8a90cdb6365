# Script mode: cmake -DLIST_FILE=<install_order.txt> -DOUTPUT=<file.cpp> -P EmbedSql.cmake
# Writes a C++ source that holds the install steps and the schema version, so
# the programs need no file at run time: each SQL file's text as a raw string
# literal, each seed data file assembled into the object file as it is by the
# assembler's .incbin (megabytes of data compile in no time that way, where a
# literal or an array initializer of that size would take long).
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/InstallOrder.cmake")
kv_read_install_order("${LIST_FILE}" version files steps)

# The raw string delimiter must not occur in any file.
set(delimiter "kv_sql_text")
set(step_lines "")
set(assembly "")
set(declarations "")
set(hashes "")
set(upgrade_lines "")
set(seed_index 0)
set(step_index 0)
foreach(step IN LISTS steps)
  if(step MATCHES "^upgrade\\|(.*)$")
    string(APPEND upgrade_lines "      {\"${CMAKE_MATCH_1}\"sv, ${step_index}},\n")
    continue()
  endif()
  math(EXPR step_index "${step_index} + 1")
  if(step MATCHES "^sql\\|(.*)$")
    set(path "${CMAKE_MATCH_1}")
    get_filename_component(name "${path}" NAME)
    file(READ "${path}" sql)
    string(FIND "${sql}" ")${delimiter}\"" clash)
    if(NOT clash EQUAL -1)
      message(FATAL_ERROR "${path} holds \")${delimiter}\"\", which ends the embedded text")
    endif()
    string(APPEND step_lines "      {\"${name}\", R\"${delimiter}(${sql})${delimiter}\"sv},\n")
  elseif(step MATCHES "^seed\\|([^|]*)\\|(.*)\\|([^|]*)$")
    set(table "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_2}")
    set(name "${CMAKE_MATCH_3}")
    if(path MATCHES "[\"\\\\\n]")
      message(FATAL_ERROR "${path}: the path of a seed file must hold no quote or backslash")
    endif()
    file(SHA256 "${path}" hash)
    set(symbol "kv_install_seed_${seed_index}")
    string(APPEND assembly
           "  .globl ${symbol}_begin\n  .hidden ${symbol}_begin\n  .globl ${symbol}_end\n  .hidden ${symbol}_end\n"
           "${symbol}_begin:\n  .incbin \"${path}\"\n${symbol}_end:\n")
    string(APPEND declarations
           "extern \"C\" KV_SEED_DATA const char ${symbol}_begin[];\n"
           "extern \"C\" KV_SEED_DATA const char ${symbol}_end[];\n")
    string(APPEND hashes "    \"${name} ${hash}\",\n")
    string(APPEND step_lines
           "      SeedStep(\"${name}\", \"${table}\", Between(${symbol}_begin, ${symbol}_end)),\n")
    math(EXPR seed_index "${seed_index} + 1")
  else()
    message(FATAL_ERROR "EmbedSql.cmake: unexpected step \"${step}\"")
  endif()
endforeach()

set(seed_source "")
if(seed_index GREATER 0)
  set(seed_source "
// The seed data files, byte for byte, in a read-only section of this object.
asm(R\"kv_seed_asm(
  .pushsection .rodata.kv_install_seed, \"a\"
${assembly}  .popsection
)kv_seed_asm\");

#define KV_SEED_DATA __attribute__((visibility(\"hidden\")))
${declarations}
namespace {

// The seed files' contents by their SHA-256: a changed file changes this
// source, so neither the build nor a compiler cache keeps stale data.
[[maybe_unused]] constexpr const char* kSeedFileHashes[] = {
${hashes}};

std::string_view Between(const char* begin, const char* end) {
  return {begin, static_cast<std::string_view::size_type>(end - begin)};
}

}  // namespace
")
endif()

set(source "// Generated from db/install_order.txt by db/EmbedSql.cmake: do not edit.
#include <string_view>
#include <vector>

#include \"db/DatabaseInstaller.h\"

using namespace std::string_view_literals;
${seed_source}
const std::vector<InstallStep>& InstallSteps() {
  static const std::vector<InstallStep> steps{
${step_lines}  };
  return steps;
}

std::string_view SchemaVersion() { return \"${version}\"sv; }

const std::vector<UpgradeStart>& UpgradeStarts() {
  static const std::vector<UpgradeStart> starts{
${upgrade_lines}  };
  return starts;
}
")

# Rewriting an unchanged file would only trigger a needless compile.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
  if(previous STREQUAL source)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${source}")
