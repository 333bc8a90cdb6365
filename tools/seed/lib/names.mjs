// Uniqueness of names and synonyms within one seed table.
//
// Names are compared the way a lookup compares them: without regard to case
// and with runs of white space read as one space. Every main name is unique
// in its table; a synonym never equals its own main name nor another entry's
// main name, and belongs to one entry only. Conflicts are resolved by keeping
// the first claim and are recorded in the report the generator prints.

export function cleanName(text) {
  return text.normalize('NFC').replace(/\s+/g, ' ').trim();
}

export function nameKey(text) {
  return cleanName(text).toLocaleLowerCase('en-US');
}

// Collects what resolving changed, per table, for the generator's summary.
export class ConflictReport {
  constructor() {
    this.lines = [];
  }

  add(table, text) {
    this.lines.push(`${table}: ${text}`);
  }

  countFor(table) {
    return this.lines.filter((line) => line.startsWith(`${table}: `)).length;
  }
}

function describe(entry) {
  return entry.scope ? `"${entry.name}" (${entry.scope})` : `"${entry.name}"`;
}

// entries: [{name, synonyms: [...], scope?, ...}] in priority order. Returns
// new entries, each with a unique name and only the synonyms it may keep.
export function resolveNames(table, entries, report) {
  const owners = new Map();
  const kept = [];
  for (const entry of entries) {
    const name = cleanName(entry.name);
    if (name === '') throw new Error(`${table}: an entry has an empty name`);
    const key = nameKey(name);
    const owner = owners.get(key);
    if (owner) {
      report.add(table, `duplicate name ${describe({ ...entry, name })} dropped; kept ${describe(owner)}`);
      owner.synonyms.push(...entry.synonyms);
      continue;
    }
    const copy = { ...entry, name, synonyms: [...entry.synonyms] };
    owners.set(key, copy);
    kept.push(copy);
  }

  const synonymOwners = new Map();
  for (const entry of kept) {
    const ownKey = nameKey(entry.name);
    const synonyms = [];
    const seen = new Set();
    for (const raw of entry.synonyms) {
      const synonym = cleanName(raw);
      const key = nameKey(synonym);
      if (synonym === '' || key === ownKey || seen.has(key)) continue;
      seen.add(key);
      const nameOwner = owners.get(key);
      if (nameOwner) {
        report.add(table, `synonym "${synonym}" of ${describe(entry)} dropped: it is the name of ${describe(nameOwner)}`);
        continue;
      }
      const synonymOwner = synonymOwners.get(key);
      if (synonymOwner) {
        report.add(table, `synonym "${synonym}" of ${describe(entry)} dropped: already a synonym of ${describe(synonymOwner)}`);
        continue;
      }
      synonymOwners.set(key, entry);
      synonyms.push(synonym);
    }
    entry.synonyms = synonyms;
  }
  return kept;
}
