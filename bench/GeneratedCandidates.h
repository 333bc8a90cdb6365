#pragma once
// The generated candidates the database benchmarks run on (search_data.sql):
// 1,000,000 by default, 500 at the small size (KV_BENCH_CANDIDATES changes
// the number), each with its skills and employment periods, kept in a
// database of their own on the benchmark cluster so that the benchmarks of
// one run make them once.

#include <string>

#include "BenchWorld.h"

namespace generated_candidates {

// How many candidates the benchmarks run on.
int Count();

// The kept database that holds `candidates` generated candidates.
std::string DatabaseName(int candidates);

// Makes the candidates unless the database already holds that many: a
// database of another size, or one whose generation was cut short, is made
// again. Leaves the tables analysed and their pages marked visible.
void Ensure(BenchWorld& world, int candidates, int skillsEach);

}  // namespace generated_candidates
