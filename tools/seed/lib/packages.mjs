// Files and versions of the installed source packages (tools/seed/node_modules).

import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const SEED_TOOL_DIR = dirname(dirname(fileURLToPath(import.meta.url)));

export function packageFile(packageName, ...parts) {
  return join(SEED_TOOL_DIR, 'node_modules', packageName, ...parts);
}

export function packageInfo(packageName) {
  const manifest = JSON.parse(readFileSync(packageFile(packageName, 'package.json'), 'utf8'));
  const license = manifest.license ?? (manifest.licenses ?? []).map((entry) => entry.type).join(', ');
  return { name: packageName, version: manifest.version, license };
}
