// The world's countries from the world-countries package (mledoze/countries):
// the common English name as the main name; the official name, the
// alternative spellings and the native names written in Latin letters as
// synonyms, plus the hand-curated data/country_synonyms.txt. Two-letter
// codes ("CA", "IN", "DE") are left out: on a resume they are far more often
// a US state.

import { readFileSync } from 'node:fs';

import { readCurated } from './curated.mjs';
import { packageFile } from './packages.mjs';

const LATIN_ONLY = /^[\p{Script=Latin}\p{Mark}0-9 .,'’()&-]+$/u;

function usable(name) {
  return name.length > 2 && LATIN_ONLY.test(name);
}

// [{name, synonyms}] in the order of the package, then curated extras.
export function readCountries(curatedPath) {
  const countries = JSON.parse(readFileSync(packageFile('world-countries', 'countries.json'), 'utf8'));
  const entries = countries.map((country) => {
    const natives = Object.values(country.name.native ?? {}).flatMap((native) => [native.common, native.official]);
    const synonyms = [country.name.official, ...country.altSpellings, ...natives].filter(usable);
    return { name: country.name.common, synonyms };
  });
  const byName = new Map(entries.map((entry) => [entry.name, entry]));
  for (const extra of readCurated(curatedPath)) {
    const entry = byName.get(extra.name);
    if (!entry) throw new Error(`${extra.file}:${extra.line}: no country is named "${extra.name}"`);
    entry.synonyms.push(...extra.synonyms);
  }
  return entries;
}
