// Reads the hand-curated lists of data/. One entry a line:
//
//   # a comment (a line starting with "#")
//   @industry Information Technology     the industry of the entries below
//   == Databases | DBMS                  a skill group (with its synonyms);
//                                        the entries below are its members
//   ==                                   the entries below belong to no group
//   PostgreSQL | Postgres | PSQL         a main name, then its synonyms
//   Software Engineer | Developer ~ JSLP title: also its seniority levels
//
// The list separator is " | ". Blank lines are ignored.

import { readFileSync } from 'node:fs';

function splitNames(text) {
  return text
    .split('|')
    .map((part) => part.trim())
    .filter((part) => part !== '');
}

// [{file, line, industry, group, groupSynonyms, name, synonyms, levels}]
export function readCurated(path, { allowGroups = false, allowLevels = false } = {}) {
  const entries = [];
  let industry = '';
  let group = '';
  let groupSynonyms = [];
  const lines = readFileSync(path, 'utf8').split('\n');
  lines.forEach((raw, index) => {
    const line = raw.trim();
    const where = `${path}:${index + 1}`;
    if (line === '' || line.startsWith('#')) return;
    if (line.startsWith('@industry ')) {
      industry = line.slice('@industry '.length).trim();
      group = '';
      groupSynonyms = [];
      return;
    }
    if (line.startsWith('==')) {
      if (!allowGroups) throw new Error(`${where}: groups are not allowed in this list`);
      const names = splitNames(line.slice(2));
      group = names[0] ?? '';
      groupSynonyms = names.slice(1);
      if (group !== '') entries.push({ file: path, line: index + 1, industry, group, name: group, synonyms: groupSynonyms, isGroup: true, levels: '' });
      return;
    }
    let body = line;
    let levels = '';
    const tilde = line.lastIndexOf(' ~ ');
    if (tilde !== -1) {
      if (!allowLevels) throw new Error(`${where}: seniority levels are not allowed in this list`);
      body = line.slice(0, tilde);
      levels = line.slice(tilde + 3).trim();
    }
    const names = splitNames(body);
    if (names.length === 0) throw new Error(`${where}: no name`);
    entries.push({ file: path, line: index + 1, industry, group, name: names[0], synonyms: names.slice(1), isGroup: false, levels });
  });
  return entries;
}

