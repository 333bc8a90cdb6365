/*
 * Settles how many candidates the benchmarks use, puts that number in the database name, and fills
 * the database through an SQL script's generator function when the row count differs.
 */
#include "GeneratedCandidates.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "BenchSize.h"

namespace generated_candidates {

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

// Text that atoi reads as zero or less, such as "abc", falls back to the default size, while
// "2000x" counts as 2000.
int Count() {
  const char* value = std::getenv("KV_BENCH_CANDIDATES");
  if (value && std::atoi(value) > 0) return std::atoi(value);
  return bench_size::Pick(1000000, 500);
}

std::string DatabaseName(int candidates) { return "kvbench_candidates_" + std::to_string(candidates); }

void Ensure(BenchWorld& world, int candidates, int skillsEach) {
  // Only the candidate rows are compared, so calling again with another skillsEach keeps the
  // existing skills.
  if (world.Scalar("SELECT count(*) FROM candidate") == std::to_string(candidates)) return;
  std::fprintf(stderr, "Generating %d candidates with %d skills each...\n", candidates, skillsEach);
  world.Sql("SET client_min_messages = warning");
  // CASCADE also empties the tables whose foreign keys refer to candidate.
  world.Sql("TRUNCATE candidate CASCADE");
  world.Sql("DROP FUNCTION IF EXISTS kv_bench_generate, kv_bench_pick, kv_bench_unit");
  world.Sql(ReadFile(BENCH_SOURCE_DIR "/search_data.sql"));
  world.Sql("SET maintenance_work_mem = '256MB'");
  world.Sql("SELECT kv_bench_generate(" + std::to_string(candidates) + ", " + std::to_string(skillsEach) + ")");
  // As autovacuum leaves a table after a bulk load: analysed, its pages marked visible.
  world.Sql("VACUUM (ANALYZE) candidate, candidate_skill, employment");
  world.Sql("RESET client_min_messages");
}

}  // namespace generated_candidates
