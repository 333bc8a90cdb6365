// Renders a JSON resume with a JSON Resume theme installed beside this file:
//   node render-theme.mjs THEME resume.json > theme-THEME.htm
// Some themes are CommonJS modules, others ES modules; both export render().
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const [theme, file] = process.argv.slice(2);
const resume = JSON.parse(readFileSync(file, 'utf8'));
const name = 'jsonresume-theme-' + theme;
let module;
try {
  module = require(name);
} catch {
  module = await import(name);
}
const render = module.render || module.default.render;
process.stdout.write(await render(resume));
