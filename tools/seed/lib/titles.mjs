// Seniority levels of job titles: "Software Engineer ~ JS" also makes
// "Junior Software Engineer" and "Senior Software Engineer", each with the
// spellings people write ("Jr. Software Engineer", "Sr Software Developer", …)
// as synonyms.

const LEVELS = {
  J: { prefix: 'Junior', abbreviations: ['Jr.', 'Jr', 'Entry Level'], suffix: null },
  S: { prefix: 'Senior', abbreviations: ['Sr.', 'Sr'], suffix: null },
  L: { prefix: 'Lead', abbreviations: [], suffix: 'Lead' },
  P: { prefix: 'Principal', abbreviations: [], suffix: null },
  A: { prefix: 'Assistant', abbreviations: ['Asst.', 'Asst'], suffix: null },
};

// "SDE", "BA", "QA/QC": no lower-case letter and no space.
function isAcronym(name) {
  return !/[a-z ]/.test(name);
}

function levelEntry(entry, letter) {
  const level = LEVELS[letter];
  if (!level) throw new Error(`${entry.file}:${entry.line}: unknown seniority level "${letter}"`);
  const synonyms = [];
  for (const name of [entry.name, ...entry.synonyms]) {
    if (isAcronym(name)) continue;
    if (name !== entry.name) synonyms.push(`${level.prefix} ${name}`);
    for (const abbreviation of level.abbreviations) synonyms.push(`${abbreviation} ${name}`);
    if (level.suffix) synonyms.push(`${name} ${level.suffix}`);
  }
  return { ...entry, name: `${level.prefix} ${entry.name}`, synonyms, levels: '' };
}

// Each entry, followed by the entries of its levels.
export function expandTitleLevels(entries) {
  return entries.flatMap((entry) => [entry, ...[...entry.levels].map((letter) => levelEntry(entry, letter))]);
}
