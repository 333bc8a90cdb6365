#!/usr/bin/env bash
# Makes the test documents of convert/tests/data. The Word, RTF and PDF files
# are saved by LibreOffice (a word processor) from the fictional sources in
# sources/ (HTML; FODT where a page header and footer are needed) and from
# long.htm (a three-page resume for the benchmark); the Windows-1252 files are iconv's from sources/latin.html and resume-utf8.txt.
# binary.doc is 4 KiB from /dev/urandom, kept as it is. The results are
# committed; run this again only to change them.
set -euo pipefail
cd "$(dirname "$0")"
profile=$(mktemp -d)
out=$(mktemp -d)
trap 'rm -rf "$profile" "$out"' EXIT

save() {  # save SOURCE FILTER EXTENSION TARGET
  soffice --headless --norestore --nologo --nodefault "-env:UserInstallation=file://$profile" \
    --convert-to "$3:$2" --outdir "$out" "$1" >/dev/null
  mv "$out/$(basename "${1%.*}").$3" "$4"
}

save sources/resume.html "MS Word 97" doc resume.doc
save sources/resume.html "Rich Text Format" rtf resume.rtf
save sources/two-column.html "MS Word 97" doc two-column.doc
save sources/two-column.html "Rich Text Format" rtf two-column.rtf
save resume.doc "writer_pdf_Export" pdf resume.pdf
save long.htm "MS Word 97" doc long.doc
save long.htm "Rich Text Format" rtf long.rtf
save long.doc "writer_pdf_Export" pdf long.pdf
save two-column.doc "writer_pdf_Export" pdf two-column.pdf
# Two columns of a table, the side column last, read as HTML by the word processor.
soffice --headless --norestore --nologo --nodefault "-env:UserInstallation=file://$profile" \
  --infilter="HTML (StarWriter)" --convert-to "pdf:writer_pdf_Export" --outdir "$out" sources/side-last.html >/dev/null
mv "$out/side-last.pdf" side-last.pdf
# A resume whose contact is only in the page footer, its title in the header.
save sources/footer-contact.fodt "MS Word 2007 XML" docx footer-contact.docx
save sources/footer-contact.fodt "writer8" odt footer-contact.odt

# An HTML page in Windows-1252 that says so, and a Windows-1252 text.
iconv -f UTF-8 -t WINDOWS-1252 sources/latin.html > latin-1252.htm
iconv -f UTF-8 -t WINDOWS-1252 resume-utf8.txt > resume-1252.txt

# Faulty inputs: an empty .doc, an RTF cut in its text and one cut before its
# text begins.
: > empty.doc
size=$(stat -c %s resume.rtf)
head -c "$(( size * 7 / 10 ))" resume.rtf > truncated.rtf
head -c "$(( size / 3 ))" resume.rtf > truncated-header.rtf
