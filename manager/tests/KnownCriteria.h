#pragma once
// Lookup tables, skills and what the known candidates (KnownCandidates.h)
// hold of them, for the tests of the search form's criteria pages. Each is
// run after InsertKnownCandidates, the lookups before the skills.

// Lookup tables and what the four known candidates hold of them:
//   101 CA Los Angeles  Master    Physics    edu US(1)       exp US(1)      10 y  tenure 2   50000
//       title "Senior Developer"
//   102 TX Austin       Bachelor  Chemistry  edu US+for.(3)  exp US+for.(3)  3 y  tenure 4   80000  title "Tester"
//   103 NY Albany       PhD       History    edu foreign(2)  exp foreign(2)  5 y  tenure 1       0
//       worked as Developer at Acme Corp
//   104 CA Fresno       (none)    Physics    edu none(0)     exp none(0)     1 y  tenure 6  120000
//       worked at Globex
// The seeded lookup tables make way for these.
inline constexpr const char* kKnownLookups = R"sql(
  DELETE FROM education_level; DELETE FROM education_subject; DELETE FROM industry; DELETE FROM title;
  DELETE FROM company; DELETE FROM location; DELETE FROM state;
  INSERT INTO education_level (name, level_order) VALUES ('PhD', 1), ('Master', 2), ('Bachelor', 3);
  INSERT INTO education_subject (name) VALUES ('Physics'), ('Chemistry'), ('History');
  INSERT INTO education_subject_synonym (subject_id, name)
    SELECT id, s FROM education_subject, unnest(ARRAY['Phys.', 'Physic']) AS s WHERE name = 'Physics';
  INSERT INTO industry (name) VALUES ('TestIT');
  INSERT INTO title (industry_id, name) SELECT id, t FROM industry, unnest(ARRAY['Developer', 'Tester']) AS t
    WHERE name = 'TestIT';
  INSERT INTO company (industry_id, name) SELECT id, c FROM industry, unnest(ARRAY['Acme Corp', 'Globex']) AS c
    WHERE name = 'TestIT';
  INSERT INTO state (full_name, short_name) VALUES ('California', 'CA'), ('Texas', 'TX'), ('New York', 'NY');
  INSERT INTO location (state_id, name)
    SELECT s.id, l.name FROM state s JOIN (VALUES ('CA', 'Los Angeles', 1), ('CA', 'San Diego', 2),
      ('CA', 'San Diego', 3), ('CA', 'Fresno', 4), ('TX', 'Austin', 5), ('TX', 'Dallas', 6), ('NY', 'Albany', 7))
      AS l (state, name, n) ON l.state = s.short_name ORDER BY l.n;
  UPDATE candidate c SET education_level = v.level, education_subject = v.subject, education_location = v.edu,
         employment_location = v.emp, total_experience = v.years, average_job_tenure = v.tenure, salary = v.salary,
         job_title = v.title, location = v.place
    FROM (VALUES (101, 'Master', 'Physics', 1, 1, 10, 2, 50000, 'Senior Developer', 'Los Angeles'),
                 (102, 'Bachelor', 'Chemistry', 3, 3, 3, 4, 80000, 'Tester', 'Austin'),
                 (103, 'PhD', 'History', 2, 2, 5, 1, 0, '', 'Albany'),
                 (104, '', 'Physics', 0, 0, 1, 6, 120000, '', 'Fresno'))
      AS v (id, level, subject, edu, emp, years, tenure, salary, title, place)
   WHERE c.id = v.id;
  INSERT INTO employment (candidate_id, title, companies) VALUES (103, 'Developer', 'Acme Corp'), (104, 'Clerk', 'Globex');
)sql";

// Industry 900000 lists TestJava, TestPython and TestGo; TestPython and TestGo
// form the group TestScripting (900010). Besides the known candidates' skills,
// Bob (103) used TestGo six years ago and Ann (101) uses it this year.
inline constexpr const char* kKnownSkills = R"(
  INSERT INTO industry (id, name) VALUES (900000, 'TestIndustry');
  INSERT INTO master_skill (id, industry_id, name, group_id) VALUES
    (900001, 900000, 'TestJava', 0), (900010, 900000, 'TestScripting', 900010),
    (900002, 900000, 'TestPython', 900010), (900003, 900000, 'TestGo', 900010);
  INSERT INTO candidate_skill (candidate_id, skill, years, last_year) VALUES
    (103, 'TestGo', 4, extract(year FROM localtimestamp) - 6),
    (101, 'TestGo', 1, extract(year FROM localtimestamp));
)";
