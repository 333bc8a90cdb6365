#!/usr/bin/env bash
# Makes the documents of this corpus from their sources, as people's tools
# make them; the documents are committed, so this runs only when a source
# changes. Each person's folder holds source/:
#
#   resume.json + themes   a JSON resume, rendered with each theme named in
#                          `themes` to theme-<name>.htm (SOURCES.md names the
#                          themes, their versions and licences)
#   <layout>.doc.html      written in a word processor's HTML: saved by
#   <layout>.rtf.html      LibreOffice as <layout>.doc (Word 97) or .rtf
#   <layout>.browser.html  a web page, saved as a browser shows it
#                          (Chromium's DOM) to <layout>.htm
#
# Needs node and npm (the themes go to a temporary folder, never here),
# LibreOffice (soffice) and Chromium.
#
#   parsing/tests/world/make-documents.sh [PERSON_FOLDER...]
set -euo pipefail
cd "$(dirname "$0")"
readonly world=$PWD

declare -A theme_versions=(
  [even]=0.26.1
  [elegant]=1.16.1
  [stackoverflow]=3.3.0
  [flat]=0.3.7
)

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

install_themes() {
  local packages=() theme
  for theme in "${!theme_versions[@]}"; do
    packages+=("jsonresume-theme-$theme@${theme_versions[$theme]}")
  done
  (cd "$work" && npm init -y >/dev/null && npm install --no-audit --no-fund --silent "${packages[@]}")
  cp render-theme.mjs "$work/"
}

render_themes() {
  local person=$1 theme
  [ -f "$person/source/themes" ] || return 0
  for theme in $(cat "$person/source/themes"); do
    node "$work/render-theme.mjs" "$theme" "$world/$person/source/resume.json" >"$person/theme-$theme.htm"
  done
}

# soffice <format> <source> <document>
office_convert() {
  local format=$1 source=$2 document=$3 out=$work/office
  rm -rf -- "$out" && mkdir -p "$out"
  cp -- "$source" "$out/$(basename "$document" | sed 's/\.[a-z]*$//').html"
  soffice -env:UserInstallation="file://$work/profile" --headless --infilter="HTML (StarWriter)" \
    --convert-to "$format" --outdir "$out" "$out"/*.html >/dev/null 2>&1
  mv -- "$out/$(basename "$document")" "$document"
}

make_office_documents() {
  local person=$1 source layout
  for source in "$person"/source/*.doc.html; do
    [ -e "$source" ] || continue
    layout=$(basename "$source" .doc.html)
    office_convert 'doc:MS Word 97' "$source" "$person/$layout.doc"
  done
  for source in "$person"/source/*.rtf.html; do
    [ -e "$source" ] || continue
    layout=$(basename "$source" .rtf.html)
    office_convert rtf "$source" "$person/$layout.rtf"
  done
}

save_browser_pages() {
  local person=$1 source layout
  for source in "$person"/source/*.browser.html; do
    [ -e "$source" ] || continue
    layout=$(basename "$source" .browser.html)
    chromium --headless --no-sandbox --disable-gpu --user-data-dir="$work/chromium" \
      --dump-dom "file://$world/$source" >"$person/$layout.htm" 2>/dev/null
  done
}

install_themes
people=("$@")
[ ${#people[@]} -gt 0 ] || people=(*/)
for person in "${people[@]}"; do
  person=${person%/}
  render_themes "$person"
  make_office_documents "$person"
  save_browser_pages "$person"
done
