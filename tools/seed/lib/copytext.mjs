// Rows in PostgreSQL's COPY text format: one line a row, fields separated by
// tabs, "\N" for NULL, and backslash, tab, newline and carriage return
// escaped with a backslash. Lists inside one field are joined with "|".

export const LIST_SEPARATOR = '|';

const ESCAPES = { '\\': '\\\\', '\t': '\\t', '\n': '\\n', '\r': '\\r' };

// One field's text; null and undefined become NULL.
export function copyField(value) {
  if (value === null || value === undefined) return '\\N';
  return String(value).replace(/[\\\t\n\r]/g, (character) => ESCAPES[character]);
}

// A list of texts as one field; throws when a member holds the separator,
// since it could not be told apart from two members when read back.
export function copyList(values) {
  for (const value of values) {
    if (value.includes(LIST_SEPARATOR)) {
      throw new Error(`"${value}" holds the list separator "${LIST_SEPARATOR}"`);
    }
  }
  return copyField(values.join(LIST_SEPARATOR));
}

// The whole file: each row's fields already turned into COPY text.
export function copyText(rows) {
  return rows.map((fields) => fields.join('\t') + '\n').join('');
}
